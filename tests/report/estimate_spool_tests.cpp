#include "report/estimate_spool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kq {
namespace {

struct Handed {
    double jd;
    std::string line;
    bool operator==(const Handed&) const = default;
};

std::vector<Handed> hand_on(EstimateSpool& spool, bool in_jd_order,
                            const EstimateSpool::Wanted& wanted) {
    std::vector<Handed> handed;
    spool.hand_on(in_jd_order, wanted, [&](double jd, std::string_view line) {
        handed.push_back({jd, std::string(line)});
    });
    return handed;
}

bool every(const HeldEstimate&) {
    return true;
}

TEST(EstimateSpool, HandsBackEveryLineWithItsBlanksAcrossTheBuffersEnds) {
    // Far more than the spool's 64 KiB buffer, the records' headers and lines running
    // across its ends; lines of every length, ending in no blank, a few, and more than
    // the 255 a record counts at once; a line of blanks alone, an empty line.
    EstimateSpool spool;
    std::vector<Handed> added;
    for (int i = 0; i < 5000; ++i) {
        std::string line =
            std::string(static_cast<std::size_t>(i % 97), 'a' + i % 26) +
            std::string(static_cast<std::size_t>(i % 7 == 0 ? 300 + i % 11 : i % 40), ' ');
        if (i % 13 == 0) {
            line.clear();
        }
        const double jd = 2460000 + i * 0.01;
        spool.add({jd, i, false, false}, line);
        added.push_back({jd, line});
    }
    EXPECT_EQ(spool.lines(), added.size());
    EXPECT_EQ(hand_on(spool, true, every), added);
    // As often as the writing runs (a failed write is tried again).
    EXPECT_EQ(hand_on(spool, true, every), added);
}

TEST(EstimateSpool, SortsLinesOutOfOrderKeepingTheOrderOfEqualDatesAndPassesOverUnwanted) {
    EstimateSpool spool;
    const struct {
        double jd;
        std::int32_t tenths;
        const char* line;
    } records[] = {{5, 1, "five"},       {2, 2, "two first  "}, {9, 3, "nine"},
                   {2, 4, "two second"}, {1, 5, "one   "},      {2, 6, "two third"}};
    for (const auto& r : records) {
        spool.add({r.jd, r.tenths, r.tenths == 3, false}, r.line);
    }
    const auto not_fainter = [](const HeldEstimate& key) { return !key.fainter_than; };
    const std::vector<Handed> sorted = {
        {1, "one   "}, {2, "two first  "}, {2, "two second"}, {2, "two third"}, {5, "five"}};
    EXPECT_EQ(hand_on(spool, false, not_fainter), sorted);
    EXPECT_EQ(hand_on(spool, false, not_fainter), sorted);
    // The keys come back as they went in.
    std::vector<std::int32_t> tenths;
    spool.hand_on(
        true,
        [&](const HeldEstimate& key) {
            tenths.push_back(key.magnitude_tenths);
            return false;
        },
        [](double, std::string_view) {});
    EXPECT_EQ(tenths, (std::vector<std::int32_t>{1, 2, 3, 4, 5, 6}));
}

TEST(EstimateSpool, MakesNoFileAndHandsOnNothingWhenEmpty) {
    EstimateSpool spool;
    EXPECT_EQ(spool.lines(), 0u);
    EXPECT_TRUE(hand_on(spool, false, every).empty());
}

}  // namespace
}  // namespace kq
