#pragma once

#include "domain/entities/localize_string/localize_string.h"
#include "domain/entities/payment_method/payment_method_extra_data.h"

#include <optional>
#include <string>

namespace tindaro {

/// A way to pay for a ride, as the payment-method list and the host's picker name it.
struct PaymentMethod {
    std::string nameViVn{};
    std::optional<std::string> nameEnUs{};
    /// Sent to the order service and remembered as the user's last choice.
    std::string code{};
    /// The method to preselect when nothing else applies.
    bool isDefault = false;
    std::optional<std::string> descriptionViVn{};
    std::optional<std::string> descriptionEnUs{};
    std::string iconUrl{};
    /// The method can be chosen.
    bool enable = false;
    std::optional<std::string> shortNameViVn{};
    std::optional<std::string> shortNameEnUs{};
    /// Id of the concrete method, such as one linked card.
    std::optional<std::string> methodId{};
    /// "card" for a card.
    std::optional<std::string> methodType{};
    std::optional<PaymentMethodExtraData> extraData{};

    /// Derived from the name fields on every call, so they can never disagree.
    LocalizeString localizeName() const;
    LocalizeString localizeShortName() const;

    bool isCardType() const;
    /// "***" and the last four characters of the card number; "" without a card number.
    std::string getFormattedCardNumber() const;
    /// A card shows its masked number; other methods their short name in the display
    /// language, else their name.
    std::string getDisplayName(Language language) const;
    /// The value the fee and order requests carry: "CARD" for any card, else `code`.
    std::string getCreateOrderMethodCode() const;

    bool operator==(const PaymentMethod&) const = default;
};

}  // namespace tindaro
