#include "graphs/light_curve.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <exception>
#include <optional>
#include <span>

#include "app/error_screen.h"
#include "app/field.h"
#include "app/frame.h"
#include "platform/run_time_error.h"
#include "starfile/star_file.h"
#include "text/characters.h"
#include "text/file_field.h"
#include "text/number_format.h"

namespace kq {
namespace {

struct WindowClass {
    double longest_range_days;  // the class takes every range up to this one
    double span_days;
    float tick_days;
    double unit_days;
};

// The 500-day class takes every longer range as well.
constexpr WindowClass WINDOW_CLASSES[] = {
    {100, 100, 5, 10},
    {250, 250, 2.5f, 50},
    {500, 500, 1, 100},
};

// Under the plot, when an observation lies beyond the window's end.
constexpr Field NEXT_WINDOW = key_question(27, "[M] to continue", "M")
                                  .label_at_column(30)
                                  .with_escape(EscapeKey::Ignored)
                                  .in_colours(COLOUR_GREEN, CURRENT_COLOUR);

constexpr GraphFrame LIGHT_CURVE_FRAME{.left_x = 40, .right_x = 570, .top_y = 100, .bottom_y = 400};

// Other observers' estimates stand in grey (colour 7) behind the observer's own.
constexpr int COLOUR_GREY = 7;
constexpr int OTHERS_ROW = 29;
constexpr int OUTSIDE_ROW = 30;
constexpr int NOTE_COLUMN = 5;

void draw_julian_day_labels(Console& console, const TimeWindow& window) {
    console.set_color(COLOUR_GREEN);
    console.print_at(27, 4, format_plain_number(window.start_jd));
    console.print_at(27, 66, format_plain_number(window.end_jd));
}

void draw_light_curve_axes(Console& console, const TimeWindow& window,
                           const MagnitudeScale& scale) {
    draw_magnitude_ticks(console, scale, LIGHT_CURVE_MAGNITUDE_TICKS);
    // Both day series start at start_jd, on the left end of the plot area.
    const auto left = static_cast<float>(LIGHT_CURVE_LEFT_X);
    const auto right = static_cast<float>(LIGHT_CURVE_RIGHT_X);
    for_each_tick(left, window.small_tick_step_px(), right, [&](float x) {
        console.draw_line(x, 402, x, 398);
        console.draw_line(x, 98, x, 102);
    });
    for_each_tick(left, window.big_tick_step_px(), right, [&](float x) {
        console.draw_line(x, 410, x, 396);
        console.draw_line(x, 96, x, 104);
    });
}

void draw_light_curve_labels(Session& session, GraphHeader& header, const MagnitudeScale& scale,
                             const TimeWindow& window) {
    Console& console = session.console;
    draw_graph_labels(console, header, scale, session.profile.observer_name);
    draw_magnitude_caption(console, 74);
    console.print_at(6, 34, "Julian Day");
    draw_julian_day_labels(console, window);
}

// An observation's values as the light curve plots them.
struct PlotValues {
    double jd;
    float magnitude;
    bool fainter_than;
};

PlotValues plot_values(std::string_view field) {
    const ObservationView observation(field);
    return {observation.julian_date(), observation.magnitude(), observation.fainter_than()};
}

// A fainter-than estimate is drawn as a limit, every other as a point.
void plot_estimate(Console& console, double x, double y, bool fainter_than, int colour) {
    if (fainter_than) {
        plot_fainter_than(console, x, y, colour);
    } else {
        console.draw_marked_point(x, y, colour);
    }
}

// Above or below the magnitude scale: a pixel row beyond the frame's top or bottom edge.
bool outside_the_frame(double y) {
    return !(y >= LIGHT_CURVE_FRAME.top_y && y <= LIGHT_CURVE_FRAME.bottom_y);
}

bool in_window(const TimeWindow& window, double jd) {
    return jd - window.start_jd <= window.span_days;
}

// NAME.aav beside NAME.var: the star file's header, then other observers' estimates in
// Julian Date order. Read twice: once through to count them for row 29, then alongside
// the observer's own estimates, window by window, so that each window shows the grey
// estimates that fall in it, drawn before the observer's. Only the estimate that waits
// for a later window is held. A file that cannot be read stops no curve: row 29 says
// why, and the grey estimates end there (none at all when the count found the fault).
class OthersEstimates {
  public:
    OthersEstimates(FileSystem& files, const std::string& star_file_name)
        : name_(others_file_name(star_file_name)) {
        try {
            if (!files.exists(name_)) {
                return;
            }
            count_ = count_estimates(files);
            reader_.emplace(files.open_reader(name_));
            skip_star_header(*reader_);
        } catch (const RunTimeError& error) {
            give_up(error);
        }
    }

    // Row 29, when the file is there.
    void draw_caption(Console& console) const {
        if (!count_ && trouble_.empty()) {
            return;
        }
        console.set_color(COLOUR_GREY);
        console.clear_span(OTHERS_ROW, NOTE_COLUMN, TEXT_COLUMNS - 1);
        console.print_at(OTHERS_ROW, NOTE_COLUMN,
                         trouble_.empty() ? name_ + ": " + counted(*count_, "estimate") +
                                                " by other observers (grey)"
                                          : name_ + ": not read (" + trouble_ + ")");
        console.set_color(COLOUR_GREEN);
    }

