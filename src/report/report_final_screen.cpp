#include "report/report_final_screen.h"

#include "app/frame.h"
#include "tools/print_file.h"

namespace kq {
namespace {

// Print File runs in report mode only while the report prints through it; the flag is
// cleared however the screen is left.
class PrintingForReport {
  public:
    explicit PrintingForReport(Session& session) : session_(session) {}
    ~PrintingForReport() { session_.print_for_report = false; }
    PrintingForReport(const PrintingForReport&) = delete;
    PrintingForReport& operator=(const PrintingForReport&) = delete;

    void print(const std::string& file_name) {
        session_.print_for_report = true;
        print_report_file(session_, file_name);
    }

  private:
    Session& session_;
};

}  // namespace

void show_report_made(Session& session, const ReportFileNames& names) {
    Console& console = session.console;
    PrintingForReport printing(session);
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
            printing.print(names.observations);
        }
    }
}

}  // namespace kq
