#pragma once

#include <QCoro/QCoroTask>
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
    /// ("₫52,000"); an empty code gives just the number. Throws when the code is not a
    /// three-letter code.
    static std::string formatCurrency(double value, const std::string& currencyCode);
    /// The host's verdict on a phone number; false when the host cannot say.
    static QCoro::Task<bool> validPhoneNumber(const PlatformChannel& platformChannel,
                                              std::string phone);
};

}  // namespace tindaro
