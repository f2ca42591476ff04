#include "report/aavso_data_file.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

#include "platform/run_time_error.h"
#include "text/file_field.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kq {
namespace {

constexpr int END = -1;
constexpr char TAB = '\t';
constexpr char QUOTE = '"';
constexpr char DELETE = 0x7F;
constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";
// A header line's names beyond this many are no columns of the download.
constexpr std::size_t MOST_HEADER_FIELDS = 256;
// NAME, DATE, MAG, COMMENTCODE, COMP1, COMP2, CHART, NOTES.
constexpr std::size_t VISUAL_FIELDS = 8;
constexpr std::size_t npos = std::string_view::npos;

[[noreturn]] void refuse_file() {
    throw RunTimeError(NOT_AN_AAVSO_DATA_FILE);
}

bool is_line_end(char ch) {
    return ch == '\r' || ch == '\n';
}

// A byte that no text holds: a control character other than a tab and the line ends.
bool is_no_text(char ch) {
    const auto byte = static_cast<unsigned char>(ch);
    return (byte < 0x20 && ch != TAB && !is_line_end(ch)) || ch == DELETE;
}

bool is_blank(char ch) {
    return ch == ' ' || ch == TAB;
}

// The slow way, for a text that begins or ends with a blank.
std::string_view without_outer_blanks_and_tabs_slowly(std::string_view text) {
    std::size_t first = 0;
    while (first < text.size() && is_blank(text[first])) {
        ++first;
    }
    std::size_t end = text.size();
    while (end > first && is_blank(text[end - 1])) {
        --end;
    }
    return text.substr(first, end - first);
}

// Every field of every line goes through here, and most have no blank at either end.
inline std::string_view without_outer_blanks_and_tabs(std::string_view text) {
    if (text.empty() || (!is_blank(text.front()) && !is_blank(text.back()))) {
        return text;
    }
    return without_outer_blanks_and_tabs_slowly(text);
}

// The index of the first byte where a plain line stops: a line end, a byte of no text,
// or (where quotes count) a double quote; npos when there is none. 16 bytes at a time
// where the machine can.
std::size_t find_line_stop(std::string_view text, bool quoting) {
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i highest_control = _mm_set1_epi8(0x1F);
    const __m128i tab = _mm_set1_epi8(TAB);
    const __m128i del = _mm_set1_epi8(DELETE);
    const __m128i quote = quoting ? _mm_set1_epi8(QUOTE) : _mm_set1_epi8(DELETE);
    for (; i + 16 <= text.size(); i += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i));
        const __m128i control = _mm_cmpeq_epi8(_mm_min_epu8(block, highest_control), block);
        const __m128i stops =
            _mm_or_si128(_mm_andnot_si128(_mm_cmpeq_epi8(block, tab), control),
                         _mm_or_si128(_mm_cmpeq_epi8(block, del), _mm_cmpeq_epi8(block, quote)));
        if (const int mask = _mm_movemask_epi8(stops); mask != 0) {
            return i + static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(mask)));
        }
    }
#endif
    for (; i < text.size(); ++i) {
        const char ch = text[i];
        if (is_line_end(ch) || is_no_text(ch) || (quoting && ch == QUOTE)) {
            return i;
        }
    }
    return npos;
}

// A header name as compared: without blanks, in lower case ("Observer Code" is
// "observercode").
std::string header_key(std::string_view name) {
    std::string key;
    for (const char ch : name) {
        if (ch != ' ') {
            key += (ch >= 'A' && ch <= 'Z') ? static_cast<char>(ch - 'A' + 'a') : ch;
        }
    }
    return key;
}

bool equal_ignoring_case(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) {
        const auto lower = [](char ch) {
            return (ch >= 'A' && ch <= 'Z') ? static_cast<char>(ch - 'A' + 'a') : ch;
        };
        return lower(x) == lower(y);
    });
}

// The Visual File Format leaves an optional field it has no value for as "na".
std::string_view visual_optional(std::string_view field) {
    return equal_ignoring_case(field, "na") ? std::string_view() : field;
}