    // Draws the estimates up to the window's end: those before its start (out of order,
    // or before the observer's first window) are passed over, and so are those above or
    // below the frame, which would fall over the labels under it.
    void plot_window(Console& console, const TimeWindow& window, const MagnitudeScale& scale) {
        try {
            while (next_estimate() && in_window(window, waiting_->jd)) {
                const double y = magnitude_to_y(scale, waiting_->magnitude);
                if (waiting_->jd >= window.start_jd && !outside_the_frame(y)) {
                    plot_estimate(console, window.x_of(waiting_->jd), y, waiting_->fainter_than,
                                  COLOUR_GREY);
                }
                waiting_.reset();
            }
        } catch (const RunTimeError& error) {
            give_up(error);
            draw_caption(console);
        }
    }

  private:
    // Every observation field that is not blank is an estimate. A file without the
    // rules of a star file's header is none of KQ's.
    std::size_t count_estimates(FileSystem& files) const {
        FieldReader reader(files.open_reader(name_));
        const HeaderView header = HeaderView::read(reader);
        refuse_unless_star_header(header);
        std::size_t count = 0;
        while (!reader.at_end()) {
            count += reader.next_line().empty() ? 0 : 1;
        }
        return count;
    }

    // True when an estimate waits to be drawn: the one held, or the next of the file.
    bool next_estimate() {
        while (!waiting_ && reader_ && !reader_->at_end()) {
            const std::string_view field = reader_->next_line();
            if (!field.empty()) {
                waiting_ = plot_values(field);
            }
        }
        return waiting_.has_value();
    }

    void give_up(const RunTimeError& error) {
        trouble_ = error.what();
        reader_.reset();
        waiting_.reset();
    }

    std::string name_;
    std::optional<std::size_t> count_;  // none without the file
    std::optional<FieldReader> reader_;
    std::optional<PlotValues> waiting_;  // read, beyond the window drawn last
    std::string trouble_;                // why the file was not read
};

// Row 30: how many of the window's own estimates fall above or below the frame, which
// would otherwise pass unseen (a typo such as 78.0). Blank while there are none.
class OutsideCount {
  public:
    void add(double y) { count_ += outside_the_frame(y) ? 1 : 0; }

    void show(Console& console) const {
        if (count_ > 0) {
            console.set_color(COLOUR_RED);
            console.print_at(OUTSIDE_ROW, NOTE_COLUMN,
                             counted(count_, "estimate") + " outside the frame");
            console.set_color(COLOUR_GREEN);
        }
    }

    // A new window starts counting afresh; its row is blanked when it said something.
    void start_window(Console& console) {
        if (count_ > 0) {
            console.clear_span(OUTSIDE_ROW, NOTE_COLUMN, TEXT_COLUMNS - 1);
        }
        count_ = 0;
    }

