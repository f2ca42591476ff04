// The libFuzzer entry of one target, chosen when the executable is built.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "targets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const kq::fuzz::FuzzTarget target = kq::fuzz::fuzz_targets().at(KQ_FUZZ_TARGET);
    target(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
