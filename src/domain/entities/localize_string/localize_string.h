#pragma once

#include "config/language.h"

#include <optional>
#include <string>

namespace tindaro {

/// A text the server sends in Vietnamese and English.
struct LocalizeString {
    std::optional<std::string> vi;
    std::optional<std::string> en;

    /// The half of `language`: Vietnamese for `vi`, else English; "" when that half is
    /// absent (never the other language).
    std::string localize(Language language) const;

    bool operator==(const LocalizeString&) const = default;
};

}  // namespace tindaro
