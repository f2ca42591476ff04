#include "report/import_aavso_data.h"

#include <string>

#include "app/field.h"
#include "app/folder_lock.h"
#include "app/frame.h"
#include "app/retry_point.h"
#include "app/star_file_prompt.h"
#include "report/aavso_data_file.h"
#include "report/import_count.h"
#include "report/import_write.h"
#include "starfile/observation_change.h"
#include "starfile/star_file.h"
#include "starfile/star_file_views.h"
#include "text/characters.h"
#include "text/file_field.h"

namespace kq {
namespace {

// The two questions, typed as the star file prompt is: any name of the folder for the
// data file, a star file's base name for the star file.
constexpr Field DATA_FILE_FIELD =
    STAR_FILE_FIELD.with(&Field::question, "File to import").with(&Field::reading, Reading::Text);
constexpr Field STAR_FILE_NAME_FIELD =
    STAR_FILE_FIELD.with(&Field::row, 11).with(&Field::question, "Star File Name");

constexpr int READ_ROW = 13;
constexpr int LEFT_OUT_ROW = 14;
constexpr int YOURS_ROW = 15;
constexpr int OTHERS_ROW = 16;
constexpr int QUESTION_ROW = 18;
constexpr int DONE_ROW = 20;
constexpr int LAST_ROW_OF_ANSWERS = 21;

constexpr Field BACK_TO_MENU = key_question(DONE_ROW + 1, "[M] menu", "M");

// The data file: a name of the folder that is there and reads as an AAVSO data file.
void check_data_file(FileSystem& files, const std::string& name) {
    check_file_name(name);
    AavsoDataFile(files.open_reader(name));
}

// The star's name in the summary: its code, or its name where the header has no code.
std::string star_of(FileSystem& files, const std::string& star_file) {
    FieldReader reader(files.open_reader(star_file));
    const std::optional<HeaderView> header = HeaderView::read_if_whole(reader);
    if (!header) {
        throw RunTimeError("No header in the star file");
    }
    refuse_unless_star_header(*header);
    const std::string_view code = without_outer_blanks(header->whole_star_code());
    return std::string(code.empty() ? without_outer_blanks(header->star_name()) : code);
}

enum class Stage { Start, DataFile, StarFile, Count, Question, Write, Done };

class ImportScreen {
  public:
    explicit ImportScreen(Session& session)
        : session_(session), console_(session.console), runner_(session.console) {}

    void run() {
        runner_.run(Stage::Start, Stage::Done, [&](Stage stage) { return run_stage(stage); });
    }

  private:
    Stage run_stage(Stage stage) {
        switch (stage) {
            case Stage::Start:
                draw_title(console_, "IMPORT AAVSO DATA");
                runner_.set_retry_point(Stage::DataFile);
                return Stage::DataFile;
            case Stage::DataFile:
                clear_rows_from(STAR_FILE_NAME_FIELD.row);
                runner_.set_retry_point(Stage::DataFile);
                names_.data_file = ask(console_, DATA_FILE_FIELD).text;
                check_data_file(session_.files, names_.data_file);
                return Stage::StarFile;
            case Stage::StarFile:
                clear_rows_from(READ_ROW);
                runner_.set_retry_point(Stage::StarFile);
                names_.star_file = ask_star_file(console_, STAR_FILE_NAME_FIELD);
                star_ = star_of(session_.files, names_.star_file);
                return Stage::Count;
            case Stage::Count:
                // The data file's errors met on the way ("Not an AAVSO data file" for a
                // NUL in its middle, "Line too long") ask for it again.
                clear_rows_from(READ_ROW);
                runner_.set_retry_point(Stage::DataFile);
                survey_ = survey_import(session_.files, names_.data_file, names_.star_file,
                                        session_.profile.aavso_code);
                draw_summary();
                return Stage::Question;
            case Stage::Question:
                runner_.set_retry_point(Stage::Question);
                return ask_to_write() ? Stage::Write : Stage::Done;
            case Stage::Write:
                write();
                ask(console_, BACK_TO_MENU);
                return Stage::Done;
            case Stage::Done:
                break;
        }
        return Stage::Done;
    }

