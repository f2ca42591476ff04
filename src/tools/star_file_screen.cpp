#include "tools/star_file_screen.h"

#include "platform/run_time_error.h"

namespace kq {

void run_star_file_screen(const std::function<void()>& draw_screen,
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
        } catch (const RunTimeError&) {
            // Silently back to the prompt, as every retry point does.
            new_screen = false;
        }
    }
}

}  // namespace kq
