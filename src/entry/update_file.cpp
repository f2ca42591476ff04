#include "entry/update_file.h"

#include "app/field.h"
#include "app/folder_lock.h"
#include "app/frame.h"
#include "app/retry_point.h"
#include "entry/entry_screen.h"
#include "entry/remarks_codes.h"
#include "entry/whole_line_append.h"
#include "platform/run_time_error.h"
#include "starfile/entry_checks.h"
#include "starfile/star_file.h"
#include "text/single_precision.h"
#include "text/text_file_end.h"

namespace kq {
namespace {

using namespace entry_field;

// The continue menu under the estimate: two rows of choices, then the keys.
constexpr Field CONTINUE_SAME_OR_OTHER{
    .row = 19,
    .label = "Continue [1] same star and date [2] other star same date",
    .colour = COLOUR_RED};
constexpr Field CONTINUE_OTHER_DATE{.row = 20,
                                    .label = "[3] same star other date, [4] other star other date",
                                    .label_column = 14,
                                    .colour = COLOUR_RED};
constexpr Field CONTINUE_KEYS = key_question(21, "[0] end", "01234").label_at_column(14);
// The menu and what its rows hold after it (up to row 22), erased before the next
// estimate, one row at a time.
constexpr int CONTINUE_AREA_FIRST_ROW = 19;
constexpr int CONTINUE_AREA_LAST_ROW = 22;
constexpr Field CONTINUE_AREA_ROW{.erase_through = 76};

// Where the screen stands; a run-time error resumes at the latest retry stage.
enum class Stage {
    NewScreen,          // frame and title, then the file name
    FileName,           // the file-name question
    OpenFile,           // the file made sure of, the rows of the last entry cleared
    Date,               // the date, from its label
    Time,               // the U.T., from its label
    Magnitude,          // the magnitude from its label, then the rest of the estimate
    MagnitudeQuestion,  // the magnitude question alone, then the rest of the estimate
    Write,              // the line appended
    ContinueMenu,
    Done,
};

enum class MagnitudePrompt { WithLabel, QuestionOnly };

class UpdateFileScreen {
  public:
    explicit UpdateFileScreen(Session& session)
        : session_(session),
          console_(session.console),
          files_(session.files),
          entry_(session.kept<UpdateFileState>()),
          runner_(session.console) {}

    void run() {
        // A visit from the menu asks the date, however the last one was left (Escape
        // can leave it after "1" or "2").
        entry_.continue_mode = ContinueMode::AskDate;
        // An error goes back to the prompt of the retry point, the screen as it is.
        runner_.run(Stage::NewScreen, Stage::Done, [&](Stage stage) { return run_stage(stage); });
    }

  private:
    Stage run_stage(Stage stage) {
        switch (stage) {
            case Stage::NewScreen:
                draw_update_file_title(console_);
                return Stage::FileName;
            case Stage::FileName:
                ask_file_name();
                runner_.set_retry_point(Stage::FileName);
                return Stage::OpenFile;
            case Stage::OpenFile:
                open_file();
                return Stage::Date;
            case Stage::Date:
                ask_date();
                runner_.set_retry_point(Stage::Date);
                return Stage::Time;
            case Stage::Time:
                ask_ut();
                runner_.set_retry_point(Stage::Time);
                return Stage::Magnitude;
            case Stage::Magnitude:
                ask_estimate(MagnitudePrompt::WithLabel);
                return Stage::Write;
            case Stage::MagnitudeQuestion:
                ask_estimate(MagnitudePrompt::QuestionOnly);
                return Stage::Write;
            case Stage::Write:
                // From here, through the continue menu and the next pass's date, an
                // error asks the magnitude again and writes the line again.
                runner_.set_retry_point(Stage::MagnitudeQuestion);
                write_observation();
                return Stage::ContinueMenu;
            case Stage::ContinueMenu:
                return continue_menu();
            case Stage::Done:
                break;
        }
        return Stage::Done;
    }

    void ask_file_name() { entry_.file_name = ask_star_file(console_, FILE_NAME); }

    // Observations go into star files that Make New File has made: a name with no file
    // behind it is refused, instead of a file without a header being created that every
    // other screen refuses. The file is opened for appending, which fails here for a name
    // the file system refuses, a read-only file or one that holds text after its end
    // mark, and closed again at once: the line goes in whole when it is written.
    void open_file() {
        if (!files_.exists(entry_.file_name)) {
            throw RunTimeError("File not found");
        }
        refuse_text_after_end_mark(files_, entry_.file_name);
        files_.open_writer(entry_.file_name, WriteMode::Append)->close();
        header_range_ = read_header_range(files_, entry_.file_name);
        blank_answer(console_, DATE_ECHO);
        for (int row = CONTINUE_AREA_FIRST_ROW; row <= CONTINUE_AREA_LAST_ROW; ++row) {
            erase_field(console_, CONTINUE_AREA_ROW.with(&Field::row, row));
        }
    }

