#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace tindaro {

/// One value of a stored record, in the kinds the box store knows: null, integer, real, bool,
/// text, date-time, list, or a nested record carrying its type id. Records are trees of these;
/// `BoxCodec` turns them into the bytes kept on the device.
class BoxValue {
public:
    struct Null {
        bool operator==(const Null&) const = default;
    };
    using DateTime = std::chrono::sys_time<std::chrono::microseconds>;
    using List = std::vector<BoxValue>;
    struct Field;
    /// A record: its adapter's type id and its fields in increasing field number.
    struct Record {
        std::uint8_t typeId = 0;
        std::vector<Field> fields;
        bool operator==(const Record&) const;
    };
    enum class Kind { null, integer, real, boolean, text, dateTime, list, record };

    BoxValue() = default;
    // Defined below `Field`: building the variant needs `Record` complete, and so `Field`.
    BoxValue(Null);
    BoxValue(std::int64_t value);
    BoxValue(double value);
    BoxValue(bool value);
    BoxValue(std::string value);
    BoxValue(DateTime value);
    BoxValue(List value);
    BoxValue(Record value);
    // Text literals would otherwise pick the bool constructor.
    BoxValue(const char* value);

    /// Null for an absent value.
    template <typename T>
    static BoxValue orNull(const std::optional<T>& value);
    /// A clock reading, to the microsecond.
    static BoxValue fromTimePoint(std::chrono::system_clock::time_point time);

    Kind kind() const { return static_cast<Kind>(value_.index()); }
    bool isNull() const { return kind() == Kind::null; }

    /// The held value; throws `RecordFormatError` of kind type when the value is of another
    /// kind. `what` names the field for the message.
    std::int64_t integer(const char* what) const;
    double real(const char* what) const;
    /// An integer or a real, as a real.
    double number(const char* what) const;
    bool boolean(const char* what) const;
    const std::string& text(const char* what) const;
    DateTime dateTime(const char* what) const;
    const List& list(const char* what) const;
    const Record& record(const char* what) const;

    bool operator==(const BoxValue&) const;

    static const char* kindName(Kind kind);

private:
    // Index order matches `Kind`.
    std::variant<Null, std::int64_t, double, bool, std::string, DateTime, List, Record> value_;
};

/// One field of a record: its number and value.
struct BoxValue::Field {
    std::uint8_t number = 0;
    BoxValue value;
    bool operator==(const Field&) const = default;
};

inline BoxValue::BoxValue(Null) {}
inline BoxValue::BoxValue(std::int64_t value) : value_(value) {}
inline BoxValue::BoxValue(double value) : value_(value) {}
inline BoxValue::BoxValue(bool value) : value_(value) {}
inline BoxValue::BoxValue(std::string value) : value_(std::move(value)) {}
inline BoxValue::BoxValue(DateTime value) : value_(value) {}
inline BoxValue::BoxValue(List value) : value_(std::move(value)) {}
inline BoxValue::BoxValue(Record value) : value_(std::move(value)) {}
inline BoxValue::BoxValue(const char* value) : value_(std::string(value)) {}

template <typename T>
BoxValue BoxValue::orNull(const std::optional<T>& value) {
    return value ? BoxValue(*value) : BoxValue();
}

inline BoxValue BoxValue::fromTimePoint(std::chrono::system_clock::time_point time) {
    return BoxValue(std::chrono::floor<std::chrono::microseconds>(time));
}

}  // namespace tindaro
