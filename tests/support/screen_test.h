#pragma once

#include <string>
#include <vector>

#include "app/session.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/key_source.h"
#include "platform/printer.h"
#include "support/faulty_file_system.h"
#include "support/temp_folder.h"

namespace kq::test {

// Everything a screen test needs: a fresh current folder, a headless console fed by a
// key script, an in-memory printer and a file system that can be told to fail.
//
//   ScreenTest t("star1\r" "P" "M");
//   t.folder.write("star1.var", ...);
//   print_file(t.session);
//   EXPECT_EQ(t.row(9), "    File Name? star1");
struct ScreenTest {
    explicit ScreenTest(std::string keys = "");

    TempFolder folder;
    ScriptKeySource keys;
    Console console;
    MemoryPrinter printer;
    FaultyFileSystem files;
    Session session;

    std::string row(int row_number) const { return console.row_text(row_number); }
    // Every row, for a failure message.
    std::string screen() const { return console.text_dump(); }
    int pixel(int x_px, int y_px) const { return console.framebuffer().at(x_px, y_px); }
};

// The standard profile of the tests.
ObserverProfile sample_profile();

// Runs a screen function until the key script runs out; returns true when it did
// (false when the function returned by itself).
template <class Function>
bool run_until_keys_end(Function&& function) {
    try {
        function();
    } catch (const KeysExhausted&) {
        return true;
    }
    return false;
}

}  // namespace kq::test
