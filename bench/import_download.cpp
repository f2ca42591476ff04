// The reading of an AAVSO data download, timed as a whole process against cut over the
// same file (bench/run_import_bench).
//
//   kq_bench_import generate FOLDER LINES   a download of LINES lines for R Leo and a
//                                           star file of its header (FOLDER/aavsodata.txt,
//                                           FOLDER/rleo.var)
//   kq_bench_import count FOLDER            the import's counting pass (reading, selecting,
//                                           every estimate taken mapped to its line and
//                                           spooled for the writing pass)
//   kq_bench_import map-pass FOLDER         reading, selecting and every estimate's
//                                           observation line, nothing spooled
//   kq_bench_import import FOLDER           the whole import after its "Y": the counting
//                                           pass, then the writing pass (rleo.var and
//                                           rleo.aav written, rleo.bak kept); the star
//                                           file is put back to its header afterwards
//
// Runs in FOLDER; prints the counts (and a checksum of the lines) on stdout.
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "platform/files.h"
#include "report/aavso_data_file.h"
#include "report/import_count.h"
#include "report/import_mapping.h"
#include "report/import_write.h"
#include "starfile/star_file.h"
#include "text/number_format.h"

namespace {

using namespace kq;

constexpr const char* DOWNLOAD = "aavsodata.txt";
constexpr const char* STAR_FILE = "rleo.var";
constexpr const char* OBSERVER = "XYZ";

// splitmix64, for a file that is the same on every run.
struct Random {
    std::uint64_t state;
    std::uint64_t next() {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }
};

// A download as the AAVSO writes one for a well-observed star: a line every few minutes
// to hours, one in ten by the observer, one in twenty a CCD line, one in forty with a
// quoted comment, now and then a fainter-than or an uncertain estimate.
int generate(long lines) {
    std::ofstream out(DOWNLOAD, std::ios::binary);
    out << "JD,Magnitude,Uncertainty,HQuncertainty,Band,Observer Code,Comment Code(s),"
           "Comp Star 1,Comp Star 2,Charts,Comments,Transformed,Airmass,Validation Flag,Cmag,"
           "Kmag,HJD,Star Name,Observer Affiliation,Measurement Method,Grouping Method,"
           "ADS Reference,Digitizer,Credit\n";
    static const char* const OBSERVERS[] = {"BXM", "DKS", "EVR", "FQN", "GLT", "HMP", "JRS"};
    Random random{7};
    double jd = 2415020.5;
    for (long i = 0; i < lines; ++i) {
        jd += (1 + random.below(3000)) * 0.0001;
        const int tenths = 58 + random.below(43);
        const int kind = random.below(40);
        std::string line = format_template("#######.####", {jd});
        if (kind == 0) {
            line += "," + format_template("#.###", {tenths / 10.0 + 0.0125}) +
                    ",0.012,,V,CTX,,ENSEMBLE,101,X28338AB,,1,1.214,V,,,,R LEO,AAVSO,STD,,,,";
        } else {
            const char* observer = kind < 5 ? OBSERVER : OBSERVERS[random.below(7)];
            std::string magnitude = std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
            if (kind == 5) {
                magnitude = "<" + magnitude;
            } else if (kind == 6) {
                magnitude += ":";
            }
            const char* comments = kind == 7 ? "\"moon near, haze\"" : kind == 8 ? "clouds" : "";
            line += "," + magnitude + ",,,Vis.," + observer + "," + (kind == 8 ? "U" : "") + "," +
                    std::to_string(tenths - 3) + "," + std::to_string(tenths + 4) + ",X28338AB," +
                    comments + ",0,,Z,,,,R LEO,AAVSO,STD,,,,";
        }
        out << line << "\n";
    }
    std::ofstream star(STAR_FILE, std::ios::binary);
    StarHeader header;
    header.association = "Star Friends";
    header.designation = "0940+11";
    header.star_name = "R Leo";
    header.star_code = "R LEO";
    header.star_type = "M";
    header.epoch = "2460390";
    header.period = "310";
    header.magnitude_max = "5.8";
    header.magnitude_min = "10.0";
    header.chart = "AAVSO b";
    header.observer_name = "Ann Observer";
    star << star_header_text(header);
    return out && star ? 0 : 1;
}

void print_counts(const ImportCounts& c) {
    std::printf(
        "lines %llu estimates %llu left out %llu (first line %llu) yours %llu "
        "(in star file %llu) others %llu\n",
        static_cast<unsigned long long>(c.lines_read), static_cast<unsigned long long>(c.estimates),
        static_cast<unsigned long long>(c.left_out),
        static_cast<unsigned long long>(c.first_left_out_line),
        static_cast<unsigned long long>(c.yours),
        static_cast<unsigned long long>(c.yours_in_star_file),
        static_cast<unsigned long long>(c.others));
}

// A line folded into the checksum eight bytes at a time (FNV-1a over words), so that
// the sum costs little beside the work it checks.
std::uint64_t checksum_of(std::uint64_t checksum, std::string_view line) {
    constexpr std::uint64_t PRIME = 0x100000001B3;
    std::uint64_t word = 0;
    for (std::size_t at = 0; at < line.size(); at += sizeof word) {
        word = 0;
        std::memcpy(&word, line.data() + at, std::min(sizeof word, line.size() - at));
        checksum = (checksum ^ word) * PRIME;
    }
    return checksum;
}

// Every estimate's observation line, summed into a checksum so that none is skipped.
std::uint64_t map_every_estimate(FileSystem& files) {
    FieldReader star(files.open_reader(STAR_FILE));
    const ImportSelection selection = import_selection(HeaderView::read(star), OBSERVER);
    AavsoDataFile download(files.open_reader(DOWNLOAD));
    std::uint64_t checksum = 0;
    AavsoDataLine line;
    while (download.read(line)) {
        const LineSelection selected = select_estimate(line, selection);
        if (const auto* estimate = std::get_if<TakenEstimate>(&selected)) {
            checksum = checksum_of(checksum, format_observation_line(observation_of(*estimate)));
        }
    }
    return checksum;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3 || chdir(argv[2]) != 0) {
        std::fprintf(stderr,
                     "usage: kq_bench_import generate|count|map-pass|import FOLDER [LINES]\n");
        return 2;
    }
    const std::string command = argv[1];
    if (command == "generate" && argc == 4) {
        return generate(std::atol(argv[3]));
    }
    DiskFileSystem files;
    if (command == "count") {
        print_counts(count_import(files, DOWNLOAD, STAR_FILE, OBSERVER));
        return 0;
    }
    if (command == "map-pass") {
        std::printf("checksum %llu\n", static_cast<unsigned long long>(map_every_estimate(files)));
        return 0;
    }
    if (command == "import") {
        const std::string header = files.read_file(STAR_FILE);
        ImportSurvey survey = survey_import(files, DOWNLOAD, STAR_FILE, OBSERVER);
        print_counts(survey.counts);
        const ImportWritten written = write_import(files, {DOWNLOAD, STAR_FILE}, survey);
        std::printf("added %llu others %llu\n", static_cast<unsigned long long>(written.added),
                    static_cast<unsigned long long>(written.others));
        files.replace_file(STAR_FILE, header);
        return 0;
    }
    std::fprintf(stderr, "usage: kq_bench_import generate|count|map-pass|import FOLDER [LINES]\n");
    return 2;
}
