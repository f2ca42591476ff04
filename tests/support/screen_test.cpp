#include "support/screen_test.h"

namespace kq::test {

ScreenTest::ScreenTest(std::string key_script)
    : keys(std::move(key_script)), console(keys), session(console, printer, files) {
    session.profile = sample_profile();
}

ObserverProfile sample_profile() {
    ObserverProfile profile;
    profile.association = "Star Friends";
    profile.observer_name = "Ann Observer";
    profile.street = "1 Main St";
    profile.city = "Springfield";
    profile.state = "IL";
    profile.country = "USA";
    profile.zip_code = "62701";
    profile.aavso_code = "XYZ";
    profile.instruments = "10x50 binoculars";
    return profile;
}

}  // namespace kq::test
