// One change of Correct Observations on a star file, as the whole-program benchmarks
// time it against Reorder File: the index of the file (the listing's one pass), then,
// holding the folder's lock, the change with its backup and the new file in place.
//
//   kq_bench_correct index|replace|delete|sort STAR_FILE [NUMBER]
//
// "replace" puts the observation's own line back with other remarks; NUMBER is the
// observation, counted from 1 (the middle one when left out).
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/files.h"
#include "platform/run_time_error.h"
#include "starfile/observation_change.h"
#include "starfile/observation_index.h"
#include "starfile/star_file_layout.h"

namespace {

std::string with_other_remarks(std::string line) {
    line.resize(kq::observation_column::REMARKS.first - 1, ' ');
    return line + "mended";
}

void run(const std::string& action, const std::string& star, std::size_t number) {
    kq::DiskFileSystem files;
    kq::ObservationIndex index = kq::ObservationIndex::read(files, star);
    if (number == 0) {
        number = (index.count() + 1) / 2;
    }
    if (action == "index") {
        return;
    }
    if (!files.try_lock_folder()) {
        throw kq::RunTimeError("File already open");
    }
    if (action == "replace") {
        const std::string line = kq::read_observation_lines(files, index, {number, number})[0];
        kq::replace_observation(files, index, number, with_other_remarks(line));
    } else if (action == "delete") {
        kq::delete_observation(files, index, number);
    } else if (action == "sort") {
        kq::sort_observations_by_julian_date(files, index);
    } else {
        throw kq::RunTimeError("Bad file name or number");
    }
    files.unlock_folder();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: kq_bench_correct index|replace|delete|sort STAR_FILE [N]\n");
        return 2;
    }
    try {
        run(argv[1], argv[2], argc > 3 ? std::stoul(argv[3]) : 0);
    } catch (const kq::RunTimeError& error) {
        std::fprintf(stderr, "kq_bench_correct: %s\n", error.what());
        return 1;
    }
    return 0;
}
