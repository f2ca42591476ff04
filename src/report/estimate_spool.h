#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/spool_file.h"

namespace kq {

// One of the observer's estimates as an import holds it: 16 bytes, so that an import
// holds no more than that for each.
struct HeldEstimate {
    double jd = 0;
    std::int32_t magnitude_tenths = 0;
    bool fainter_than = false;
    bool in_star_file = false;

    bool operator==(const HeldEstimate&) const = default;
};
static_assert(sizeof(HeldEstimate) == 16, "16 bytes per estimate taken");

// The observation lines of one kind of an import's estimates, as the counting pass
// mapped them, each after its key, kept in an unlinked spool file (none in the folder,
// none left behind) until the writing pass hands them on, as often as it runs. No file
// is made until the first line comes.
class EstimateSpool {
  public:
    using Wanted = std::function<bool(const HeldEstimate& key)>;
    using Sink = std::function<void(double jd, std::string_view line)>;

    EstimateSpool();
    ~EstimateSpool();
    EstimateSpool(EstimateSpool&&) noexcept;
    EstimateSpool& operator=(EstimateSpool&&) noexcept;

    void add(const HeldEstimate& key, std::string_view line);
    std::uint64_t lines() const { return lines_; }

    // Hands each line whose key is wanted to the sink in Julian Date order, those of the
    // same date in the order added: as they come when they were added in that order,
    // otherwise through 16 bytes for each, sorted, and a read of its line where it stands.
    void hand_on(bool in_jd_order, const Wanted& wanted, const Sink& sink);

  private:
    std::unique_ptr<SpoolFile> file_;
    std::uint64_t lines_ = 0;
};

}  // namespace kq
