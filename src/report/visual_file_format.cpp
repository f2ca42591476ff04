#include "report/visual_file_format.h"

#include <algorithm>
#include <array>

#include "text/characters.h"

namespace kq {
namespace {

constexpr char TAB = '\t';
constexpr const char* EMPTY_FIELD = "na";
// In the order they are tried.
constexpr std::string_view DELIMITERS = ",;|!";

std::array<const std::string*, 8> fields_of(const VisualObservation& observation) {
    return {&observation.name,
            &observation.date,
            &observation.magnitude,
            &observation.comment_codes,
            &observation.first_comparison,
            &observation.second_comparison,
            &observation.chart,
            &observation.notes};
}

bool any_field_holds(const std::vector<VisualObservation>& observations, char c) {
    return std::ranges::any_of(observations, [c](const VisualObservation& observation) {
        return std::ranges::any_of(fields_of(observation), [c](const std::string* field) {
            return field->find(c) != std::string::npos;
        });
    });
}

std::string field_text(const std::string& field, char delimiter) {
    if (field.empty()) {
        return EMPTY_FIELD;
    }
    std::string text = field;
    if (delimiter == TAB) {
        std::ranges::replace(text, TAB, ' ');
    }
    return text;
}

std::string delimiter_name(char delimiter) {
    return delimiter == TAB ? "tab" : std::string(1, delimiter);
}

std::string observation_line(const VisualObservation& observation, char delimiter) {
    std::string line;
    for (const std::string* field : fields_of(observation)) {
        if (!line.empty()) {
            line += delimiter;
        }
        line += field_text(*field, delimiter);
    }
    return line;
}

}  // namespace

std::string visual_star_name(std::string_view star_code, std::string_view star_name,
                             std::string_view designation) {
    for (const std::string_view text : {star_code, star_name, designation}) {
        if (const std::string_view name = without_outer_blanks(text); !name.empty()) {
            return std::string(name);
        }
    }
    return {};
}

char visual_delimiter(const std::vector<VisualObservation>& observations) {
    for (const char candidate : DELIMITERS) {
        if (!any_field_holds(observations, candidate)) {
            return candidate;
        }
    }
    return TAB;
}

std::vector<std::string> visual_file_lines(std::string_view observer_code,
                                           const std::vector<VisualObservation>& observations) {
    const char delimiter = visual_delimiter(observations);
    std::vector<std::string> lines = {
        "#TYPE=Visual",
        "#OBSCODE=" + std::string(observer_code),
        std::string("#SOFTWARE=") + VISUAL_FILE_SOFTWARE,
        "#DELIM=" + delimiter_name(delimiter),
        "#DATE=JD",
        "#OBSTYPE=Visual",
    };
    for (const auto& observation : observations) {
        lines.push_back(observation_line(observation, delimiter));
    }
    return lines;
}

}  // namespace kq
