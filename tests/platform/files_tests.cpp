#include "platform/files.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "platform/run_time_error.h"
#include "support/temp_folder.h"

namespace kq {
namespace {

using test::TempFolder;

TEST(ErrnoMessage, MapsTheFileErrors) {
    const struct {
        int error;
        const char* message;
    } cases[] = {
        {ENOENT, "File not found"},    {ENOTDIR, "Path not found"},
        {EACCES, "Permission denied"}, {EPERM, "Permission denied"},
        {ENOSPC, "Disk full"},         {EMFILE, "Too many files"},
        {EIO, "Device I/O error"},     {ENAMETOOLONG, "Bad file name"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(errno_message(c.error), c.message) << c.error;
    }
}

TEST(DiskFileSystem, WritesReadsAndAppends) {
    TempFolder folder;
    DiskFileSystem files;
    auto writer = files.open_writer("a.var", WriteMode::Create);
    writer->write_line("one");
    writer->close();
    auto appender = files.open_writer("a.var", WriteMode::Append);
    appender->put("two");
    EXPECT_EQ(appender->line_length(), 3);
    appender->end_line();
    appender->close();
    EXPECT_EQ(files.read_file("a.var"), "one\r\ntwo\r\n");
    EXPECT_EQ(files.file_size("a.var"), 10u);
    files.truncate("a.var", 5);
    EXPECT_EQ(files.read_file("a.var"), "one\r\n");
}

TEST(DiskFileSystem, RaisesTheFixedMessages) {
    TempFolder folder;
    DiskFileSystem files;
    std::filesystem::create_directory("folder.var");
    const auto message_of = [](auto&& operation) {
        try {
            operation();
        } catch (const RunTimeError& error) {
            return std::string(error.what());
        }
        return std::string("no error");
    };
    EXPECT_EQ(message_of([&] { files.read_file("missing.var"); }), "File not found");
    EXPECT_EQ(message_of([&] { files.delete_file("missing.var"); }), "File not found");
    EXPECT_EQ(message_of([&] { files.read_file("nofolder/x.var"); }), "File not found");
    EXPECT_EQ(message_of([&] { files.open_writer("folder.var", WriteMode::Create); }),
              "Path/File access error");
    EXPECT_EQ(message_of([&] { files.read_file("folder.var"); }), "Path/File access error");
    EXPECT_EQ(message_of([&] { files.open_writer("", WriteMode::Create); }), "Bad file name");
    EXPECT_EQ(message_of([&] { files.list_files("*.dat"); }), "File not found");
}

TEST(DiskFileSystem, AFullDiskIsDiskFull) {
    DiskFileSystem files;
    auto writer = files.open_writer("/dev/full", WriteMode::Append);
    writer->write("x");
    EXPECT_THROW(
        {
            try {
                writer->close();
            } catch (const RunTimeError& error) {
                EXPECT_STREQ(error.what(), "Disk full");
                throw;
            }
        },
        RunTimeError);
}

TEST(DiskFileSystem, ListsMatchingRegularFilesSorted) {
    TempFolder folder;
    DiskFileSystem files;
    for (const char* name : {"b.var", "a.VAR", "c.dat", "d.var.bak"}) {
        folder.write(name, "");
    }
    std::filesystem::create_directory("dir.var");
    EXPECT_EQ(files.list_files("*.var"), (std::vector<std::string>{"a.VAR", "b.var"}));
}

TEST(DiskFileSystem, ReplaceFileSwapsContentInOneStep) {
    TempFolder folder;
    DiskFileSystem files;
    folder.write("Observer.dat", "old");
    files.replace_file("Observer.dat", "new");
    EXPECT_EQ(folder.read("Observer.dat"), "new");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."),
                            std::filesystem::directory_iterator()),
              1);
}

TEST(DiskFileSystem, SameFileSeesThroughOtherSpellings) {
    TempFolder folder;
    DiskFileSystem files;
    folder.write("star.var", "x");
    std::filesystem::create_symlink("star.var", "link.dat");
    EXPECT_TRUE(files.same_file("star.var", "./star.var"));
    EXPECT_TRUE(files.same_file("star.var", "link.dat"));
    EXPECT_FALSE(files.same_file("star.var", "other.dat"));
}

TEST(FileNames, CheckRefusesNamesLeavingTheFolder) {
    for (const char* bad : {"", ".", "..", "a/b.SUM", "/etc/x", "a\\b"}) {
        EXPECT_THROW(check_file_name(bad), RunTimeError) << bad;
    }
    EXPECT_NO_THROW(check_file_name("XYZMAR95.SUM"));
}

TEST(FileNames, PatternsMatchStarAndQuestionMarkCaseInsensitively) {
    const struct {
        const char* name;
        const char* pattern;
        bool matches;
    } cases[] = {
        {"star.var", "*.var", true},
        {"STAR.VAR", "*.var", true},
        {"star.vars", "*.var", false},
        {".var", "*.var", true},
        {"a.b.var", "*.var", true},
        {"ab", "a?", true},
        {"a", "a?", false},
        {"x", "*", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(matches_pattern(c.name, c.pattern), c.matches) << c.name << " " << c.pattern;
    }
}

}  // namespace
}  // namespace kq