// The "#DELIM=" value: a character, or the word for a tab (or a comma).
char visual_delimiter(std::string_view value) {
    if (equal_ignoring_case(value, "tab")) {
        return TAB;
    }
    if (equal_ignoring_case(value, "comma")) {
        return ',';
    }
    if (value.size() != 1 || value[0] == '#' || value[0] == QUOTE) {
        refuse_file();
    }
    return value[0];
}

}  // namespace

// The lines of a delimited text, each split into its fields. A line that holds no
// double quote is looked at in the buffer where it stands; one that does (or that runs
// across the buffer's end) is gathered into a copy first, and its quoted fields
// unquoted into another.
class AavsoDataFile::Records {
  public:
    explicit Records(std::unique_ptr<FileReader> file) : source_(std::move(file)) {}

    // Passes over a byte-order mark and the blank lines at the start; the first
    // character of the text, or END.
    int first_character() {
        // Byte by byte, as a block may end inside the mark: a file that begins with a
        // piece of one is no AAVSO file whatever the rest holds.
        for (const char mark : BYTE_ORDER_MARK) {
            const std::string_view text = source_.available();
            if (text.empty() || text.front() != mark) {
                break;
            }
            source_.take(1);
        }
        for (std::string_view text = source_.available(); !text.empty();
             text = source_.available()) {
            const char ch = text.front();
            if (!is_blank(ch) && !is_line_end(ch)) {
                return static_cast<unsigned char>(ch);
            }
            take_line_end_or_blank(ch);
        }
        return END;
    }

    void set_delimiter(char delimiter) { delimiter_ = delimiter; }
    char delimiter() const { return delimiter_; }
    void set_quoting(bool quoting) { quoting_ = quoting; }

    // The next line that holds more than blanks; false at the end of the text.
    bool next_line() {
        while (take_line()) {
            if (!without_outer_blanks_and_tabs(line_).empty()) {
                return true;
            }
        }
        return false;
    }

    // The line as read (quoted fields still in their quotes).
    std::string_view line() const { return line_; }
    std::uint64_t line_number() const { return line_number_; }
    bool quote_left_open() const { return quote_left_open_; }

    // Splits the line at its delimiter into at most `most` fields, each without its
    // outer blanks; with `last_takes_rest` the last of them runs to the line's end.
    const std::vector<std::string_view>& split(std::size_t most, bool last_takes_rest) {
        fields_.clear();
        if (has_quote_) {
            split_quoted(most);
        } else {
            split_plain(most, last_takes_rest);
        }
        return fields_;
    }

  private:
    void take_line_end_or_blank(char ch) {
        if (pending_line_feed_) {
            pending_line_feed_ = false;
            if (ch == '\n') {
                source_.take(1);
                return;
            }
        }
        source_.take(1);
        if (is_line_end(ch)) {
            ++lines_ended_;
            pending_line_feed_ = ch == '\r';
        }
    }

    // A line feed just after a carriage return belongs to that line end; taken at the
    // next read, so that the view of a line is never refilled under it.
    void finish_line_end() {
        if (pending_line_feed_) {
            pending_line_feed_ = false;
            const std::string_view text = source_.available();
            if (!text.empty() && text.front() == '\n') {
                source_.take(1);
            }
        }
    }

    void gather(std::string_view piece) {
        refuse_longer_than_a_line(gathered_.size() + piece.size());
        gathered_.append(piece);
    }

    void end_line(char line_end) {
        source_.take(1);
        ++lines_ended_;
        pending_line_feed_ = line_end == '\r';
    }

