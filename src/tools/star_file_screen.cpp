#include "tools/star_file_screen.h"

#include "app/retry_point.h"
#include "platform/run_time_error.h"

namespace kq {

void run_star_file_screen(Console& console, const std::function<void()>& draw_screen,
                          const std::function<std::string()>& ask_file,
                          const std::function<NextStep(const std::string&)>& work) {
    bool new_screen = true;
    for (;;) {
        if (new_screen) {
            draw_screen();
        }
        const std::string file_name = ask_file();
        try {
            if (work(file_name) == NextStep::Menu) {
                return;
            }
            new_screen = true;
        } catch (const RunTimeError& error) {
            show_refusal(console, error);
            new_screen = false;
        }
    }
}

}  // namespace kq
