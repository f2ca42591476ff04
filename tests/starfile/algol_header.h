#pragma once

#include "starfile/star_file.h"

namespace kq::test {

// The header of the star files of these tests: beta Persei, with the test profile's
// association and observer.
inline StarHeader algol_header() {
    StarHeader header;
    header.association = "Star Friends";
    header.designation = "0302+40";
    header.star_name = "beta Persei";
    header.star_code = "BET PER";
    header.star_type = "EA";
    header.epoch = "2445641.554";
    header.period = "2.8673043";
    header.magnitude_max = "2.1";
    header.magnitude_min = "3.4";
    header.chart = "AAVSO b";
    header.observer_name = "Ann Observer";
    return header;
}

}  // namespace kq::test