    bool take_line() {
        finish_line_end();
        gathered_.clear();
        has_quote_ = false;
        quote_left_open_ = false;
        line_number_ = lines_ended_ + 1;
        bool gathering = false;
        for (;;) {
            const std::string_view text = source_.available();
            if (text.empty()) {
                line_ = gathered_;
                return gathering;  // a last line without a line end still counts
            }
            const std::size_t stop = find_line_stop(text, quoting_);
            if (stop == npos) {
                gather(text);
                source_.take(text.size());
                gathering = true;
                continue;
            }
            const char ch = text[stop];
            if (is_no_text(ch)) {
                refuse_file();
            }
            if (ch == QUOTE) {
                gather(text.substr(0, stop));
                source_.take(stop);
                take_rest_with_quotes();
                line_ = gathered_;
                return true;
            }
            if (gathering) {
                gather(text.substr(0, stop));
                line_ = gathered_;
            } else {
                line_ = text.substr(0, stop);
            }
            source_.take(stop);
            end_line(ch);
            return true;
        }
    }

    // True when the line so far ends in a delimiter and blanks, or holds only blanks:
    // a double quote there opens a quoted field. Before the delimiter is known (the
    // header line) a comma and a tab both count.
    bool at_field_start() const {
        std::size_t end = gathered_.size();
        while (end > 0 && gathered_[end - 1] == ' ') {
            --end;
        }
        if (end == 0) {
            return true;
        }
        const char before = gathered_[end - 1];
        return before == delimiter_ || (delimiter_ == 0 && (before == ',' || before == TAB));
    }

    // The rest of a line that holds a double quote, byte by byte into the copy: a line
    // end inside a quoted field is part of it (RFC 4180), a doubled quote stays in it.
    void take_rest_with_quotes() {
        has_quote_ = true;
        bool in_quotes = false;
        for (;;) {
            const std::string_view text = source_.available();
            if (text.empty()) {
                quote_left_open_ = in_quotes;
                return;
            }
            const char ch = text.front();
            if (is_no_text(ch)) {
                refuse_file();
            }
            if (is_line_end(ch) && !in_quotes) {
                end_line(ch);
                return;
            }
            if (ch == QUOTE) {
                if (in_quotes) {
                    gather(text.substr(0, 1));
                    source_.take(1);
                    const std::string_view next = source_.available();
                    if (!next.empty() && next.front() == QUOTE) {
                        gather(next.substr(0, 1));
                        source_.take(1);
                    } else {
                        in_quotes = false;
                    }
                    continue;
                }
                in_quotes = at_field_start();
            } else if (ch == '\n' && !gathered_.empty() && gathered_.back() == '\r') {
                // The line feed of a CR LF inside a quoted field: one line end.
            } else if (is_line_end(ch)) {
                ++lines_ended_;
            }
            gather(text.substr(0, 1));
            source_.take(1);
        }
    }

    // The delimiters are found 16 bytes at a time where the machine can; `most` fields
    // need `most` delimiters, one fewer when the last takes the rest of the line.
    void split_plain(std::size_t most, bool last_takes_rest) {
        if (most == 0) {
            return;
        }
        const std::size_t delimited = last_takes_rest ? most - 1 : most;
        const std::string_view line = line_;
        std::size_t start = 0;
        // Ends the field at a delimiter; true when no more fields end at one.
        const auto end_field = [&](std::size_t at) {
            fields_.push_back(without_outer_blanks_and_tabs(line.substr(start, at - start)));
            start = at + 1;
            return fields_.size() == delimited;
        };
        std::size_t i = 0;
        if (delimited > 0) {
#if defined(__SSE2__)
            const __m128i delimiter = _mm_set1_epi8(delimiter_);
            for (; i + 16 <= line.size(); i += 16) {
                const __m128i block =
                    _mm_loadu_si128(reinterpret_cast<const __m128i*>(line.data() + i));
                auto mask =
                    static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, delimiter)));
                for (; mask != 0; mask &= mask - 1) {
                    if (end_field(i + static_cast<std::size_t>(__builtin_ctz(mask)))) {
                        return finish_plain(most, start);
                    }
                }
            }
