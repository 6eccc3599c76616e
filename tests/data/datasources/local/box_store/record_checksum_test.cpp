#include "data/datasources/local/box_store/record_checksum.h"

#include <gtest/gtest.h>
#include <string>

namespace tindaro {
namespace {

// The stored checksums are CRC-32 (ISO-HDLC) values: these are the standard check value and
// values of the plain byte-by-byte algorithm, which every stored record was written with.
std::uint32_t byteByByte(std::string_view bytes) {
    std::uint32_t c = 0xFFFFFFFFU;
    for (const char ch : bytes) {
        c ^= static_cast<std::uint8_t>(ch);
        for (int k = 0; k < 8; ++k) {
            c = (c & 1U) != 0 ? 0xEDB88320U ^ (c >> 1) : c >> 1;
        }
    }
    return c ^ 0xFFFFFFFFU;
}

TEST(RecordChecksumTest, IsTheCrc32RecordsWereWrittenWith) {
    EXPECT_EQ(recordChecksum(""), 0U);
    EXPECT_EQ(recordChecksum("123456789"), 0xCBF43926U);
    std::string mixed;
    for (int i = 0; i < 100003; ++i) {
        mixed.push_back(static_cast<char>((i * 131 + 7) & 0xFF));
    }
    for (const std::size_t length : {1UL, 7UL, 8UL, 31UL, 64UL, 1000UL, 100003UL}) {
        const std::string_view bytes(mixed.data(), length);
        EXPECT_EQ(recordChecksum(bytes), byteByByte(bytes)) << length;
    }
}

}  // namespace
}  // namespace tindaro