    void clear_rows_from(int first_row) {
        console_.set_color(COLOUR_CYAN);
        for (int row = first_row; row <= LAST_ROW_OF_ANSWERS; ++row) {
            console_.clear_span(row, TITLE_COLUMN, LAST_INNER_COLUMN);
        }
    }

    void draw_summary() {
        const ImportCounts& c = survey_.counts;
        console_.set_color(COLOUR_CYAN);
        console_.print_at(READ_ROW, TITLE_COLUMN,
                          "Read " + counted(c.lines_read, "line") + ": " +
                              counted(c.estimates, "visual estimate") + " of " + star_);
        if (c.left_out > 0) {
            console_.print_at(LEFT_OUT_ROW, TITLE_COLUMN,
                              std::to_string(c.left_out) +
                                  " left out: other stars, not visual, discrepant or bad "
                                  "(first: line " +
                                  std::to_string(c.first_left_out_line) + ")");
        }
        console_.print_at(
            YOURS_ROW, TITLE_COLUMN,
            "Yours (" + session_.profile.aavso_code + "): " + std::to_string(c.yours) +
                ", of which " + std::to_string(c.yours_in_star_file) +
                (c.yours_in_star_file == 1 ? " is" : " are") + " already in " + names_.star_file);
        console_.print_at(OTHERS_ROW, TITLE_COLUMN,
                          "By other observers: " + std::to_string(c.others));
    }

    // The question of what is to be written: the star file, NAME.aav or both, each only
    // when it has something to take (an import of one's own estimates alone leaves an
    // earlier NAME.aav as it was). False for "N", or when there is nothing to write.
    bool ask_to_write() {
        const ImportCounts& c = survey_.counts;
        const std::string others_name = others_file_name(names_.star_file);
        if (c.yours_to_add() > 0 && c.others > 0) {
            question_ = "Add " + counted(c.yours_to_add(), "estimate") + " to " + names_.star_file +
                        " and write " + std::to_string(c.others) + " to " + others_name +
                        " ? [Y/N]";
        } else if (c.yours_to_add() > 0) {
            question_ = "Add " + counted(c.yours_to_add(), "estimate") + " to " + names_.star_file +
                        " ? [Y/N]";
        } else if (c.others > 0) {
            question_ =
                "Write " + counted(c.others, "estimate") + " to " + others_name + " ? [Y/N]";
        } else {
            question_ =
                "Nothing to add to " + names_.star_file + " and none by other observers: [M] menu";
            ask(console_, key_question(QUESTION_ROW, question_, "M"));
            return false;
        }
        return ask_yes_no(console_, key_question(QUESTION_ROW, question_, "YN"));
    }

    // A file written since it was counted is counted again, under the message; any other
    // failure comes back to the question, the star file as it was.
    void write() {
        ImportWritten written;
        try {
            FolderLock lock(session_);
            written = write_import(session_.files, names_, survey_);
        } catch (const StarFileChanged&) {
            runner_.set_retry_point(Stage::Count);
            throw;
        }
        console_.set_color(COLOUR_CYAN);
        if (written.star_file_rewritten) {
            console_.print_at(DONE_ROW, TITLE_COLUMN,
                              "Done: " + names_.star_file + " holds " +
                                  counted(written.star_file_estimates, "estimate") +
                                  "; the file before is " +
                                  star_file_backup_name(names_.star_file));
        } else {
            console_.print_at(DONE_ROW, TITLE_COLUMN,
                              "Done: " + others_file_name(names_.star_file) + " holds " +
                                  counted(written.others, "estimate") + " by other observers");
        }
    }

    Session& session_;
    Console& console_;
    RetryRunner<Stage> runner_;
    ImportFiles names_;
    std::string star_;
    ImportSurvey survey_;
    std::string question_;
};

}  // namespace

void import_aavso_data(Session& session) {
    ImportScreen(session).run();
}

}  // namespace kq
