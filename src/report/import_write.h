#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/files.h"
#include "report/import_count.h"

namespace kq {

// The run-time error of a star file or a data file written since it was counted: the
// import's screen counts again.
inline constexpr const char* IMPORT_FILE_CHANGED = "The file changed: counted again";

// The two files of an import.
struct ImportFiles {
    std::string data_file;  // the AAVSO data file read
    std::string star_file;  // NAME.var
};

// What the writing pass left.
struct ImportWritten {
    bool star_file_rewritten = false;  // estimates were added (NAME.bak is the file before)
    bool others_written = false;       // NAME.aav was written
    std::uint64_t added = 0;
    std::uint64_t others = 0;
    std::uint64_t star_file_estimates = 0;  // the star file's estimates once written
};

// The writing pass of an import, after the observer's "Y" to what survey_import counted:
// the lines it spooled are written, the data file is not read again. The caller holds
// the folder's lock.
//   - Both files must be as they were counted (their stamps), or StarFileChanged is
//     raised with IMPORT_FILE_CHANGED, nothing written.
//   - When some of the observer's estimates are new to the star file: the file as it was
//     becomes NAME.bak as Correct Observations keeps it (rewrite_star_file), and the
//     star file is replaced with each new estimate's line (as Update File writes it,
//     ended by the file's own line end) placed before the first existing line with a
//     later Julian Date; every existing byte stays as it was (the header, the lines in
//     their order with their line ends, the bytes after a Ctrl-Z mark).
//   - When the data file holds other observers' estimates: NAME.aav is replaced whole as
//     an output (refusing a link): the star file's header, then their lines in Julian
//     Date order, lines of the same date in the data file's order.
// A file that has nothing to take is left alone. A failure leaves the star file as it was
// (and NAME.bak the earlier one or a copy of the current file); the survey can be
// written again. Memory: lines that came in Julian Date order stream from the spool;
// where the count saw them out of order, 16 bytes each are sorted.
ImportWritten write_import(FileSystem& files, const ImportFiles& names, ImportSurvey& survey);

}  // namespace kq