    // Each part of the date is checked as it is typed and a refused one asked again at
    // its place, so that the answers after it land where they belong.
    void ask_date() {
        draw_label(console_, YEAR);
        if (entry_.continue_mode == ContinueMode::AskDate) {
            entry_.year = ask_checked(YEAR, [](float year) { return check_year(year); });
            entry_.month = ask_checked(MONTH, [](float month) { return check_month(month); });
            entry_.day = ask_checked(DAY, [&](float day) {
                const std::string_view refusal = check_day(entry_.year, entry_.month, day);
                return refusal.empty() ? check_not_in_future(entry_.year, entry_.month, day,
                                                             today_days_since_epoch(session_))
                                       : refusal;
            });
        }
        draw_date_echo(console_, entry_);
    }

    void ask_ut() {
        entry_.ut = ask_checked(UT, [](float ut) { return check_ut(ut); });
    }

    // A number asked until its check takes it.
    template <class Check>
    float ask_checked(const Field& field, Check&& check) {
        return ask_until(
                   console_, field,
                   [&](const Answer& answer) { return Verdict::of_check(check(answer.number)); })
            .number;
    }

    // Magnitude, comparison stars, remarks code and remarks, then the values prepared
    // for the line.
    // The magnitude asked again after a failed write stands under its label already.
    void ask_estimate(MagnitudePrompt prompt) {
        const Field magnitude = prompt == MagnitudePrompt::WithLabel
                                    ? MAGNITUDE
                                    : MAGNITUDE.with(&Field::label, std::string_view());
        entry_.magnitude_text = ask_magnitude(magnitude);
        const auto comparison = [](float value) { return check_comparison(value); };
        entry_.comparison_brighter = ask_checked(BRIGHTER, comparison);
        entry_.comparison_fainter = ask_checked(FAINTER, comparison);

        const std::string code = ask_remarks_code();
        draw_echo(console_, REMARKS_CODE, {.text = code});
        erase_field(console_, REMARKS);
        erase_field(console_, CODE_HINT);
        const std::string remarks = ask_file_text(console_, REMARKS);
        if (remarks.size() > REMARKS_WIDTH) {
            show_note(console_, REMARKS_CUT);
        }

        prepare_estimate(entry_, code, remarks);
    }

    // The magnitude text, checked; one far outside the header's range is kept only when
    // the observer says so, otherwise asked again.
    std::string ask_magnitude(const Field& magnitude) {
        for (;;) {
            const std::string text =
                ask_until(console_, magnitude, [](const Answer& answer) {
                    return Verdict::of_check(check_magnitude_text(answer.text));
                }).text;
            if (text.front() == '<' ||
                !outside_header_range(parse_single(text), header_range_.max, header_range_.min)) {
                return text;
            }
            if (keep_outside_header_range(console_)) {
                return text;
            }
        }
    }

    // "\\" shows the table of codes and asks there; an empty code is one blank. The code
    // is echoed once it is known, wherever it was typed.
    std::string ask_remarks_code() {
        draw_label(console_, CODE_HINT);
        const std::string typed = ask_file_text(console_, REMARKS_CODE.with(&Field::echo, Echo{}));
        const std::string code = typed == "\\" ? remarks_code_screen(console_, entry_) : typed;
        return code.empty() ? " " : code;
    }

    void write_observation() {
        const Observation observation = observation_of_entry(entry_);
        // The file is opened only now, under the folder's lock, and closed again before
        // the continue menu asks: another KQ may write it while this one waits.
        FolderLock lock(console_, files_);
        append_whole_line(files_, entry_.file_name, format_observation_line(observation));
    }

    Stage continue_menu() {
        entry_.continue_mode = ContinueMode::AskDate;
        draw_label(console_, CONTINUE_SAME_OR_OTHER);
        draw_label(console_, CONTINUE_OTHER_DATE);
        switch (ask(console_, CONTINUE_KEYS).key) {
            case '1':
                entry_.continue_mode = ContinueMode::SameStarSameDate;
                return Stage::OpenFile;
            case '2':
                entry_.continue_mode = ContinueMode::OtherStarSameDate;
                return Stage::NewScreen;
            case '3':
                return Stage::OpenFile;
            case '4':
                return Stage::NewScreen;
            default:
                return Stage::Done;  // "0"
        }
    }

    Session& session_;
    Console& console_;
    FileSystem& files_;
    UpdateFileState& entry_;
    HeaderRange header_range_;
    RetryRunner<Stage> runner_;
};

}  // namespace

void update_file(Session& session) {
    UpdateFileScreen(session).run();
}

}  // namespace kq
