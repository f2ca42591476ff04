// The whole program: a fuzzed key script runs every menu function over a fuzzed star
// file in an in-memory folder whose disk fills up at a fuzzed size. No input may crash
// it, hang it, let an error escape the program loop, or change a file in a way the
// screens never do.
#include <memory>
#include <string>

#include "app/program.h"
#include "app/session.h"
#include "file_changes.h"
#include "functions/menu_table.h"
#include "fuzz_input.h"
#include "platform/console.h"
#include "platform/key_source.h"
#include "platform/memory_file_system.h"
#include "platform/printer.h"
#include "platform/run_time_error.h"
#include "starfile/observation_change.h"
#include "targets.h"

namespace kq::fuzz {
namespace {

constexpr const char* PROFILE =
    "Star Friends\r\nAnn Observer\r\n1 Main St\r\nSpringfield\r\nIL\r\nUSA\r\n62701\r\nXYZ\r\n"
    "10x50 binoculars\r\n";
constexpr std::size_t STAR_FILE_LIMIT = 8192;
constexpr std::uint64_t DISK_STEP_BYTES = 64;

// Every file of the folder as found, for the comparison afterwards.
struct FolderBefore {
    std::string name;
    std::shared_ptr<const std::string> content;
};

void check_folder_after(const MemoryFileSystem& files, const std::vector<FolderBefore>& before) {
    for (const std::string& name : files.names()) {
        check(name.rfind(".kq-new-", 0) != 0, "a temporary file was left behind: " + name);
    }
    for (const FolderBefore& file : before) {
        const auto after = files.find(file.name);
        check(after != nullptr, file.name + " is gone");
        const bool star_file =
            file.name.size() > 4 && file.name.substr(file.name.size() - 4) == ".var";
        if (star_file) {
            const auto backup = files.find(star_file_backup_name(file.name));
            const auto wrong = unexpected_star_file_change(*file.content, *after,
                                                           after != file.content, backup.get());
            check(!wrong, file.name + ": " + wrong.value_or(""));
        } else if (file.name != "Observer.dat") {
            check(*after == *file.content, file.name + " changed");
        }
    }
}

}  // namespace

void fuzz_whole_program(std::string_view data) {
    FuzzInput input(data);
    const std::uint8_t disk = input.byte();
    MemoryFileSystem files;
    files.put("Observer.dat", PROFILE);
    files.put("star.var", input.text(STAR_FILE_LIMIT));
    files.put("listaav.dat", "star.var\r\n");
    files.put("listaae.dat", "star.var\r\n");
    files.put("Help.txt", "Help\r\n");
    std::vector<FolderBefore> before;
    std::uint64_t used = 0;
    for (const std::string& name : files.names()) {
        before.push_back({name, files.find(name)});
        used += before.back().content->size();
    }
    // A disk of 255 steps has room for anything; fewer steps fill up along the way.
    files.set_disk_bytes(disk == 255 ? UINT64_MAX : used + disk * DISK_STEP_BYTES);

    ScriptKeySource keys{std::string(input.rest())};
    Console console(keys);
    MemoryPrinter printer;
    Session session(console, printer, files);
    try {
        start_program(session, main_menu_table());
    } catch (const KeysExhausted&) {
        // The usual end: the script ran out.
    }
    check_folder_after(files, before);
}

}  // namespace kq::fuzz
