#include "entry/correct_observations.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/field.h"
#include "app/folder_lock.h"
#include "app/frame.h"
#include "app/list_choice.h"
#include "app/retry_point.h"
#include "app/star_file_prompt.h"
#include "entry/observation_edit.h"
#include "platform/run_time_error.h"
#include "starfile/observation_change.h"
#include "starfile/observation_checks.h"
#include "starfile/observation_index.h"
#include "text/characters.h"

namespace kq {
namespace {

constexpr int LIST_TITLE_ROW = 1;
constexpr int FIRST_LINE_ROW = 3;
constexpr std::size_t NUMBER_WIDTH = 6;  // right-aligned in columns 1 to 6
constexpr int MARK_COLUMN = 7;
constexpr int LINE_COLUMN = 9;
constexpr std::size_t LISTED_CHARACTERS = 70;
constexpr int MARK_COUNTS_ROW = 19;
constexpr int CHOSEN_LINE_ROW = 21;

constexpr Field LIST_CHOICE{.row = 25,
                            .label_column = 1,
                            .column = 1,
                            .question = "Number, [N]ext or [P]revious page, [S]ort, [M]enu",
                            .colour = COLOUR_RED,
                            .answer_colour = COLOUR_CYAN};
constexpr Field LINE_CHOICE =
    key_question(25, "[E] edit, [D] delete, [M] back", "EDM").label_at_column(1);
constexpr Field SORT_QUESTION =
    key_question(22, "Sort the observations by Julian Date ? [Y/N]", "YN");
constexpr std::string_view LIST_CHOICE_REFUSAL = "Type an observation's number, N, P, S or M";
constexpr std::string_view TOO_SHORT_TO_EDIT = "Too short to be an estimate: delete it";

enum class Stage { NewScreen, FileName, List, Done };

// The question of a change to one observation, at row 22 in colour 4: true for "Y".
bool confirm_change(Console& console, std::string_view change, std::size_t number) {
    const std::string question =
        std::string(change) + " observation " + std::to_string(number) + " ? [Y/N]";
    return ask_yes_no(console, key_question(22, question, "YN"));
}

std::string mark_counts_text(const ObservationIndex& index) {
    const auto lines = [](std::size_t count) { return counted(count, "line"); };
    const std::string disagreeing = " marked ! (date and Julian Date disagree)";
    const std::string repeated = " marked = (repeated)";
    if (index.disagreeing_count() > 0 && index.repeated_count() > 0) {
        return lines(index.disagreeing_count()) + disagreeing + ", " +
               std::to_string(index.repeated_count()) + repeated;
    }
    if (index.disagreeing_count() > 0) {
        return lines(index.disagreeing_count()) + disagreeing;
    }
    return lines(index.repeated_count()) + repeated;
}

class CorrectObservationsScreen {
  public:
    explicit CorrectObservationsScreen(Session& session)
        : session_(session), console_(session.console), files_(session.files), runner_(console_) {}

    void run() {
        runner_.run(Stage::NewScreen, Stage::Done, [&](Stage stage) { return run_stage(stage); });
    }

  private:
    Stage run_stage(Stage stage) {
        switch (stage) {
            case Stage::NewScreen:
                draw_title(console_, "CORRECT OBSERVATIONS");
                return Stage::FileName;
            case Stage::FileName:
                // A file that cannot be listed (gone, no header, no observations) asks
                // the name again on the screen drawn anew.
                runner_.set_retry_point(Stage::FileName,
                                        [&] { draw_title(console_, "CORRECT OBSERVATIONS"); });
                open_file(ask_star_file(console_));
                return Stage::List;
            case Stage::List:
                return list();
            case Stage::Done:
                break;
        }
        return Stage::Done;
    }

    void open_file(const std::string& file_name) {
        ObservationIndex index = ObservationIndex::read(files_, file_name);
        if (index.count() == 0) {
            throw RunTimeError("No observations");
        }
        index_ = std::move(index);
        page_ = index_->last_page();
    }

    // The list's pages until "M", each change written and listed again.
    Stage list() {
        for (;;) {
            draw_page();
            const ListChoice choice = ask_list_choice();
            switch (choice.letter) {
                case 'M':
                    return Stage::Done;
                case 'N':
                    page_ = index_->page_of(std::min(page_.last + 1, index_->count()));
                    break;
                case 'P':
                    page_ = index_->page_of(page_.first > 1 ? page_.first - 1 : 1);
                    break;
                case 'S':
                    if (ask_yes_no(console_, SORT_QUESTION)) {
                        change(index_->count(), [&] {
                            sort_observations_by_julian_date(files_, *index_);
                            index_ = ObservationIndex::read(files_, index_->file_name());
                        });
                    }
                    break;
                default:
                    choose_observation(choice.number);
                    break;
            }
        }
    }

