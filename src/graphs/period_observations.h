#pragma once

#include <string>
#include <vector>

#include "graphs/graph_steps.h"
#include "platform/files.h"

namespace kq {

// What Find Period reads of a star file: the header values of the graphs and the
// observations it searches, the Julian Dates and the magnitudes pairing by index.
// Fainter-than estimates are left out (their magnitude is only a limit), and so are
// lines without a Julian Date or a magnitude.
struct PeriodObservations {
    GraphHeader header;
    std::vector<double> jd;
    std::vector<double> magnitude;
    double brightest_jd = 0;  // the Julian Date of the smallest magnitude; 0 without any
};

PeriodObservations read_period_observations(FileSystem& files, const std::string& file_name);

}  // namespace kq