  private:
    std::size_t count_ = 0;
};

// Reads up to `batch.size()` observations; gives how many. A failure on the way is kept
// for the caller to raise once the observations before it are plotted.
std::size_t read_ahead(GraphFile& file, std::span<PlotValues> batch, std::exception_ptr& failure) {
    std::size_t count = 0;
    try {
        for (; count < batch.size() && !file.reader.at_end(); ++count) {
            batch[count] = plot_values(file.reader.next_line());
        }
    } catch (const RunTimeError&) {
        failure = std::current_exception();
    }
    return count;
}

// An observation beyond the window's end waits for "M" and moves the window on until
// the observation falls inside it; then every observation is plotted where it falls.
// Observations are read a few dozen ahead of the plotting, so that the reading of one and
// the arithmetic of another overlap; what the screen shows is the same.
// Each window shows the other observers' estimates that fall in it first, and row 30
// counts the window's own estimates outside the frame once its last one is plotted.
// Gives the Julian Date of the last observation, none without any.
std::optional<double> plot_observations(Console& console, GraphFile& file, TimeWindow& window,
                                        OthersEstimates& others) {
    constexpr std::size_t READ_AHEAD = 64;
    std::array<PlotValues, READ_AHEAD> batch;
    std::optional<double> last_jd;
    OutsideCount outside;
    others.plot_window(console, window, file.scale);
    for (;;) {
        std::exception_ptr failure;
        const std::size_t count = read_ahead(file, batch, failure);
        for (std::size_t i = 0; i < count; ++i) {
            const double jd = batch[i].jd;
            if (!in_window(window, jd) && std::isfinite(jd)) {
                outside.show(console);
                ask(console, NEXT_WINDOW);
                advance_time_window(console, window, spans_to_reach(window, jd));
                outside.start_window(console);
                others.plot_window(console, window, file.scale);
            }
            const double y = magnitude_to_y(file.scale, batch[i].magnitude);
            plot_estimate(console, window.x_of(jd), y, batch[i].fainter_than, COLOUR_LIGHT_CYAN);
            outside.add(y);
            last_jd = jd;
        }
        if (failure) {
            std::rethrow_exception(failure);
        }
        if (count < batch.size()) {
            outside.show(console);
            return last_jd;
        }
    }
}

// Whether the reading ended on the last observation that the range was taken from.
bool ends_as_scanned(const std::optional<double>& last_jd, const JulianRange& range) {
    const double read = last_jd.value_or(0);
    return std::memcmp(&read, &range.last_jd, sizeof read) == 0;
}

// The light curve's screen, once the header is read: cleared, its frame in green.
void draw_light_curve_screen(Console& console) {
    console.clear_screen();
    console.set_color(COLOUR_GREEN);
    draw_light_curve_frame(console);
}

// From the file-name prompt to the last plotted point; returns with the file closed.
// The range comes from the file's first observation and its last lines, so the file is
// read through once. Only where its text ends further up (at an end mark, or inside a
// quote left open) does reading find another last observation: the graph is then drawn
// once more, with the range that reading gave.
void plot_light_curve(Session& session) {
    const std::string file_name = ask_graph_file_name(session.console);
    GraphFile file =
        open_graph_file(session, file_name, {scan_julian_range, draw_light_curve_screen});
    for (;;) {
        TimeWindow window =
            choose_time_window(file.julian_range.first_jd, file.julian_range.last_jd);
        draw_light_curve_axes(session.console, window, file.scale);
        draw_light_curve_labels(session, file.header, file.scale, window);
        OthersEstimates others(session.files, file_name);
        others.draw_caption(session.console);
        const std::optional<double> last_jd =
            plot_observations(session.console, file, window, others);
        if (ends_as_scanned(last_jd, file.julian_range)) {
            return;
        }
        const JulianRange read{last_jd ? file.julian_range.first_jd : 0, last_jd.value_or(0)};
        file = open_graph_file(
            session, file_name,
            {[read](FileSystem&, const std::string&) { return read; }, draw_light_curve_screen});
    }
}

}  // namespace

double TimeWindow::x_of(double jd) const {
    // Computed from the double Julian Date, stored as a single like every coordinate of
    // the graphs: a position that the file's four decimals put on an exact half pixel
    // (an odd tenth of a day at 5 pixels a day) is then one, and goes to the even pixel
    // instead of to whichever side the binary form of the date happens to fall.
    return static_cast<float>(pixels_per_tick * (jd - start_jd) / tick_days + LIGHT_CURVE_LEFT_X);
}

JulianRange scan_julian_range(FileSystem& files, const std::string& file_name) {
    const FirstAndLastFields fields = first_and_last_observations(files, file_name);
    JulianRange range;
    if (fields.any) {
        range.first_jd = ObservationView(fields.first).julian_date();
        range.last_jd = ObservationView(fields.last).julian_date();
    }
    return range;
}

TimeWindow choose_time_window(double first_jd, double last_jd) {
    const double range_days = last_jd - first_jd;
    const WindowClass* chosen = &WINDOW_CLASSES[std::size(WINDOW_CLASSES) - 1];
    for (const WindowClass& window_class : WINDOW_CLASSES) {
        if (range_days <= window_class.longest_range_days) {
            chosen = &window_class;
            break;
        }
    }
    TimeWindow window;
    window.span_days = chosen->span_days;
    window.tick_days = chosen->tick_days;
    window.unit_days = chosen->unit_days;
    // The largest multiple of the unit that does not exceed the first Julian Date.
    window.start_jd = std::floor(first_jd / window.unit_days) * window.unit_days;
    if (window.start_jd > first_jd) {
        window.start_jd -= window.unit_days;
    }
    window.end_jd = window.start_jd + window.span_days;
    window.pixels_per_tick = static_cast<float>(window.tick_days * 500 / window.span_days);
    return window;
}

double spans_to_reach(const TimeWindow& window, double jd) {
    const double beyond_start = jd - window.start_jd;
    return std::max(1.0, std::ceil(beyond_start / window.span_days) - 1);
}

void advance_time_window(Console& console, TimeWindow& window, double spans) {
    window.start_jd += spans * window.span_days;
    window.end_jd = window.start_jd + window.span_days;
    // The plot area alone: the frame and every tick lie outside it.
    console.fill_rectangle(LIGHT_CURVE_LEFT_X, 105, LIGHT_CURVE_RIGHT_X, 395, COLOUR_BLACK);
    draw_julian_day_labels(console, window);
}

void draw_light_curve_frame(Console& console) {
    draw_graph_frame(console, LIGHT_CURVE_FRAME);
}

void draw_light_curve(Session& session) {
    Console& console = session.console;
    draw_title(console, "GRAPHIC JULIAN DATE / MAGNITUDE");
    retry_until_done(console, [&] { plot_light_curve(session); });
    // No prompt of its own: a "[M] to continue" of an earlier page is still on the screen.
    wait_for_m(console, EscapeKey::Ignored);
    console.set_color(COLOUR_CYAN);
}

}  // namespace kq
