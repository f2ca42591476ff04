#include "report/estimate_spool.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

#include "platform/run_time_error.h"

namespace kq {
namespace {

// What stands before each line in the spool: its key and its length, 16 bytes.
struct RecordHeader {
    double jd = 0;
    std::int32_t magnitude_tenths = 0;
    std::uint16_t line_length = 0;
    bool fainter_than = false;
    bool unused = false;
};
static_assert(sizeof(RecordHeader) == 16, "a record's header is 16 bytes");

// Where a line wanted out of order stands in the spool, as it is sorted.
struct Place {
    double jd = 0;
    std::uint64_t place = 0;  // the line's offset, then its length in LENGTH_BITS
};
static_assert(sizeof(Place) == 16, "16 bytes per estimate sorted");

constexpr unsigned LENGTH_BITS = 16;
constexpr std::uint64_t LENGTH_MASK = (std::uint64_t{1} << LENGTH_BITS) - 1;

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
    RecordHeader header;
    header.jd = key.jd;
    header.magnitude_tenths = key.magnitude_tenths;
    header.line_length = static_cast<std::uint16_t>(line.size());
    header.fainter_than = key.fainter_than;
    char bytes[sizeof header];
    std::memcpy(bytes, &header, sizeof header);
    file_->write({bytes, sizeof bytes});
    file_->write(line);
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
        line.resize(header.line_length);
        read_whole(*file_, line.data(), line.size());
        if (wanted({header.jd, header.magnitude_tenths, header.fainter_than, false})) {
            if (in_jd_order) {
                sink(header.jd, line);
            } else {
                places.push_back({header.jd, (offset << LENGTH_BITS) | header.line_length});
            }
        }
        offset += header.line_length;
    }
    // The places grow with the order added, so that equal dates keep it.
    std::ranges::sort(places, [](const Place& a, const Place& b) {
        return a.jd < b.jd || (a.jd == b.jd && a.place < b.place);
    });
    for (const Place& place : places) {
        line.resize(place.place & LENGTH_MASK);
        file_->read_at(place.place >> LENGTH_BITS, line.data(), line.size());
        sink(place.jd, line);
    }
}

}  // namespace kq
