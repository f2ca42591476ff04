#include "report/import_count.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "report/aavso_data_file.h"
#include "starfile/star_file.h"
#include "starfile/star_file_views.h"
#include "text/file_field.h"
#include "text/number_reading.h"

namespace kq {
namespace {

// Julian Dates read from four or five decimals differ from their exact values by a few
// units of their last binary place; this much more than SAME_ESTIMATE_DAYS still counts.
constexpr double JD_READING_SLACK_DAYS = 1e-7;

bool same_magnitude(const HeldEstimate& key, const ObservationView& line) {
    return key.fainter_than == line.fainter_than() &&
           key.magnitude_tenths ==
               static_cast<std::int32_t>(std::lround(parse_number(line.magnitude_text()) * 10));
}

// Marks every estimate that a line of the star file already holds; the keys are sorted
// by Julian Date.
void mark_those_in_star_file(FieldReader& star_file, std::vector<HeldEstimate>& keys) {
    constexpr double WITHIN = SAME_ESTIMATE_DAYS + JD_READING_SLACK_DAYS;
    while (!star_file.at_end()) {
        const ObservationView line(star_file.next_line());
        if (!line.reaches_magnitude()) {
            continue;
        }
        const double jd = line.julian_date();
        auto key = std::ranges::lower_bound(keys, jd - WITHIN, {}, &HeldEstimate::jd);
        for (; key != keys.end() && key->jd <= jd + WITHIN; ++key) {
            if (same_magnitude(*key, line)) {
                key->in_star_file = true;
            }
        }
    }
}

}  // namespace

HeldEstimate held_estimate_of(const TakenEstimate& estimate) {
    return {estimate.jd, shown_magnitude_tenths(estimate.magnitude), estimate.fainter_than, false};
}

bool ImportSurvey::holds(const HeldEstimate& estimate) const {
    auto held = std::ranges::lower_bound(already_held, estimate.jd, {}, &HeldEstimate::jd);
    for (; held != already_held.end() && held->jd == estimate.jd; ++held) {
        if (held->magnitude_tenths == estimate.magnitude_tenths &&
            held->fainter_than == estimate.fainter_than) {
            return true;
        }
    }
    return false;
}

void ImportTally::take(std::uint64_t line_number, const LineSelection& selection) {
    ++counts_.lines_read;
    if (const auto* reason = std::get_if<LeftOutReason>(&selection)) {
        leave_out(line_number, *reason);
        return;
    }
    const TakenEstimate& estimate = std::get<TakenEstimate>(selection);
    ++counts_.estimates;
    if (estimate.yours) {
        counts_.yours_in_jd_order = counts_.yours_in_jd_order && estimate.jd >= last_yours_jd_;
        last_yours_jd_ = estimate.jd;
        ++counts_.yours;
    } else {
        counts_.others_in_jd_order = counts_.others_in_jd_order && estimate.jd >= last_others_jd_;
        last_others_jd_ = estimate.jd;
        ++counts_.others;
    }
}

void ImportTally::leave_out(std::uint64_t line_number, LeftOutReason reason) {
    if (counts_.left_out++ == 0) {
        counts_.first_left_out_line = line_number;
    }
    switch (reason) {
        case LeftOutReason::OtherStar:
            ++counts_.other_star;
            break;
        case LeftOutReason::NotVisual:
            ++counts_.not_visual;
            break;
        case LeftOutReason::Discrepant:
            ++counts_.discrepant;
            break;
        case LeftOutReason::Bad:
            if (counts_.malformed++ == 0) {
                counts_.first_malformed_line = line_number;
            }
            break;
    }
}

ImportSurvey survey_import(FileSystem& files, const std::string& data_file_name,
                           const std::string& star_file_name, std::string_view aavso_code) {
    ImportSurvey survey;
    // The stamps come before the reading, so that a write during it shows as a change.
    survey.star_file_stamp = files.file_stamp(star_file_name);
    survey.data_file_stamp = files.file_stamp(data_file_name);
    FieldReader star_file(files.open_reader(star_file_name));
    const ImportSelection selection = import_selection(HeaderView::read(star_file), aavso_code);

    AavsoDataFile data_file(files.open_reader(data_file_name));
    ImportTally tally;
    std::vector<HeldEstimate> yours;
    AavsoDataLine line;
    std::string observation_line;
    while (data_file.read(line)) {
        const LineSelection selected = select_estimate(line, selection);
        tally.take(line.line_number, selected);
        const auto* estimate = std::get_if<TakenEstimate>(&selected);
        if (estimate == nullptr) {
            continue;
        }
        format_observation_line_into(observation_of(*estimate), observation_line);
        if (estimate->yours) {
            yours.push_back(held_estimate_of(*estimate));
            survey.yours.add(yours.back(), observation_line);
        } else {
            // Others' lines are only ever placed by their date.
            survey.others.add({estimate->jd}, observation_line);
        }
    }

    std::ranges::sort(yours, {}, &HeldEstimate::jd);
    mark_those_in_star_file(star_file, yours);
    survey.counts = tally.counts();
    survey.counts.yours_in_star_file =
        static_cast<std::uint64_t>(std::ranges::count(yours, true, &HeldEstimate::in_star_file));
    std::erase_if(yours, [](const HeldEstimate& held) { return !held.in_star_file; });
    yours.shrink_to_fit();
    survey.already_held = std::move(yours);
    return survey;
}

}  // namespace kq
