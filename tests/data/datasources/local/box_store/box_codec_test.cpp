/*
 * Tests the box record codec, where encode turns a Record (a type id plus numbered fields) into
 * bytes and decode reads them back. Round trips cover each value kind at its edges, and fixed byte
 * layouts pin the stored format in both directions. Damaged input must raise RecordFormatError of
 * the right kind: range when bytes run out or are left over, unsupported for tags, bool bytes and
 * nesting the reader refuses. The writer also refuses field numbers that are not strictly
 * increasing, even though the reader keeps repeats.
 */
#include "data/datasources/local/box_store/box_codec.h"

#include "data/datasources/local/box_store/record_format_error.h"

#include <gtest/gtest.h>
#include <bit>
#include <cmath>
#include <limits>

namespace tindaro {
namespace {

using Record = BoxValue::Record;
using Kind = RecordFormatError::Kind;

// Values above 127 are narrowed to char and keep their low byte, so 0xfe is stored as the byte
// 0xfe whether or not char is signed.
std::string bytes(std::initializer_list<int> values) {
    std::string out;
    for (const int v : values) {
        out.push_back(static_cast<char>(v));
    }
    return out;
}

Record single(BoxValue value) {
    // Wraps one value as field 0 of a type-9 record, the shape shared by the round-trip and layout
    // cases.
    return Record{.typeId = 9, .fields = {{0, std::move(value)}}};
}

TEST(BoxCodecTest, EveryKindReadsBackAsWritten) {
    // Negative microseconds check that a time before the epoch survives the trip with its sign.
    const BoxValue::DateTime beforeEpoch{std::chrono::microseconds(-1'234'567)};
    const BoxValue::DateTime someDay{std::chrono::microseconds(1'700'000'123'456'789)};
    struct Case {
        const char* name;
        BoxValue value;
    };
    const std::vector<Case> cases{
        {"null", BoxValue()},
        {"zero", BoxValue(std::int64_t{0})},
        {"most negative integer", BoxValue(std::numeric_limits<std::int64_t>::min())},
        {"largest integer", BoxValue(std::numeric_limits<std::int64_t>::max())},
        {"real", BoxValue(10.772461)},
        {"negative zero", BoxValue(-0.0)},
        {"smallest subnormal", BoxValue(std::numeric_limits<double>::denorm_min())},
        {"infinity", BoxValue(-std::numeric_limits<double>::infinity())},
        {"true", BoxValue(true)},
        {"false", BoxValue(false)},
        {"empty text", BoxValue(std::string())},
        {"Vietnamese text", BoxValue("Nhà thờ Đức Bà, Quận 1")},
        {"text with a zero byte", BoxValue(std::string("a\0b", 3))},
        {"date-time before the epoch", BoxValue(beforeEpoch)},
        {"date-time", BoxValue(someDay)},
        {"empty list", BoxValue(BoxValue::List{})},
        {"mixed list", BoxValue(BoxValue::List{BoxValue(1.5), BoxValue(), BoxValue("x"),
                                               BoxValue(BoxValue::List{BoxValue(true)})})},
        {"nested record", BoxValue(Record{.typeId = 5,
                                          .fields = {{0, BoxValue("Cổng A")},
                                                     {3, BoxValue(true)},
                                                     {200, BoxValue(std::int64_t{-7})}}})},
    };
    for (const auto& c : cases) {
        // The trace names the failing case, since every case goes through the same two lines.
        SCOPED_TRACE(c.name);
        const auto decoded = BoxCodec::decode(BoxCodec::encode(single(c.value)));
        // Whole records are compared, so the type id and field number must come back as well as
        // the value.
        EXPECT_EQ(decoded, single(c.value));
    }
}

TEST(BoxCodecTest, RealsKeepEveryBit) {
    // Bits are compared because NaN never equals itself and -0.0 equals 0.0, so comparing doubles
    // would miss a lost sign or NaN payload.
    for (const double value : {0.1 + 0.2, -0.0, std::nan("1"), 106.69805500000001}) {
        const auto decoded = BoxCodec::decode(BoxCodec::encode(single(BoxValue(value))));
        EXPECT_EQ(std::bit_cast<std::uint64_t>(decoded.fields.at(0).value.real("")),
                  std::bit_cast<std::uint64_t>(value));
    }
}

// The stored layout is a promise to every later release: these bytes must never change.
TEST(BoxCodecTest, WritesTheFormatOneLayout) {
    struct Case {
        const char* name;
        Record record;
        std::string expected;
    };
    const std::vector<Case> cases{
        {"no fields", Record{.typeId = 3, .fields = {}}, bytes({3, 0})},
        {"null and bool", Record{.typeId = 5, .fields = {{0, BoxValue()}, {3, BoxValue(true)}}},
         bytes({5, 2, 0, 0, 3, 3, 1})},
        {"integer", single(BoxValue(std::int64_t{-2})),
         bytes({9, 1, 0, 1, 0xfe, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff})},
        {"real 1.0", single(BoxValue(1.0)), bytes({9, 1, 0, 2, 0, 0, 0, 0, 0, 0, 0xf0, 0x3f})},
        {"text", single(BoxValue("Ô")), bytes({9, 1, 0, 4, 2, 0, 0, 0, 0xc3, 0x94})},
        {"date-time", single(BoxValue(BoxValue::DateTime(std::chrono::microseconds(258)))),
         bytes({9, 1, 0, 5, 2, 1, 0, 0, 0, 0, 0, 0})},
        {"list", single(BoxValue(BoxValue::List{BoxValue(false)})),
         bytes({9, 1, 0, 6, 1, 0, 0, 0, 3, 0})},
        {"nested record", single(BoxValue(Record{.typeId = 1, .fields = {{7, BoxValue()}}})),
         bytes({9, 1, 0, 7, 1, 1, 7, 0})},
    };
    // Each layout is checked both ways: encoding must give exactly these bytes, and decoding them
    // must give back an equal record.
    for (const auto& c : cases) {
        EXPECT_EQ(BoxCodec::encode(c.record), c.expected) << c.name;
        EXPECT_EQ(BoxCodec::decode(c.expected), c.record) << c.name;
    }
}

TEST(BoxCodecTest, ReadsFieldsInAnyOrderTheLastRepeatCounting) {
    // The decoder keeps the fields in the order read and keeps a repeated number. Three fields
    // come back with number 2 both first and last, and the last of them holds false.
    const auto decoded = BoxCodec::decode(bytes({4, 3, 2, 0, 0, 3, 1, 2, 3, 0}));
    ASSERT_EQ(decoded.fields.size(), 3U);
    EXPECT_EQ(decoded.fields[0].number, 2);
    EXPECT_EQ(decoded.fields[2].number, 2);
    EXPECT_FALSE(decoded.fields[2].value.boolean(""));
}

TEST(BoxCodecTest, RefusesDamagedBytes) {
    std::string deep;
    // Repeats the same prefix kMaxDepth + 2 times, then wraps it, building the input that the case
    // below names as nesting beyond the limit.
    for (int i = 0; i <= BoxCodec::kMaxDepth + 1; ++i) {
        deep += bytes({1, 0, 7, 1});
    }
    deep = bytes({1}) + deep + bytes({0});
    struct Case {
        const char* name;
        std::string input;
        Kind kind;
    };
    const std::vector<Case> cases{
        {"empty", "", Kind::range},
        {"type id only", bytes({3}), Kind::range},
        {"fewer fields than declared", bytes({3, 2, 0, 0}), Kind::range},
        {"integer cut short", bytes({3, 1, 0, 1, 1, 2, 3}), Kind::range},
        {"text longer than the record", bytes({3, 1, 0, 4, 9, 0, 0, 0, 'a'}), Kind::range},
        {"list count beyond the bytes", bytes({3, 1, 0, 6, 0xff, 0xff, 0xff, 0xff, 0}),
         Kind::range},
        {"bytes after the record", bytes({3, 0, 0}), Kind::range},
        {"date-time beyond the clock's range", bytes({3, 1, 0, 5, 0, 0, 0, 0, 0, 0, 0, 0x7f}),
         Kind::range},
        {"date-time before the clock's range", bytes({3, 1, 0, 5, 0, 0, 0, 0, 0, 0, 0, 0x80}),
         Kind::range},
        {"unknown tag", bytes({3, 1, 0, 8}), Kind::unsupported},
        {"bool byte other than 0 or 1", bytes({3, 1, 0, 3, 2}), Kind::unsupported},
        {"nesting beyond the limit", deep, Kind::unsupported},
    };
    for (const auto& c : cases) {
        try {
            // decode must throw, so reaching ADD_FAILURE means damaged bytes were accepted. Only
            // RecordFormatError is caught, so any other exception also fails the test.
            BoxCodec::decode(c.input);
            ADD_FAILURE() << c.name << ": accepted";
        } catch (const RecordFormatError& error) {
            // what() is streamed so that a wrong kind shows the decoder's own message.
            EXPECT_EQ(error.kind(), c.kind) << c.name << ": " << error.what();
        }
    }
}

TEST(BoxCodecTest, EveryCutOfAValidRecordIsARangeError) {
    // The record mixes text, a real and a list holding a nested record, so the cuts below land
    // inside each of these kinds of value.
    const auto valid = BoxCodec::encode(Record{
        .typeId = 3,
        .fields = {{0, BoxValue("Chợ Bến Thành")},
                   {2, BoxValue(10.77)},
                   {8, BoxValue(BoxValue::List{
                           BoxValue(Record{.typeId = 5, .fields = {{3, BoxValue(false)}}})})}}});
    // Every prefix, from the empty string up to one byte short, must fail as a range error:
    // neither accepted nor reported as unsupported.
    for (std::size_t length = 0; length < valid.size(); ++length) {
        try {
            BoxCodec::decode(std::string_view(valid).substr(0, length));
            ADD_FAILURE() << "a cut at " << length << " was accepted";
        } catch (const RecordFormatError& error) {
            EXPECT_EQ(error.kind(), Kind::range) << "cut at " << length;
        }
    }
}

TEST(BoxCodecTest, WriterKeepsFieldsInIncreasingOrder) {
    // encode throws logic_error both when a field number goes down and when one repeats, although
    // decode accepts a repeat.
    EXPECT_THROW(
        BoxCodec::encode(Record{.typeId = 3, .fields = {{2, BoxValue()}, {1, BoxValue()}}}),
        std::logic_error);
    EXPECT_THROW(
        BoxCodec::encode(Record{.typeId = 3, .fields = {{2, BoxValue()}, {2, BoxValue()}}}),
        std::logic_error);
}

}  // namespace
}  // namespace tindaro