#endif
            for (; i < line.size(); ++i) {
                if (line[i] == delimiter_ && end_field(i)) {
                    return finish_plain(most, start);
                }
            }
        }
        finish_plain(most, start);
    }

    // The last field, from `start` to the line's end, unless every field is there.
    void finish_plain(std::size_t most, std::size_t start) {
        if (fields_.size() < most) {
            fields_.push_back(without_outer_blanks_and_tabs(line_.substr(start)));
        }
    }

    // RFC 4180: a field that begins with a double quote runs to the closing one, a
    // doubled quote inside it standing for one; what follows the closing quote up to the
    // delimiter is kept as it stands.
    void split_quoted(std::size_t most) {
        unquoted_.clear();
        bounds_.clear();
        std::size_t at = 0;
        while (bounds_.size() < most) {
            while (at < line_.size() && is_blank(line_[at]) && line_[at] != delimiter_) {
                ++at;
            }
            const std::size_t begin = unquoted_.size();
            if (at < line_.size() && line_[at] == QUOTE) {
                at = unquote_from(at + 1);
            }
            const std::size_t next = line_.find(delimiter_, at);
            const std::size_t end = next == npos ? line_.size() : next;
            unquoted_.append(line_.substr(at, end - at));
            std::size_t field_end = unquoted_.size();
            while (field_end > begin && is_blank(unquoted_[field_end - 1])) {
                --field_end;
            }
            bounds_.emplace_back(begin, field_end);
            if (next == npos) {
                break;
            }
            at = next + 1;
        }
        const std::string_view all = unquoted_;
        for (const auto& [begin, end] : bounds_) {
            fields_.push_back(all.substr(begin, end - begin));
        }
    }

    // Copies a quoted field's text from just after its opening quote; gives the index
    // after its closing quote (the line's end for a quote left open).
    std::size_t unquote_from(std::size_t at) {
        for (;;) {
            const std::size_t quote = line_.find(QUOTE, at);
            if (quote == npos) {
                unquoted_.append(line_.substr(at));
                return line_.size();
            }
            unquoted_.append(line_.substr(at, quote - at));
            if (quote + 1 < line_.size() && line_[quote + 1] == QUOTE) {
                unquoted_ += QUOTE;
                at = quote + 2;
                continue;
            }
            return quote + 1;
        }
    }

    TextSource source_;
    char delimiter_ = 0;  // 0 until the header line or the parameters name it
    bool quoting_ = true;
    bool pending_line_feed_ = false;
    std::uint64_t lines_ended_ = 0;
    std::uint64_t line_number_ = 0;
    std::string_view line_;
    std::string gathered_;
    bool has_quote_ = false;
    bool quote_left_open_ = false;
    std::vector<std::string_view> fields_;
    std::string unquoted_;
    std::vector<std::pair<std::size_t, std::size_t>> bounds_;
};

AavsoDataFile::AavsoDataFile(std::unique_ptr<FileReader> file)
    : records_(std::make_unique<Records>(std::move(file))) {
    const int first = records_->first_character();
    if (first == END) {
        refuse_file();
    }
    if (first == '#') {
        format_ = AavsoFileFormat::VisualFileFormat;
        // The format has no quoting: a quote in a note is a quote.
        records_->set_quoting(false);
        read_visual_parameters();
    } else {
        format_ = AavsoFileFormat::DataDownload;
        read_download_header();
    }
}

AavsoDataFile::~AavsoDataFile() = default;

char AavsoDataFile::delimiter() const {
    return records_->delimiter();
}

void AavsoDataFile::read_download_header() {
    if (!records_->next_line()) {
        refuse_file();
    }
    records_->set_delimiter(records_->line().find(TAB) != npos ? TAB : ',');
    const auto& names = records_->split(MOST_HEADER_FIELDS, false);
    const auto column = [&names](std::initializer_list<std::string_view> keys) {
        for (std::size_t i = 0; i < names.size(); ++i) {
            const std::string key = header_key(names[i]);
            if (std::ranges::find(keys, key) != keys.end()) {
                return i;
            }
        }
        return npos;
    };
    Columns& c = columns_;
    c.jd = column({"jd"});
    c.magnitude = column({"magnitude"});
    c.band = column({"band"});
    c.observer_code = column({"observercode"});
    c.star_name = column({"starname"});
    c.comment_codes = column({"commentcode(s)", "commentcodes", "commentcode"});
    c.first_comparison = column({"compstar1"});
    c.second_comparison = column({"compstar2"});
    c.comments = column({"comments"});
    c.validation_flag = column({"validationflag"});
    c.needed_fields = 0;
    for (const std::size_t needed : {c.jd, c.magnitude, c.band, c.observer_code, c.star_name}) {
        if (needed == npos) {
            refuse_file();
        }
        c.needed_fields = std::max(c.needed_fields, needed + 1);
    }
    c.read_fields = c.needed_fields;
    for (const std::size_t optional : {c.comment_codes, c.first_comparison, c.second_comparison,
                                       c.comments, c.validation_flag}) {
        if (optional != npos) {
            c.read_fields = std::max(c.read_fields, optional + 1);
        }
    }
}

