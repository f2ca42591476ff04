#include "report/report_final_screen.h"

#include "app/frame.h"
#include "tools/print_file.h"

namespace kq {

void show_report_made(Session& session, const ReportFileNames& names) {
    Console& console = session.console;
    for (;;) {
        // Written on every pass, so that they stand again after printing covered them.
        console.set_color(COLOUR_RED);
        console.print_at(20, 5, names.visual + " is made for upload to the AAVSO. ");
        console.print_at(21, 5, names.observations + " file is made. ");
        console.print_at(22, 5, "[P] print AAVSO Report, [M] menu ");
        console.set_color(COLOUR_CYAN);
        const Key key = console.read_choice_key();
        if (key.is_letter('M')) {
            return;
        }
        if (key.is_letter('P')) {
            print_report_file(session, names.observations);
        }
    }
}

}  // namespace kq