    // A page without the frame, as Show Observations draws its pages: the title, the
    // numbered lines with their marks, the marks' counts for the whole file, and the
    // note of the last change or its failure.
    void draw_page() {
        console_.clear_screen();
        console_.set_color(COLOUR_GREEN);
        console_.print_at(LIST_TITLE_ROW, 1, "CORRECT OBSERVATIONS: " + index_->file_name());
        if (index_->count() > 0) {
            draw_lines();
        }
        if (index_->disagreeing_count() + index_->repeated_count() > 0) {
            console_.set_color(COLOUR_RED);
            console_.print_at(MARK_COUNTS_ROW, 1, mark_counts_text(*index_));
        }
        console_.set_color(COLOUR_CYAN);
        if (message_) {
            show_refusal(console_, *message_);
            message_.reset();
        } else if (!note_.empty()) {
            show_note(console_, note_);
            note_.clear();
        }
    }

    void draw_lines() {
        int row = FIRST_LINE_ROW;
        std::size_t number = page_.first;
        for (const MarkedObservation& observation :
             read_marked_observations(files_, *index_, page_)) {
            draw_line(row++, number++, observation.line, observation.mark);
        }
    }

    void draw_line(int row, std::size_t number, std::string_view text, ObservationMark mark) {
        const int colour = mark == ObservationMark::DateDisagrees ? COLOUR_RED : COLOUR_CYAN;
        console_.set_color(colour);
        console_.print_at(row, 1, right_aligned(std::to_string(number), NUMBER_WIDTH));
        if (mark != ObservationMark::None) {
            console_.set_color(COLOUR_RED);
            console_.print_at(row, MARK_COLUMN, std::string(1, observation_mark_character(mark)));
            console_.set_color(colour);
        }
        console_.print_at(row, LINE_COLUMN, text.substr(0, LISTED_CHARACTERS));
    }

    ListChoice ask_list_choice() {
        std::optional<ListChoice> choice;
        ask_until(console_, LIST_CHOICE, [&](const Answer& answer) {
            choice = list_choice_of(answer.text, "NPSM", index_->count());
            return choice ? Verdict::taken() : Verdict::refused(LIST_CHOICE_REFUSAL);
        });
        return *choice;
    }

    // The chosen line under the list, then what is done with it.
    void choose_observation(std::size_t number) {
        const std::string line = read_observation_lines(files_, *index_, {number, number}).front();
        console_.set_color(COLOUR_CYAN);
        console_.print_at(CHOSEN_LINE_ROW, LINE_COLUMN,
                          std::string_view(line).substr(0, LISTED_CHARACTERS));
        erase_field(console_, LIST_CHOICE);
        const bool editable = can_edit_observation(line);
        const char key = ask_until(console_, LINE_CHOICE, [&](const Answer& answer) {
                             return answer.key == 'E' && !editable
                                        ? Verdict::refused(TOO_SHORT_TO_EDIT)
                                        : Verdict::taken();
                         }).key;
        erase_field(console_, LINE_CHOICE);
        if (key == 'E') {
            const std::string new_line = edit_observation(session_, index_->file_name(), line);
            if (confirm_change(console_, "Replace", number)) {
                change(number, [&] { replace_observation(files_, *index_, number, new_line); });
            }
        } else if (key == 'D' && confirm_change(console_, "Delete", number)) {
            change(number, [&] { delete_observation(files_, *index_, number); });
        }
    }

    // A change under the folder's lock, which brings the index to the file it wrote. A
    // file changed since it was listed is listed again with nothing written; any other
    // failure is shown under the list as it was. The list then shows the page of the
    // changed line.
    void change(std::size_t number, const std::function<void()>& write) {
        try {
            with_folder_lock(session_, write);
            note_ = "Done; the file before is " + star_file_backup_name(index_->file_name());
        } catch (const StarFileChanged& changed) {
            message_ = changed;
            index_ = ObservationIndex::read(files_, index_->file_name());
        } catch (const RunTimeError& error) {
            message_ = error;
            return;
        }
        page_ = index_->page_of(std::min(number, index_->count()));
    }

    Session& session_;
    Console& console_;
    FileSystem& files_;
    RetryRunner<Stage> runner_;
    std::optional<ObservationIndex> index_;
    ObservationPage page_;
    std::optional<RunTimeError> message_;
    std::string note_;
};

}  // namespace

void correct_observations(Session& session) {
    CorrectObservationsScreen(session).run();
}

}  // namespace kq
