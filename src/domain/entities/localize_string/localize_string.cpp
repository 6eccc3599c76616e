#include "domain/entities/localize_string/localize_string.h"

namespace tindaro {

std::string LocalizeString::localize(Language language) const {
    const auto& chosen = language == Language::vi ? vi : en;
    return chosen.value_or("");
}

}  // namespace tindaro
