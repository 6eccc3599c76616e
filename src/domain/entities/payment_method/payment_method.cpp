#include "domain/entities/payment_method/payment_method.h"

#include "core/extensions/string_extension.h"

namespace tindaro {

LocalizeString PaymentMethod::localizeName() const {
    return LocalizeString{nameViVn, nameEnUs};
}

LocalizeString PaymentMethod::localizeShortName() const {
    return LocalizeString{shortNameViVn, shortNameEnUs};
}

bool PaymentMethod::isCardType() const {
    return methodType == "card";
}

std::string PaymentMethod::getFormattedCardNumber() const {
    if (!extraData || !extraData->cardNumber) {
        return {};
    }
    return "***" + StringExtension::takeLast(*extraData->cardNumber);
}

std::string PaymentMethod::getDisplayName(Language language) const {
    if (isCardType()) {
        return getFormattedCardNumber();
    }
    auto shortName = localizeShortName().localize(language);
    return shortName.empty() ? localizeName().localize(language) : shortName;
}

std::string PaymentMethod::getCreateOrderMethodCode() const {
    return isCardType() ? "CARD" : code;
}

}  // namespace tindaro
