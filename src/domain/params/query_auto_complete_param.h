#pragma once

#include <optional>
#include <string>

namespace tindaro {

/// What an address search sends: the typed text, the source ("google" when the user asked
/// for it) and the focus point of the search. The places key is the repository's own.
struct QueryAutoCompleteParam {
    std::string text{};
    std::optional<std::string> source{};
    double lat = 0;
    double lng = 0;
};

/// What a place-detail look-up sends, all taken from the chosen suggestion.
struct GetPlaceDetailParam {
    static constexpr const char* kFields = "name,formatted_address,types,geometry";

    /// Empty when the suggestion has no place id.
    std::string placeId{};
    std::optional<std::string> sessiontoken{};
    std::string fields = kFields;
    std::optional<std::string> source{};
    std::optional<std::string> address{};
};

}  // namespace tindaro
