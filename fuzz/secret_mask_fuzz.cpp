// Any text a server may answer goes through the secret mask before it is logged: it must
// never fail, whatever the text, and a masked text holds nothing the mask would still take
// for a secret. (Masking may turn a broken JSON text into valid JSON, which a second pass
// then writes compactly: the value is compared, not the layout.)
#include "data/datasources/remote/http/secret_mask.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto masked = tindaro::SecretMask::body(text);
    const auto asJson = nlohmann::json::parse(masked, nullptr, false);
    const bool stillSecret = asJson.is_discarded() ? tindaro::SecretMask::body(masked) != masked
                                                   : tindaro::SecretMask::json(asJson) != asJson;
    if (stillSecret) {
        std::abort();
    }
    return 0;
}
