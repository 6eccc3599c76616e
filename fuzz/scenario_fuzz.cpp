// A stand-in host scenario file, hand-edited. The reader refuses what it cannot use with
// std::runtime_error naming the key; nothing else may happen.
#include "scenario.h"

#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto document = nlohmann::json::parse(data, data + size, nullptr, false);
    if (document.is_discarded()) {
        return 0;
    }
    try {
        static_cast<void>(tindaro::host::Scenario::fromJson(document));
    } catch (const std::runtime_error&) {
    }
    return 0;
}
