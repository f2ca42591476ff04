#include "platform/memory_file_system.h"

#include <gtest/gtest.h>

#include "platform/run_time_error.h"

namespace kq {
namespace {

TEST(MemoryFileSystem, AWriteBeyondTheDiskWritesWhatFitsThenFailsWithDiskFull) {
    MemoryFileSystem files(10);
    files.put("star.var", "abcd");
    auto writer = files.open_writer("star.var", WriteMode::Append);
    try {
        writer->write("123456789");
        FAIL() << "the write did not fail";
    } catch (const RunTimeError& error) {
        EXPECT_STREQ(error.what(), "Disk full");
    }
    EXPECT_EQ(*files.find("star.var"), "abcd123456");
    EXPECT_EQ(files.free_bytes(), 0u);
}

TEST(MemoryFileSystem, ModesOfOpeningAsOnADisk) {
    MemoryFileSystem files;
    files.put("a", "old");
    files.open_writer("a", WriteMode::Append)->write("+");
    EXPECT_EQ(*files.find("a"), "old+");
    files.open_writer("a", WriteMode::Create)->write("new");
    EXPECT_EQ(*files.find("a"), "new");
    EXPECT_THROW(files.open_writer("a", WriteMode::New), RunTimeError);
    EXPECT_THROW(files.read_file("missing"), RunTimeError);
    EXPECT_THROW(files.open_writer("sub/a", WriteMode::New), RunTimeError);
}

TEST(MemoryFileSystem, AReplacedFileIsAnotherFileAndAnOpenWriterFollowsARename) {
    MemoryFileSystem files;
    files.put("star.var", "old");
    const auto before = files.find("star.var");
    files.replace_file("star.var", "new");
    EXPECT_NE(files.find("star.var"), before);
    EXPECT_EQ(*files.find("star.var"), "new");
    EXPECT_EQ(files.names(), std::vector<std::string>{"star.var"});

    auto writer = files.open_writer("temp.dat", WriteMode::New);
    files.rename_file("temp.dat", "moved");
    writer->write("text");
    EXPECT_EQ(*files.find("moved"), "text");
    EXPECT_FALSE(files.exists("temp.dat"));
}

TEST(MemoryFileSystem, ListsByPatternSorted) {
    MemoryFileSystem files;
    files.put("b.var", "");
    files.put("A.VAR", "");
    files.put("c.dat", "");
    EXPECT_EQ(files.list_files("*.var"), (std::vector<std::string>{"A.VAR", "b.var"}));
    EXPECT_THROW(files.list_files("*.xyz"), RunTimeError);
}

}  // namespace
}  // namespace kq
