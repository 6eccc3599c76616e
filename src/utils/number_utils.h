#pragma once

#include <QCoro/QCoroTask>
#include <optional>
#include <string>

namespace tindaro {

class PlatformChannel;

/// Money and number texts as the screens show them, whatever the display language.
class NumberUtils {
public:
    NumberUtils() = delete;

    /// "#,###" in en_US: no decimals (rounded), a comma between groups of three digits.
    static std::string formatNumber(double value);
    /// The short symbol of the currency code immediately followed by `formatNumber`
    /// ("₫52,000"); an empty code gives just the number. Never throws: a code that is not a
    /// known three-letter code (a stored "VNĐ") gives the number followed by the code
    /// ("52,000 VNĐ"), since views draw these texts and must not fail on them.
    static std::string formatCurrency(double value, const std::string& currencyCode);
    /// As `formatCurrency`, or nothing when the code is not a known three-letter code.
    static std::optional<std::string> tryFormatCurrency(double value,
                                                        const std::string& currencyCode);
    /// The host's verdict on a phone number; false when the host cannot say.
    static QCoro::Task<bool> validPhoneNumber(const PlatformChannel& platformChannel,
                                              std::string phone);
};

}  // namespace tindaro
