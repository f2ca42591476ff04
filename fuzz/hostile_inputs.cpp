#include "hostile_inputs.h"

#include <sys/stat.h>

#include <fstream>
#include <random>
#include <stdexcept>

namespace kq::fuzz {
namespace {

namespace fs = std::filesystem;

std::string header(const std::string& period = "2.867328") {
    return "           Amateur Astronomers Club\r\n"
           " \r\n"
           "Variable: 0301+40  Algol                    BET PER\r\n"
           "Type    : EA\r\n"
           "Epoch   : 2445641.5135\r\n"
           "Period  : " +
           period +
           "\r\n"
           "Mag.Max.: 2.1\r\n"
           "Mag.Min.: 3.4\r\n"
           "Chart   : AAVSO a\r\n"
           "Observer: Ann Observer\r\n"
           " \r\n"
           "--------------------------------------------------------------\r\n"
           "Date        U.T.   J.D.          Comp. Stars   Mag.  Remarks\r\n"
           "dd/mm/yyyy  hh:mm  #######.####  ##.# ##.#     ##.#  \r\n"
           "--------------------------------------------------------------\r\n";
}

const std::string FIRST =
    "05/11/2024  20:10  2460620.3403   2.0  2.5      2.2                               ";
const std::string SECOND =
    "05/11/2024  20:20  2460620.3472   2.2  2.7      2.4                               ";
const std::string THIRD =
    "05/11/2024  20:30  2460620.3542   2.2  2.7      2.4                               ";

std::string star_file(const std::string& line_end = "\r\n") {
    std::string text = header();
    std::string::size_type at = 0;
    while ((at = text.find("\r\n", at)) != std::string::npos) {
        text.replace(at, 2, line_end);
        at += line_end.size();
    }
    return text + FIRST + line_end + SECOND + line_end + THIRD + line_end;
}

void write(const fs::path& path, const std::string& content) {
    std::ofstream out(path, std::ios::binary);
    out << content;
    if (!out) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

void make_fifo(const fs::path& path) {
    if (::mkfifo(path.c_str(), 0644) != 0) {
        throw std::runtime_error("cannot make a FIFO at " + path.string());
    }
}

std::string garbage(std::size_t size) {
    std::mt19937 random(11);
    std::string bytes(size, '\0');
    for (char& byte : bytes) {
        byte = static_cast<char>(random() & 0xFF);
    }
    return bytes;
}

const std::string PROFILE_LF =
    "Star Friends\nAnn Observer\n1 Main St\nSpringfield\nIL\nUSA\n62701\nXYZ\n10x50 binoculars\n";

}  // namespace

const std::vector<HostileInput>& hostile_inputs() {
    static const std::vector<HostileInput> inputs = {
        // The faults of the star files themselves.
        {"zend", STAR_SLOT, [](const fs::path& p) { write(p, star_file() + "\x1a"); }},
        {"zmid", STAR_SLOT,
         [](const fs::path& p) { write(p, header() + FIRST + "\r\n\x1a" + SECOND + "\r\n"); }},
        {"noend", STAR_SLOT,
         [](const fs::path& p) { write(p, header() + FIRST + "\r\n" + SECOND); }},
        {"lfends", STAR_SLOT, [](const fs::path& p) { write(p, star_file("\n")); }},
        {"lonecr", STAR_SLOT, [](const fs::path& p) { write(p, star_file("\r")); }},
        {"fifo", STAR_SLOT, make_fifo},
        {"devzero", STAR_SLOT, [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }},
        {"private", STAR_SLOT,
         [](const fs::path& p) {
             write(p, star_file());
             fs::permissions(p, fs::perms::owner_read | fs::perms::owner_write);
         }},
        {"linked", STAR_SLOT,
         [](const fs::path& p) {
             fs::create_directories(p.parent_path() / "elsewhere");
             write(p.parent_path() / "elsewhere" / "target.var", star_file());
             fs::create_symlink("elsewhere/target.var", p);
         }},
        // A file-size limit a little above the star file: the append, Reorder's and
        // Export's copies and the report's files all run into it.
        {"sizelim", STAR_SLOT, [](const fs::path& p) { write(p, star_file()); },
         static_cast<long long>(star_file().size() + 40)},
        // Damaged content.
        {"garbage", STAR_SLOT, [](const fs::path& p) { write(p, garbage(3000)); }},
        {"longline", STAR_SLOT,
         [](const fs::path& p) {
             write(p, header() + std::string(200000, '7') + "\r\n" + FIRST + "\r\n");
         }},
        {"nulbytes", STAR_SLOT,
         [](const fs::path& p) {
             std::string text = star_file();
             for (std::size_t i = 5; i < text.size(); i += 37) {
                 text[i] = '\0';
             }
             write(p, text);
         }},
        {"highbyte", STAR_SLOT,
         [](const fs::path& p) {
             std::string text = star_file();
             for (std::size_t i = 3; i < text.size(); i += 11) {
                 text[i] = static_cast<char>(0x80 | (i & 0x7F));
             }
             write(p, text);
         }},
        {"shorthdr", STAR_SLOT,
         [](const fs::path& p) { write(p, header().substr(0, header().find("Mag.Max."))); }},
        {"empty", STAR_SLOT, [](const fs::path& p) { write(p, ""); }},
        {"beyond", STAR_SLOT,
         [](const fs::path& p) {
             write(p, header("1E39") +
                          "05/11/2024  20:10  2460620.3403   9E99 9E99     9E99                    "
                          "           \r\n" +
                          "05/11/9999999999  20:10  1D300  2.0  2.5      2.2\r\n");
         }},
        {"period0", STAR_SLOT,
         [](const fs::path& p) { write(p, header("0") + FIRST + "\r\n" + SECOND + "\r\n"); }},
        {"periodng", STAR_SLOT,
         [](const fs::path& p) {
             write(p, header("-2.867328") + FIRST + "\r\n" + SECOND + "\r\n");
         }},
        {"jd0", STAR_SLOT,
         [](const fs::path& p) {
             write(p, header() + "05/11/2024  20:10        0.0000   2.0  2.5      2.2\r\n" + FIRST +
                          "\r\n");
         }},
        {"folder", STAR_SLOT, [](const fs::path& p) { fs::create_directory(p); }},
        {"dangling", STAR_SLOT, [](const fs::path& p) { fs::create_symlink("missing.var", p); }},
        {"looping", STAR_SLOT, [](const fs::path& p) { fs::create_symlink(p.filename(), p); }},
        {"mode000", STAR_SLOT,
         [](const fs::path& p) {
             write(p, star_file());
             fs::permissions(p, fs::perms::none);
         }},
        // The program's other files.
        {"work_file_hard_link", "aavso.mod",
         [](const fs::path& p) { fs::create_hard_link(p.parent_path() / "algol.var", p); }},
        {"work_file_symlink", "aavso.mod",
         [](const fs::path& p) { fs::create_symlink("rleo.var", p); }},
        {"work_file_fifo", "aavso.mod", make_fifo},
        {"profile_lf", "Observer.dat", [](const fs::path& p) { write(p, PROFILE_LF); }},
        {"profile_fifo", "Observer.dat", make_fifo},
        {"profile_private", "Observer.dat",
         [](const fs::path& p) {
             write(p, PROFILE_LF);
             fs::permissions(p, fs::perms::owner_read | fs::perms::owner_write);
         }},
        {"help_lf", "Help.txt",
         [](const fs::path& p) { write(p, "Help line one\nHelp line two\n"); }},
        {"list_lf", "listaav.dat", [](const fs::path& p) { write(p, "rleo.var\ndeltacep.var\n"); }},
        {"list_control_byte", "listaav.dat",
         [](const fs::path& p) { write(p, std::string("rleo.var\r\nalgol.var\x01\r\n")); }},
        {"list_fifo", "listaav.dat", make_fifo},
    };
    return inputs;
}

std::string hostile_file_name(const HostileInput& input) {
    return input.file_name == STAR_SLOT ? input.name + ".var" : input.file_name;
}

void make_hostile_folder(const fs::path& demo, const fs::path& folder) {
    fs::copy(demo, folder, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
    for (const HostileInput& input : hostile_inputs()) {
        // A FIFO profile or list would only stop every run at start-up or at the report:
        // those are for the table of single inputs.
        if (input.file_name == STAR_SLOT || input.file_name == "aavso.mod" ||
            input.name == "help_lf" || input.name == "list_lf") {
            const fs::path path = folder / hostile_file_name(input);
            fs::remove(path);
            input.make(path);
        }
    }
}

}  // namespace kq::fuzz
