#include "data/datasources/local/box_store/record_checksum.h"

#include <zlib.h>

namespace tindaro {

std::uint32_t recordChecksum(std::string_view bytes) {
    // zlib's CRC-32 works on several bytes per step; the values are those of the plain
    // byte-by-byte table, so every record written before still reads back.
    const auto* data = reinterpret_cast<const Bytef*>(bytes.data());
    return static_cast<std::uint32_t>(crc32_z(0UL, data, bytes.size()));
}

}  // namespace tindaro
