#pragma once

#include <string>

#include "app/session.h"
#include "platform/files.h"

namespace kq {

// The times of day of the first and last observation fields of a star file, in file
// order (all 0 when the file holds no observations).
struct SeriesTimes {
    float first_hour = 0;
    float first_minute = 0;
    float last_hour = 0;
    float last_minute = 0;
};

// The time of minimum of an eclipsing binary, taken as the middle of one night's series,
// and the time axis drawn around it. Single precision throughout, times of day only.
struct MinimumTiming {
    float first_hour = 0;
    float first_minute = 0;
    float last_hour = 0;
    float last_minute = 0;
    float span_minutes = 0;    // negative for a series that crosses 0 h U.T.
    float middle_minutes = 0;  // whole minutes after 0 h U.T.
    float middle_hour = 0;
    float middle_minute = 0;
    float window_minutes = 120;   // 120, 240, 480 or 960
    float pixels_per_minute = 4;  // 4, 2, 1 or 0.5: the window is always 480 pixels wide
};

// An hour and a minute of the day as the time labels show them.
struct ClockTime {
    float hour = 0;
    float minute = 0;
};

// Opens the star file, skips its 15 header fields and returns the times of its first and
// last observation fields.
SeriesTimes scan_observation_times(FileSystem& files, const std::string& file_name);

// The middle of the series (an odd span loses its half minute) and the narrowest window
// that holds the span.
MinimumTiming time_minimum(const SeriesTimes& times);

// Where an observation at an hour and a minute falls: the middle at x = 295.
float minimum_time_x(const MinimumTiming& timing, float hour, float minute);

// A time in minutes after 0 h as an hour and a minute of the day; a time before 0 h or
// after 24 h shows as a time of the neighbouring day.
ClockTime clock_time(float minutes);

// The window's left and right edge times.
ClockTime window_left_edge(const MinimumTiming& timing);
ClockTime window_right_edge(const MinimumTiming& timing);

// The menu's EA minimum: one night's series around its middle, the time of minimum.
void draw_ea_minimum(Session& session);

}  // namespace kq
