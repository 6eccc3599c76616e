#include "config/language.h"

namespace tindaro {

Language Language::fromConfig(const std::optional<std::string>& value,
                              std::string_view deviceLocaleName) {
    if (value) {
        return *value == "vi" ? vi : en;
    }
    return deviceLocaleName == "en_US" || deviceLocaleName == "en" ? en : vi;
}

std::string Language::code() const {
    return value_ == vi ? "vi" : "en";
}

std::string Language::toString() const {
    return "Language." + code();
}

}  // namespace tindaro
