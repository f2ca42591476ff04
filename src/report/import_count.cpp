#include "report/import_count.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <future>
#include <utility>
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

// The taken estimates of a stretch of the data file, their texts copied out of the
// reader, whose lines last only until its next read.
class EstimateBatch {
  public:
    static constexpr std::size_t CAPACITY = 8192;

    bool full() const { return estimates_.size() == CAPACITY; }
    void clear() {
        estimates_.clear();
        spans_.clear();
        texts_.clear();
    }
    void add(const TakenEstimate& estimate) {
        TakenEstimate& copy = estimates_.emplace_back(estimate);
        for (const auto text : TEXTS) {
            spans_.emplace_back(texts_.size(), (copy.*text).size());
            texts_.append(copy.*text);
            copy.*text = {};
        }
    }
    // The estimates, their texts looking into the batch; it takes no more until cleared.
    const std::vector<TakenEstimate>& sealed() {
        const std::string_view texts = texts_;
        auto span = spans_.begin();
        for (TakenEstimate& estimate : estimates_) {
            for (const auto text : TEXTS) {
                estimate.*text = texts.substr(span->first, span->second);
                ++span;
            }
        }
        return estimates_;
    }

  private:
    static constexpr std::array<std::string_view TakenEstimate::*, 4> TEXTS = {
        &TakenEstimate::comment_codes, &TakenEstimate::first_comparison,
        &TakenEstimate::second_comparison, &TakenEstimate::comments};

    std::vector<TakenEstimate> estimates_;
    std::vector<std::pair<std::size_t, std::size_t>> spans_;  // each text's place in texts_
    std::string texts_;
};

// The bytes of a cache line: what the mapping thread writes stays off the lines that the
// reading writes, so that neither slows the other.
constexpr std::size_t CACHE_LINE = 64;

// Maps each estimate taken to its observation line and spools it, one batch at a time
// beside the reading on a thread of its own (the reading and the mapping take about as
// long as each other): while one batch is mapped the reading fills the other. Where no
// thread can be started, the batch is mapped when it is waited for.
class SpoolingStage {
  public:
    SpoolingStage() = default;
    SpoolingStage(const SpoolingStage&) = delete;
    SpoolingStage& operator=(const SpoolingStage&) = delete;

    void add(const TakenEstimate& estimate) {
        batches_[filling_].add(estimate);
        if (batches_[filling_].full()) {
            hand_over();
        }
    }

    // Every batch mapped; the spools go to the survey, and the observer's estimates (in
    // the data file's order) are given. Raises a failure of the spool.
    std::vector<HeldEstimate> finish(ImportSurvey& survey) {
        hand_over();
        wait();
        survey.yours = std::move(mapped_.yours_lines);
        survey.others = std::move(mapped_.others_lines);
        return std::move(mapped_.yours);
    }

  private:
    void hand_over() {
        wait();
        EstimateBatch& batch = batches_[filling_];
        filling_ = 1 - filling_;
        batches_[filling_].clear();
        mapping_ = std::async(std::launch::async | std::launch::deferred,
                              [this, &batch] { map(batch.sealed()); });
    }

    void wait() {
        if (mapping_.valid()) {
            mapping_.get();
        }
    }

    void map(const std::vector<TakenEstimate>& estimates) {
        Mapped& m = mapped_;
        for (const TakenEstimate& estimate : estimates) {
            format_observation_line_into(observation_of(estimate), m.line);
            if (estimate.yours) {
                m.yours.push_back(held_estimate_of(estimate));
                m.yours_lines.add(m.yours.back(), m.line);
            } else {
                // Others' lines are only ever placed by their date.
                m.others_lines.add({estimate.jd}, m.line);
            }
        }
    }

    // What the mapping thread alone writes.
    struct alignas(CACHE_LINE) Mapped {
        std::string line;
        std::vector<HeldEstimate> yours;
        EstimateSpool yours_lines;   // each line after its key
        EstimateSpool others_lines;  // each line after its Julian Date
    } mapped_;
    alignas(CACHE_LINE) std::array<EstimateBatch, 2> batches_;
    std::size_t filling_ = 0;
    // The batch being mapped; last, so that a reading that fails waits for it (the
    // future of a thread) before the batches go.
    std::future<void> mapping_;
};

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
    SpoolingStage spooling;
    AavsoDataLine line;
    while (data_file.read(line)) {
        const LineSelection selected = select_estimate(line, selection);
        tally.take(line.line_number, selected);
        if (const auto* estimate = std::get_if<TakenEstimate>(&selected)) {
            spooling.add(*estimate);
        }
    }
    std::vector<HeldEstimate> yours = spooling.finish(survey);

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
