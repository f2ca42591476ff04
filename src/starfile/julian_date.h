#pragma once

namespace kq {

// The steps of the month base Julian Date, each in the precision it is kept in; the
// two truncated terms are intermediate values of the one sum.
struct MonthBaseTerms {
    float shifted_year = 0;   // January and February count as months 13 and 14 ...
    float shifted_month = 0;  // ... of the year before
    float century = 0;        // A = trunc(shifted year / 100)
    float correction = 0;     // B = 2 - A + trunc(A / 4), the Gregorian correction
    double year_days = 0;     // trunc(365.25 x shifted year + 1722519)
    double month_days = 0;    // trunc(30.6 x shifted month + 30.6), 30.6 in single precision
    float month_base_jd = 0;  // JD at 0h U.T. of day 0 of the month
};

struct UtSplit {
    float hour = 0;
    float minute = 0;
};

// The terms for a year and month as typed. Any month not above 2 (1, 2, but also 0, a
// negative month or 1.5) is shifted into the year before, so that month 0 is December
// of the year before just as month 13 is January of the next. "Overflow" (a run-time
// error) when the month base does not fit a single-precision value.
MonthBaseTerms month_base_terms(float year, float month);

// The month base Julian Date in single precision: a whole number plus one half.
float month_base_jd(float year, float month);

// Hour and minute from a U.T. typed as hhmm, both truncated: 905 is 9 h 5 min.
UtSplit split_ut(float ut);

// The Julian Date of an observation: month base + day + (hour + minute / 60) / 24, in
// double precision. No range is tested: day 32 of January is 1 February, ut 2475 is
// one day and 1 h 15 min after 0h.
double observation_jd(float year, float month, float day, float ut);

}  // namespace kq
