#include "report/estimate_spool.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

#include "platform/run_time_error.h"

namespace kq {
namespace {

// What stands before each line in the spool: its key and its length, 16 bytes. The
// blanks that end a line (a third of it where it has no remarks) are not spooled.
struct RecordHeader {
    double jd = 0;
    std::int32_t magnitude_tenths = 0;
    std::uint16_t stored_length = 0;
    bool fainter_than = false;
    std::uint8_t trailing_blanks = 0;
};
static_assert(sizeof(RecordHeader) == 16, "a record's header is 16 bytes");

// Where a line wanted out of order stands in the spool, as it is sorted.
struct Place {
    double jd = 0;
    // The line's offset in the spool, its trailing blanks in 8 bits, its stored length
    // in 16.
    std::uint64_t place = 0;
};
static_assert(sizeof(Place) == 16, "16 bytes per estimate sorted");

constexpr unsigned LENGTH_BITS = 16;
constexpr unsigned BLANKS_BITS = 8;
constexpr std::uint64_t LENGTH_MASK = (std::uint64_t{1} << LENGTH_BITS) - 1;
constexpr std::uint64_t BLANKS_MASK = (std::uint64_t{1} << BLANKS_BITS) - 1;

// The blanks that end a line, up to BLANKS_MASK of them; eight at a time, as a line
// without remarks ends in some thirty.
std::size_t trailing_blanks(std::string_view line) {
    constexpr std::uint64_t EIGHT_BLANKS = 0x2020202020202020;
    constexpr std::size_t MOST = BLANKS_MASK;
    std::size_t end = line.size();
    const auto blanks = [&] { return line.size() - end; };
    for (std::uint64_t word = 0; end >= sizeof word && blanks() + sizeof word <= MOST;
         end -= sizeof word) {
        std::memcpy(&word, line.data() + end - sizeof word, sizeof word);
        if (word != EIGHT_BLANKS) {
            break;
        }
    }
    while (end > 0 && blanks() < MOST && line[end - 1] == ' ') {
        --end;
    }
    return blanks();
}

void read_whole(SpoolFile& file, char* into, std::size_t size) {
    if (file.read(into, size) != size) {
        throw RunTimeError("Input past end of file");
    }
}

}  // namespace

EstimateSpool::EstimateSpool() = default;
EstimateSpool::~EstimateSpool() = default;
EstimateSpool::EstimateSpool(EstimateSpool&&) noexcept = default;
EstimateSpool& EstimateSpool::operator=(EstimateSpool&&) noexcept = default;

void EstimateSpool::add(const HeldEstimate& key, std::string_view line) {
    if (line.size() > std::numeric_limits<std::uint16_t>::max()) {
        throw RunTimeError("Line too long");
    }
    if (!file_) {
        file_ = std::make_unique<SpoolFile>();
    }
    const std::size_t stored = line.size() - trailing_blanks(line);
    RecordHeader header;
    header.jd = key.jd;
    header.magnitude_tenths = key.magnitude_tenths;
    header.stored_length = static_cast<std::uint16_t>(stored);
    header.fainter_than = key.fainter_than;
    header.trailing_blanks = static_cast<std::uint8_t>(line.size() - stored);
    char bytes[sizeof header];
    std::memcpy(bytes, &header, sizeof header);
    file_->write({bytes, sizeof bytes});
    file_->write(line.substr(0, stored));
    ++lines_;
}

void EstimateSpool::hand_on(bool in_jd_order, const Wanted& wanted, const Sink& sink) {
    if (!file_) {
        return;
    }
    file_->rewind();
    std::vector<Place> places;
    std::string line;
    std::uint64_t offset = 0;
    for (std::uint64_t i = 0; i < lines_; ++i) {
        RecordHeader header;
        char bytes[sizeof header];
        read_whole(*file_, bytes, sizeof bytes);
        std::memcpy(&header, bytes, sizeof header);
        offset += sizeof header;
        line.resize(header.stored_length);
        read_whole(*file_, line.data(), line.size());
        if (wanted({header.jd, header.magnitude_tenths, header.fainter_than, false})) {
            if (in_jd_order) {
                line.append(header.trailing_blanks, ' ');
                sink(header.jd, line);
            } else {
                places.push_back(
                    {header.jd, (offset << (BLANKS_BITS + LENGTH_BITS)) |
                                    (std::uint64_t{header.trailing_blanks} << LENGTH_BITS) |
                                    header.stored_length});
            }
        }
        offset += header.stored_length;
    }
    // The places grow with the order added, so that equal dates keep it.
    std::ranges::sort(places, [](const Place& a, const Place& b) {
        return a.jd < b.jd || (a.jd == b.jd && a.place < b.place);
    });
    for (const Place& place : places) {
        line.resize(place.place & LENGTH_MASK);
        file_->read_at(place.place >> (BLANKS_BITS + LENGTH_BITS), line.data(), line.size());
        line.append((place.place >> LENGTH_BITS) & BLANKS_MASK, ' ');
        sink(place.jd, line);
    }
}

}  // namespace kq
