#pragma once

#include <string>

#include "support/faulty_file_system.h"

namespace kq::test {

// Fails each file operation of a run in turn. A first run without a fault counts the
// operations; then every one of them is failed in a run of its own:
//
//   std::optional<ScreenTest> t;
//   const int operations = for_each_failing_operation(
//       [&]() -> FaultyFileSystem& { t.emplace("star\r"); ...; return t->files; },
//       [&](int failing) { ... run the screen ... },
//       [&](int failing) { EXPECT_EQ(t->folder.read("star.var"), content) << failing; });
//   EXPECT_GT(operations, 3);
//
// `setup` prepares a fresh run and gives the file system it runs on; `run` and `check`
// get the number of the failing operation, 0 in the counting run. The fault is
// cleared before `check`. Gives the number of operations counted.
template <class Setup, class Run, class Check>
int for_each_failing_operation(Setup&& setup, Run&& run, Check&& check,
                               const std::string& message = "Disk full") {
    FaultyFileSystem& counted = setup();
    const int before = counted.operations();
    run(0);
    const int operations = counted.operations() - before;
    check(0);
    for (int failing = 1; failing <= operations; ++failing) {
        FaultyFileSystem& files = setup();
        files.fail_operation(failing, message);
        run(failing);
        files.clear_faults();
        check(failing);
    }
    return operations;
}

}  // namespace kq::test
