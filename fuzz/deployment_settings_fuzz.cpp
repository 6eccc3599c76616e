// A deployment settings file, as an operator may have written it. Anything unusable must be
// refused when read, with a message; nothing else may happen.
#include "config/env/deployment_settings.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        static_cast<void>(tindaro::DeploymentSettings::parse(
            std::string(reinterpret_cast<const char*>(data), size)));
    } catch (const std::runtime_error&) {
    }
    return 0;
}
