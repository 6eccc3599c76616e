#include "utils/number_utils.h"

#include "platform_channel/platform_channel.h"

#include <unicode/ucurr.h>
#include <unicode/ustring.h>

#include <cmath>
#include <stdexcept>

namespace tindaro {

namespace {

/// The short symbol ICU gives the code in en_US ("₫" for VND, "$" for USD).
std::string currencySymbol(const std::string& code) {
    if (code.size() != 3) {
        throw std::invalid_argument("Not a currency code: " + code);
    }
    UChar isoCode[4] = {static_cast<UChar>(code[0]), static_cast<UChar>(code[1]),
                        static_cast<UChar>(code[2]), 0};
    UErrorCode status = U_ZERO_ERROR;
    UBool isChoiceFormat = false;
    int32_t length = 0;
    const UChar* symbol =
        ucurr_getName(isoCode, "en_US", UCURR_SYMBOL_NAME, &isChoiceFormat, &length, &status);
    if (U_FAILURE(status) || symbol == nullptr) {
        throw std::invalid_argument("Unknown currency code: " + code);
    }
    char utf8[64];
    int32_t written = 0;
    status = U_ZERO_ERROR;
    u_strToUTF8(utf8, sizeof(utf8), &written, symbol, length, &status);
    if (U_FAILURE(status)) {
        throw std::invalid_argument("Cannot write the symbol of " + code);
    }
    return std::string(utf8, static_cast<std::size_t>(written));
}

}  // namespace

std::string NumberUtils::formatNumber(double value) {
    if (!std::isfinite(value)) {
        throw std::invalid_argument("Not a finite number");
    }
    const double rounded = std::round(value);
    std::string digits = std::to_string(static_cast<long double>(std::abs(rounded)));
    digits = digits.substr(0, digits.find('.'));
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            grouped += ',';
        }
        grouped += digits[i];
    }
    return (rounded < 0 ? "-" : "") + grouped;
}

std::optional<std::string> NumberUtils::tryFormatCurrency(double value,
                                                          const std::string& currencyCode) {
    if (currencyCode.empty()) {
        return formatNumber(value);
    }
    try {
        return currencySymbol(currencyCode) + formatNumber(value);
    } catch (const std::invalid_argument&) {
        return std::nullopt;
    }
}

std::string NumberUtils::formatCurrency(double value, const std::string& currencyCode) {
    if (auto formatted = tryFormatCurrency(value, currencyCode)) {
        return std::move(*formatted);
    }
    return formatNumber(value) + " " + currencyCode;
}

QCoro::Task<bool> NumberUtils::validPhoneNumber(const PlatformChannel& platformChannel,
                                                std::string phone) {
    return platformChannel.validatePhoneNumber(std::move(phone));
}

}  // namespace tindaro
