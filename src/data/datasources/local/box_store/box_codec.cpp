#include "data/datasources/local/box_store/box_codec.h"

#include "data/datasources/local/box_store/record_format_error.h"

#include <bit>
#include <limits>
#include <stdexcept>

namespace tindaro {

namespace {

enum Tag : std::uint8_t {
    kNull = 0,
    kInteger = 1,
    kReal = 2,
    kBool = 3,
    kText = 4,
    kDateTime = 5,
    kList = 6,
    kRecord = 7,
};

class Writer {
public:
    explicit Writer(std::string& out) : out_(out) {}

    void byte(std::uint8_t b) { out_.push_back(static_cast<char>(b)); }

    void u32(std::size_t n) {
        if (n > std::numeric_limits<std::uint32_t>::max()) {
            throw std::length_error("box value too long to store");
        }
        for (int i = 0; i < 4; ++i) {
            byte(static_cast<std::uint8_t>(n >> (8 * i)));
        }
    }

    void u64(std::uint64_t n) {
        for (int i = 0; i < 8; ++i) {
            byte(static_cast<std::uint8_t>(n >> (8 * i)));
        }
    }

    void body(const BoxValue::Record& record) {
        if (record.fields.size() > std::numeric_limits<std::uint8_t>::max()) {
            throw std::length_error("a record holds at most 255 fields");
        }
        byte(static_cast<std::uint8_t>(record.fields.size()));
        int previous = -1;
        for (const auto& field : record.fields) {
            if (field.number <= previous) {
                throw std::logic_error("record fields must be in increasing field number");
            }
            previous = field.number;
            byte(field.number);
            value(field.value);
        }
    }

    void value(const BoxValue& v) {
        switch (v.kind()) {
            case BoxValue::Kind::null:
                byte(kNull);
                return;
            case BoxValue::Kind::integer:
                byte(kInteger);
                u64(static_cast<std::uint64_t>(v.integer("")));
                return;
            case BoxValue::Kind::real:
                byte(kReal);
                u64(std::bit_cast<std::uint64_t>(v.real("")));
                return;
            case BoxValue::Kind::boolean:
                byte(kBool);
                byte(v.boolean("") ? 1 : 0);
                return;
            case BoxValue::Kind::text: {
                const auto& s = v.text("");
                byte(kText);
                u32(s.size());
                out_.append(s);
                return;
            }
            case BoxValue::Kind::dateTime:
                byte(kDateTime);
                u64(static_cast<std::uint64_t>(v.dateTime("").time_since_epoch().count()));
                return;
            case BoxValue::Kind::list: {
                const auto& items = v.list("");
                byte(kList);
                u32(items.size());
                for (const auto& item : items) {
                    value(item);
                }
                return;
            }
            case BoxValue::Kind::record: {
                const auto& record = v.record("");
                byte(kRecord);
                byte(record.typeId);
                body(record);
                return;
            }
        }
    }

private:
    std::string& out_;
};

class Reader {
public:
    explicit Reader(std::string_view in) : in_(in) {}

    std::size_t remaining() const { return in_.size() - pos_; }

    std::uint8_t byte() {
        need(1);
        return static_cast<std::uint8_t>(in_[pos_++]);
    }

    std::uint32_t u32() {
        need(4);
        std::uint32_t n = 0;
        for (int i = 0; i < 4; ++i) {
            n |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(in_[pos_++])) << (8 * i);
        }
        return n;
    }

    std::uint64_t u64() {
        need(8);
        std::uint64_t n = 0;
        for (int i = 0; i < 8; ++i) {
            n |= static_cast<std::uint64_t>(static_cast<std::uint8_t>(in_[pos_++])) << (8 * i);
        }
        return n;
    }

    BoxValue::Record body(std::uint8_t typeId, int depth) {
        if (depth > BoxCodec::kMaxDepth) {
            throw RecordFormatError(RecordFormatError::Kind::unsupported,
                                    "records nested too deeply");
        }
        BoxValue::Record record{.typeId = typeId, .fields = {}};
        const auto count = byte();
        record.fields.reserve(count);
        for (int i = 0; i < count; ++i) {
            const auto number = byte();
            record.fields.push_back({number, value(depth)});
        }
        return record;
    }

    BoxValue value(int depth) {
        const auto tag = byte();
        switch (tag) {
            case kNull:
                return BoxValue(BoxValue::Null{});
            case kInteger:
                return BoxValue(static_cast<std::int64_t>(u64()));
            case kReal:
                return BoxValue(std::bit_cast<double>(u64()));
            case kBool: {
                const auto b = byte();
                if (b > 1) {
                    throw RecordFormatError(RecordFormatError::Kind::unsupported,
                                            "bool byte " + std::to_string(b));
                }
                return BoxValue(b == 1);
            }
            case kText: {
                const auto length = u32();
                need(length);
                std::string s(in_.substr(pos_, length));
                pos_ += length;
                return BoxValue(std::move(s));
            }
            case kDateTime: {
                const auto micros = static_cast<std::int64_t>(u64());
                // Stored stamps come from the system clock; one it cannot hold (about 292
                // years either side of 1970) is damage, and converting it back would
                // overflow.
                constexpr auto kLimit = std::chrono::duration_cast<std::chrono::microseconds>(
                                            std::chrono::system_clock::duration::max())
                                            .count();
                if (micros > kLimit || micros < -kLimit) {
                    throw RecordFormatError(RecordFormatError::Kind::range,
                                            "a date-time beyond the clock's range");
                }
                return BoxValue(BoxValue::DateTime(std::chrono::microseconds(micros)));
            }
            case kList: {
                const auto count = u32();
                // Every item takes at least its tag byte: a count beyond the bytes left is
                // damage, found before allocating for it.
                need(count);
                BoxValue::List items;
                items.reserve(count);
                for (std::uint32_t i = 0; i < count; ++i) {
                    items.push_back(value(depth + 1));
                }
                return BoxValue(std::move(items));
            }
            case kRecord: {
                const auto typeId = byte();
                return BoxValue(body(typeId, depth + 1));
            }
            default:
                throw RecordFormatError(RecordFormatError::Kind::unsupported,
                                        "unknown value tag " + std::to_string(tag));
        }
    }

private:
    void need(std::size_t n) const {
        if (remaining() < n) {
            throw RecordFormatError(RecordFormatError::Kind::range,
                                    "the record ends before its declared content");
        }
    }

    std::string_view in_;
    std::size_t pos_ = 0;
};

}  // namespace

std::string BoxCodec::encode(const BoxValue::Record& record) {
    std::string out;
    out.reserve(128);
    Writer writer(out);
    writer.byte(record.typeId);
    writer.body(record);
    return out;
}

BoxValue::Record BoxCodec::decode(std::string_view bytes) {
    Reader reader(bytes);
    const auto typeId = reader.byte();
    auto record = reader.body(typeId, 0);
    if (reader.remaining() != 0) {
        throw RecordFormatError(RecordFormatError::Kind::range,
                                std::to_string(reader.remaining()) + " bytes after the record");
    }
    return record;
}

}  // namespace tindaro
