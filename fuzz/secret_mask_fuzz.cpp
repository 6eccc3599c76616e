// Any text a server may answer goes through the secret mask before it is logged: it must
// never fail, whatever the text, and masking twice changes nothing more.
#include "data/datasources/remote/http/secret_mask.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto masked = tindaro::SecretMask::body(text);
    if (tindaro::SecretMask::body(masked) != masked) {
        std::abort();  // a masked text still held something the mask takes for a secret
    }
    return 0;
}
