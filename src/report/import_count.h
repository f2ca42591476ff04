#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"
#include "report/estimate_spool.h"
#include "report/import_mapping.h"

namespace kq {

// Two estimates are the same when their Julian Dates lie within this of each other and
// their lines show the same magnitude (with the same "<").
inline constexpr double SAME_ESTIMATE_DAYS = 0.0001;

// What one pass over an AAVSO data file found, for the import's summary.
struct ImportCounts {
    // Data lines: every line after the header line or the parameter lines, the blank
    // lines and the Visual File Format's comment lines not counted.
    std::uint64_t lines_read = 0;
    std::uint64_t estimates = 0;            // visual estimates of the star: yours and others
    std::uint64_t left_out = 0;             // lines_read - estimates
    std::uint64_t first_left_out_line = 0;  // the file's line; 0 when none is left out
    // The left-out lines by why.
    std::uint64_t other_star = 0;
    std::uint64_t not_visual = 0;
    std::uint64_t discrepant = 0;
    std::uint64_t malformed = 0;
    std::uint64_t first_malformed_line = 0;
    std::uint64_t yours = 0;
    std::uint64_t yours_in_star_file = 0;  // of yours, those the star file already holds
    std::uint64_t others = 0;
    // Whether each kind came in Julian Date order (equal dates allowed), so that writing
    // them can stream instead of sorting.
    bool yours_in_jd_order = true;
    bool others_in_jd_order = true;

    std::uint64_t yours_to_add() const { return yours - yours_in_star_file; }
    bool operator==(const ImportCounts&) const = default;
};

// Counts the lines as they are selected, one at a time in file order.
class ImportTally {
  public:
    void take(std::uint64_t line_number, const LineSelection& selection);
    const ImportCounts& counts() const { return counts_; }
    ImportCounts& counts() { return counts_; }

  private:
    void leave_out(std::uint64_t line_number, LeftOutReason reason);

    ImportCounts counts_;
    double last_yours_jd_ = 0;
    double last_others_jd_ = 0;
};

// The key of an estimate taken: its Julian Date and the magnitude its line shows.
HeldEstimate held_estimate_of(const TakenEstimate& estimate);

// What the counting pass found, and what the writing pass after it needs: the two files'
// stamps, to know they are still the ones counted; the observer's estimates that the
// star file already holds (sorted by Julian Date), which are not added again; and every
// estimate taken, mapped to its observation line, so that the writing pass reads the
// data file no more.
struct ImportSurvey {
    ImportCounts counts;
    FileStamp data_file_stamp;
    FileStamp star_file_stamp;
    std::vector<HeldEstimate> already_held;
    EstimateSpool yours;   // each line after its key
    EstimateSpool others;  // each line after its Julian Date

    // True for an estimate of the observer's that the star file holds.
    bool holds(const HeldEstimate& estimate) const;
};

// The counting pass of an import: the data file read once through, each estimate taken
// mapped to its observation line and spooled, the observer's own held as 16 bytes each
// (their Julian Date and magnitude), then the star file's observation lines read once
// and matched against them. Nothing is written in the folder.
// Raises the data file's "Not an AAVSO data file" or "Line too long", and the star
// file's errors ("File not found", "Input past end of file" for a short header).
ImportSurvey survey_import(FileSystem& files, const std::string& data_file_name,
                           const std::string& star_file_name, std::string_view aavso_code);
// The counts alone.
inline ImportCounts count_import(FileSystem& files, const std::string& data_file_name,
                                 const std::string& star_file_name, std::string_view aavso_code) {
    return survey_import(files, data_file_name, star_file_name, aavso_code).counts;
}

}  // namespace kq
