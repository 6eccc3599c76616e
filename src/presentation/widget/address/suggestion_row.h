#pragma once

#include "presentation/widget/address/search_view_type.h"

#include <QString>

namespace tindaro {

/// What a tap on a suggestion row means to its screen. `index` is the position in the list
/// the row stands for (saved places, recent stops, suggestions), `entrance` an entrance of
/// a suggestion.
struct SuggestionTarget {
    enum class Kind {
        none,
        currentLocation,
        savePlacesHeader,
        addSavePlace,
        savePlace,
        matchingSavePlace,
        frequentUsed,
        suggestion,
        searchByGoogle,
        entrancePlace,
        entrance,
        entranceShowAll,
    };
    Kind kind = Kind::none;
    int index = -1;
    int entrance = -1;

    bool operator==(const SuggestionTarget&) const = default;
};

/// One row of a suggestion area. Every kind of entry of the area (address rows, grey gaps,
/// headers, the parts of a place with entrances, the attribution) is a row of one flat list,
/// so a long answer scrolls in one list view that reuses its delegates.
struct SuggestionRow {
    enum class Kind { address, gap, header, entranceHeader, entrance, entranceToggle, attribution };

    Kind kind = Kind::address;
    /// The icon's kind, for address rows.
    AddressType type = AddressType::suggest;
    QString title{};
    QString subtitle{};
    /// A header's action text at its right ("view_all").
    QString action{};
    /// A gap's height.
    int height = 0;
    /// Whether a tap does anything.
    bool enabled = true;
    /// A place with entrances: whether it is open; a toggle: whether every entrance shows.
    bool expanded = false;
    SuggestionTarget target{};

    static SuggestionRow gapOf(int height) {
        return {.kind = Kind::gap, .height = height, .enabled = false};
    }
    static SuggestionRow address(AddressType type, QString title, QString subtitle,
                                 SuggestionTarget target) {
        return {.kind = Kind::address,
                .type = type,
                .title = std::move(title),
                .subtitle = std::move(subtitle),
                .target = target};
    }

    bool operator==(const SuggestionRow&) const = default;
};

}  // namespace tindaro
