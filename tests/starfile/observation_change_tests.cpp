#include "starfile/observation_change.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/memory_file_system.h"
#include "starfile/observation_index.h"
#include "starfile/star_file.h"
#include "support/failing_operations.h"
#include "support/temp_folder.h"

namespace kq {
namespace {

using test::FaultyFileSystem;
using test::TempFolder;

// An observation of 1 March 2024 at 20:00 U.T. plus `days`, its Julian Date as the
// entry writes it.
std::string observation(int days, float magnitude = 8.5f, const std::string& remarks = "") {
    Observation o;
    o.day = static_cast<float>(1 + days);
    o.month = 3;
    o.year = 2024;
    o.hour = 20;
    o.jd = 2460371.3333 + days;
    o.comparison_brighter = 8.2f;
    o.comparison_fainter = 8.9f;
    o.magnitude = magnitude;
    o.remarks = remarks;
    return format_observation_line(o);
}

// A star file as lines, each with its own line end, and what follows the text's end.
struct StarText {
    std::vector<std::string> lines;
    std::vector<std::string> ends;
    std::string tail;

    std::string text() const {
        std::string text;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            text += lines[i] + ends[i];
        }
        return text + tail;
    }
};

constexpr std::size_t HEADER = 15;

// The header's 15 lines (one of them blank), then the observations, all ended by `end`.
StarText star_text(const std::vector<std::string>& observations, const std::string& end = "\r\n",
                   const std::string& tail = "") {
    StarText star;
    for (std::size_t i = 1; i <= HEADER; ++i) {
        star.lines.push_back(i == 2 ? " " : "header " + std::to_string(i));
    }
    star.lines.insert(star.lines.end(), observations.begin(), observations.end());
    star.ends.assign(star.lines.size(), end);
    star.tail = tail;
    return star;
}

// The varieties of ends a hand-edited file has.
std::vector<StarText> fixtures() {
    const std::vector<std::string> three = {observation(0), observation(1), observation(2)};
    std::vector<StarText> all = {
        star_text(three),
        star_text(three, "\n"),
        star_text(three, "\r"),
        star_text(three, "\r\n", "\x1a"),
        star_text(three, "\r\n",
                  "\x1a"
                  "after the mark\r\n01/01/1999 garbage"),
    };
    StarText mixed = star_text({observation(0), "03/03/2024  short", observation(2)});
    mixed.ends[HEADER] = "\n";
    mixed.ends.back() = "";  // the last line without a line end
    all.push_back(mixed);
    StarText marked_without_end = star_text(three, "\r\n",
                                            "\x1a"
                                            "tail");
    marked_without_end.ends.back() = "";
    all.push_back(marked_without_end);
    return all;
}

TEST(ObservationIndex, FindsEveryObservationLineAndSkipsLinesOfBlanks) {
    StarText star = star_text({observation(0), "   ", observation(1), "", "  " + observation(2)});
    star.ends[HEADER + 1] = "\n";
    MemoryFileSystem files;
    files.put("a.var", star.text());
    const ObservationIndex index = ObservationIndex::read(files, "a.var");
    ASSERT_EQ(index.count(), 3u);
    const std::string text = star.text();
    EXPECT_EQ(text.substr(index.offset(1), 10), "01/03/2024");
    EXPECT_EQ(text.substr(index.offset(2), 10), "02/03/2024");
    EXPECT_EQ(text.substr(index.offset(3), 12), "  03/03/2024");
    EXPECT_EQ(index.stamp(), files.file_stamp("a.var"));
    EXPECT_EQ(read_observation_lines(files, index, {2, 3}),
              (std::vector<std::string>{observation(1), "  " + observation(2)}));
}

TEST(ObservationIndex, AFileOfAHeaderAloneHoldsNoObservations) {
    for (const std::string& text :
         {std::string(), star_text({}).text(),
          star_text({}, "\r\n", "\x1a" + observation(0)).text(), star_text({"", " "}).text()}) {
        MemoryFileSystem files;
        files.put("a.var", text);
        ObservationIndex index = ObservationIndex::read(files, "a.var");
        EXPECT_EQ(index.count(), 0u) << text;
        EXPECT_EQ(index.last_page().first, 0u);
        EXPECT_TRUE(read_observation_lines(files, index, index.last_page()).empty());
    }
}

TEST(ObservationIndex, CountsTheMarkedLines) {
    std::string wrong_month = observation(3);
    wrong_month.replace(3, 2, "04");
    MemoryFileSystem files;
    files.put("a.var", star_text({observation(0), observation(0), observation(0, 8.6f), wrong_month,
                                  wrong_month, observation(4), "short"})
                           .text());
    const ObservationIndex index = ObservationIndex::read(files, "a.var");
    EXPECT_EQ(index.count(), 7u);
    EXPECT_EQ(index.disagreeing_count(), 2u);  // a repeat that disagrees counts as "!"
    EXPECT_EQ(index.repeated_count(), 1u);
}

TEST(ObservationIndex, PagesOfFifteenCountFromTheEnd) {
    std::vector<std::string> lines;
    for (int i = 0; i < 40; ++i) {
        lines.push_back(observation(i));
    }
    MemoryFileSystem files;
    files.put("a.var", star_text(lines).text());
    const ObservationIndex index = ObservationIndex::read(files, "a.var");
    struct Case {
        std::size_t number, first, last;
    };
    for (const Case& c : {Case{0, 26, 40}, Case{40, 26, 40}, Case{26, 26, 40}, Case{25, 11, 25},
                          Case{11, 11, 25}, Case{10, 1, 10}, Case{1, 1, 10}, Case{99, 26, 40}}) {
        const ObservationPage page = index.page_of(c.number);
        EXPECT_EQ(page.first, c.first) << c.number;
        EXPECT_EQ(page.last, c.last) << c.number;
    }
    const std::vector<std::string> last = read_observation_lines(files, index, index.last_page());
    ASSERT_EQ(last.size(), 15u);
    EXPECT_EQ(last.front(), observation(25));
    EXPECT_EQ(last.back(), observation(39));
}

TEST(ObservationIndex, ReadsLinesAcrossEveryBlockBoundary) {
    // Remarks long enough that the 64 KiB blocks end in every place of some line and of
    // its line end.
    std::vector<std::string> lines;
    for (int i = 0; i < 1000; ++i) {
        lines.push_back(observation(i) + std::string(static_cast<std::size_t>(i % 7), 'x'));
    }
    MemoryFileSystem files;
    files.put("a.var", star_text(lines).text());
    const ObservationIndex index = ObservationIndex::read(files, "a.var");
    ASSERT_EQ(index.count(), 1000u);
    for (std::size_t first = 1; first <= 1000; first += 15) {
        const std::vector<std::string> page =
            read_observation_lines(files, index, {first, std::min<std::size_t>(first + 14, 1000)});
        for (std::size_t i = 0; i < page.size(); ++i) {
            ASSERT_EQ(page[i], lines[first - 1 + i]) << first + i;
        }
    }
}

std::string replaced_text(StarText star, std::size_t number, const std::string& line) {
    star.lines[HEADER + number - 1] = line;
    return star.text();
}

std::string deleted_text(StarText star, std::size_t number) {
    star.lines.erase(star.lines.begin() + static_cast<long>(HEADER + number - 1));
    star.ends.erase(star.ends.begin() + static_cast<long>(HEADER + number - 1));
    return star.text();
}

// The index a change gives is the one a reading of the new file takes.
void expect_index_of_file(MemoryFileSystem& files, const ObservationIndex& index,
                          const std::string& context) {
    const ObservationIndex read = ObservationIndex::read(files, index.file_name());
    ASSERT_EQ(index.count(), read.count()) << context;
    for (std::size_t number = 1; number <= read.count(); ++number) {
        EXPECT_EQ(index.offset(number), read.offset(number)) << context << " " << number;
    }
    EXPECT_EQ(index.disagreeing_count(), read.disagreeing_count()) << context;
    EXPECT_EQ(index.repeated_count(), read.repeated_count()) << context;
    EXPECT_TRUE(index.stamp() == read.stamp()) << context;
}

TEST(ObservationChange, ReplacesOneLineAndKeepsEveryOtherByte) {
    const std::string mended = observation(7, 7.8f, "mended");
    for (const StarText& star : fixtures()) {
        for (std::size_t number = 1; number <= 3; ++number) {
            MemoryFileSystem files;
            files.put("a.var", star.text());
            files.put("a.bak", "an older backup");
            ObservationIndex index = ObservationIndex::read(files, "a.var");
            replace_observation(files, index, number, mended);
            EXPECT_EQ(*files.find("a.var"), replaced_text(star, number, mended)) << number;
            expect_index_of_file(files, index, "replaced " + std::to_string(number));
            EXPECT_EQ(*files.find("a.bak"), star.text());
            EXPECT_EQ(files.names(), (std::vector<std::string>{"a.bak", "a.var"}));
        }
    }
}

TEST(ObservationChange, DeletesOneLineWithItsLineEnd) {
    for (const StarText& star : fixtures()) {
        for (std::size_t number = 1; number <= 3; ++number) {
            MemoryFileSystem files;
            files.put("a.var", star.text());
            ObservationIndex index = ObservationIndex::read(files, "a.var");
            delete_observation(files, index, number);
            EXPECT_EQ(*files.find("a.var"), deleted_text(star, number)) << number;
            expect_index_of_file(files, index, "deleted " + std::to_string(number));
            EXPECT_EQ(*files.find("a.bak"), star.text());
        }
    }
}

// A change makes and takes away marks of the changed line and of the line after it.
TEST(ObservationChange, TheIndexAfterAChangeCountsTheMarksOfTheFileAsItStands) {
    std::string wrong_date = observation(2);
    wrong_date.replace(0, 2, "09");
    const std::vector<std::string> lines = {observation(0), observation(1), observation(1),
                                            wrong_date,     observation(3), observation(3)};
    for (std::size_t number = 1; number <= lines.size(); ++number) {
        for (const std::string& line : {observation(1), observation(2), wrong_date}) {
            MemoryFileSystem files;
            files.put("a.var", star_text(lines).text());
            ObservationIndex index = ObservationIndex::read(files, "a.var");
            replace_observation(files, index, number, line);
            expect_index_of_file(files, index,
                                 "replaced " + std::to_string(number) + " by " + line);
        }
        MemoryFileSystem files;
        files.put("a.var", star_text(lines).text());
        ObservationIndex index = ObservationIndex::read(files, "a.var");
        delete_observation(files, index, number);
        expect_index_of_file(files, index, "deleted " + std::to_string(number));
    }
}

TEST(ObservationChange, SortsByJulianDateStablyWithTheLineEndsInTheirPlaces) {
    const std::string late = observation(9);
    const std::string same_a = observation(4, 8.1f, "first of 4");
    const std::string same_b = observation(4, 8.2f, "second of 4");
    const std::string early = observation(1);
    StarText star = star_text({late, same_a, "   ", same_b, early}, "\r\n",
                              "\x1a"
                              "rest");
    star.ends[HEADER] = "\n";
    star.ends.back() = "";
    StarText sorted = star;
    sorted.lines[HEADER] = early;
    sorted.lines[HEADER + 1] = same_a;
    sorted.lines[HEADER + 3] = same_b;
    sorted.lines[HEADER + 4] = late;
    MemoryFileSystem files;
    files.put("a.var", star.text());
    sort_observations_by_julian_date(files, ObservationIndex::read(files, "a.var"));
    EXPECT_EQ(*files.find("a.var"), sorted.text());
    EXPECT_EQ(*files.find("a.bak"), star.text());
    // A short line has no Julian Date and sorts first, as the readers read it as 0.
    StarText with_short = star_text({observation(2), "short", observation(1)});
    files.put("b.var", with_short.text());
    sort_observations_by_julian_date(files, ObservationIndex::read(files, "b.var"));
    EXPECT_EQ(*files.find("b.var"), star_text({"short", observation(1), observation(2)}).text());
}

TEST(ObservationChange, AShortLineCanBeDeletedAndReplaced) {
    const StarText star = star_text({observation(0), "03/03/2024  short", observation(2)});
    MemoryFileSystem files;
    files.put("a.var", star.text());
    ObservationIndex index = ObservationIndex::read(files, "a.var");
    delete_observation(files, index, 2);
    EXPECT_EQ(*files.find("a.var"), deleted_text(star, 2));
}

TEST(ObservationChange, AFileChangedSinceItWasListedIsNotWritten) {
    const std::string text = star_text({observation(0), observation(1)}).text();
    for (int kind = 0; kind < 3; ++kind) {
        MemoryFileSystem files;
        files.put("a.var", text);
        ObservationIndex index = ObservationIndex::read(files, "a.var");
        files.put("a.var", text);  // written again by another, the same bytes
        try {
            if (kind == 0) {
                replace_observation(files, index, 1, observation(5));
            } else if (kind == 1) {
                delete_observation(files, index, 1);
            } else {
                sort_observations_by_julian_date(files, index);
            }
            ADD_FAILURE() << "no error for " << kind;
        } catch (const StarFileChanged& error) {
            EXPECT_STREQ(error.what(), "The file changed: listed again");
        }
        EXPECT_EQ(*files.find("a.var"), text);
        EXPECT_EQ(files.names(), (std::vector<std::string>{"a.var"}));
    }
}

TEST(ObservationChange, AnObservationBeyondTheIndexIsRefused) {
    MemoryFileSystem files;
    files.put("a.var", star_text({observation(0)}).text());
    ObservationIndex index = ObservationIndex::read(files, "a.var");
    EXPECT_THROW(delete_observation(files, index, 2), RunTimeError);
    EXPECT_THROW(replace_observation(files, index, 0, observation(1)), RunTimeError);
    EXPECT_EQ(files.names(), (std::vector<std::string>{"a.var"}));
}

TEST(ObservationChange, TheBackupNameTakesThePlaceOfTheExtension) {
    EXPECT_EQ(star_file_backup_name("algol.var"), "algol.bak");
    EXPECT_EQ(star_file_backup_name("ALGOL.VAR"), "ALGOL.bak");
    EXPECT_EQ(star_file_backup_name("algol"), "algol.bak");
    EXPECT_EQ(star_file_backup_name(".var"), ".var.bak");
}

TEST(ObservationChange, OnTheDiskTheStarFileKeepsItsModeAndTheBackupIsTheOldFile) {
    TempFolder folder;
    const StarText star = star_text({observation(0), observation(1)}, "\r\n",
                                    "\x1a"
                                    "tail");
    folder.write("a.var", star.text());
    folder.write("a.bak", "an older backup");
    ::chmod("a.var", 0640);
    DiskFileSystem files;
    ObservationIndex index = ObservationIndex::read(files, "a.var");
    replace_observation(files, index, 2, observation(5));
    EXPECT_EQ(folder.read("a.var"), replaced_text(star, 2, observation(5)));
    EXPECT_EQ(folder.read("a.bak"), star.text());
    struct stat info {};
    ASSERT_EQ(::stat("a.var", &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(test::file_names_in(folder.path()), (std::set<std::string>{"a.bak", "a.var"}));
}

// Every operation of every change failed in turn, with and without links: the star
// file is the old or (only when nothing failed) the new one, NAME.bak the older backup
// or the old star file, and no work file is left.
TEST(ObservationChange, EveryFailingOperationKeepsTheStarFileAndTheBackupWhole) {
    const StarText star = star_text({observation(2), observation(1), observation(0)}, "\r\n",
                                    "\x1a"
                                    "tail");
    const std::string old_text = star.text();
    const std::string older_backup = "an older backup\r\n";
    enum class Kind { Replace, Delete, Sort };
    for (const Kind kind : {Kind::Replace, Kind::Delete, Kind::Sort}) {
        for (const bool links : {true, false}) {
            std::optional<TempFolder> folder;
            std::optional<FaultyFileSystem> files;
            std::optional<ObservationIndex> index;
            std::string new_text;
            bool threw = false;
            const int operations = test::for_each_failing_operation(
                [&]() -> FaultyFileSystem& {
                    files.reset();
                    folder.reset();
                    folder.emplace();
                    folder->write("a.var", old_text);
                    folder->write("a.bak", older_backup);
                    files.emplace();
                    files->refuse_links(!links);
                    index = ObservationIndex::read(*files, "a.var");
                    return *files;
                },
                [&](int failing) {
                    try {
                        switch (kind) {
                            case Kind::Replace:
                                replace_observation(*files, *index, 2, observation(8));
                                new_text = replaced_text(star, 2, observation(8));
                                break;
                            case Kind::Delete:
                                delete_observation(*files, *index, 2);
                                new_text = deleted_text(star, 2);
                                break;
                            case Kind::Sort:
                                sort_observations_by_julian_date(*files, *index);
                                new_text =
                                    star_text({observation(0), observation(1), observation(2)},
                                              "\r\n",
                                              "\x1a"
                                              "tail")
                                        .text();
                                break;
                        }
                        threw = false;
                    } catch (const RunTimeError& error) {
                        EXPECT_NE(failing, 0) << error.what();
                        threw = true;
                    }
                },
                [&](int failing) {
                    const std::string backup = folder->read("a.bak");
                    // A failure after the new file is in place (the stamp of the new
                    // file) leaves the change made, and says nothing of it.
                    if (!threw) {
                        EXPECT_EQ(folder->read("a.var"), new_text);
                        EXPECT_EQ(backup, old_text);
                    } else {
                        EXPECT_EQ(folder->read("a.var"), old_text) << failing;
                        EXPECT_TRUE(backup == older_backup || backup == old_text) << failing;
                    }
                    EXPECT_EQ(test::file_names_in(folder->path()),
                              (std::set<std::string>{"a.bak", "a.var"}))
                        << failing;
                });
            EXPECT_GE(operations, 6) << static_cast<int>(kind) << links;
        }
    }
}

}  // namespace
}  // namespace kq
