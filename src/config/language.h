#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tindaro {

/// The display language: chooses the translation file and which half of a two-language
/// server text is shown.
class Language {
public:
    enum Value { vi, en };

    constexpr Language(Value value) : value_(value) {}  // NOLINT: used like the enum it wraps

    /// "vi" gives `vi`; any other text `en`. Without a value the device decides: exactly
    /// "en_US" or "en" gives `en`, every other locale `vi`.
    static Language fromConfig(const std::optional<std::string>& value,
                               std::string_view deviceLocaleName);

    constexpr Value value() const { return value_; }
    /// "vi" or "en".
    std::string code() const;
    /// "Language.vi" or "Language.en".
    std::string toString() const;

    constexpr bool operator==(const Language&) const = default;

private:
    Value value_;
};

}  // namespace tindaro