void AavsoDataFile::read_visual_parameters() {
    bool visual = false;
    char delimiter = ',';
    while (records_->next_line()) {
        const std::string_view line = without_outer_blanks_and_tabs(records_->line());
        if (!line.starts_with('#')) {
            pending_ = true;
            break;
        }
        const std::size_t equals = line.find('=');
        if (equals == npos) {
            continue;  // a comment, such as the line that names the fields
        }
        const std::string_view key = without_outer_blanks_and_tabs(line.substr(1, equals - 1));
        const std::string_view value = without_outer_blanks_and_tabs(line.substr(equals + 1));
        if (equal_ignoring_case(key, "TYPE")) {
            visual = equal_ignoring_case(value, "Visual");
        } else if (equal_ignoring_case(key, "OBSCODE")) {
            observer_code_ = value;
        } else if (equal_ignoring_case(key, "DELIM")) {
            delimiter = visual_delimiter(value);
        } else if (equal_ignoring_case(key, "DATE") && !equal_ignoring_case(value, "JD")) {
            refuse_file();  // an Excel date is no Julian Date
        }
    }
    if (!visual) {
        refuse_file();
    }
    records_->set_delimiter(delimiter);
}

bool AavsoDataFile::read(AavsoDataLine& line) {
    for (;;) {
        if (pending_) {
            pending_ = false;
        } else if (!records_->next_line()) {
            return false;
        }
        line = AavsoDataLine{};
        line.format = format_;
        line.line_number = records_->line_number();
        if (format_ == AavsoFileFormat::DataDownload) {
            fill_download_line(line);
            return true;
        }
        if (!without_outer_blanks_and_tabs(records_->line()).starts_with('#')) {
            fill_visual_line(line);
            return true;
        }
    }
}

void AavsoDataFile::fill_download_line(AavsoDataLine& line) {
    const Columns& c = columns_;
    const auto& fields = records_->split(c.read_fields, false);
    const auto field = [&fields](std::size_t index) {
        return index < fields.size() ? fields[index] : std::string_view();
    };
    line.complete = fields.size() >= c.needed_fields && !records_->quote_left_open();
    line.star_name = field(c.star_name);
    line.julian_date = field(c.jd);
    line.magnitude = field(c.magnitude);
    line.band = field(c.band);
    line.observer_code = field(c.observer_code);
    line.comment_codes = field(c.comment_codes);
    line.first_comparison = field(c.first_comparison);
    line.second_comparison = field(c.second_comparison);
    line.comments = field(c.comments);
    line.validation_flag = field(c.validation_flag);
}

void AavsoDataFile::fill_visual_line(AavsoDataLine& line) {
    const auto& fields = records_->split(VISUAL_FIELDS, true);
    line.complete = fields.size() == VISUAL_FIELDS;
    if (!line.complete) {
        return;
    }
    line.star_name = fields[0];
    line.julian_date = fields[1];
    line.magnitude = fields[2];
    line.observer_code = observer_code_;
    line.comment_codes = visual_optional(fields[3]);
    line.first_comparison = visual_optional(fields[4]);
    line.second_comparison = visual_optional(fields[5]);
    line.comments = visual_optional(fields[7]);
}

}  // namespace kq
