#pragma once

#include "domain/entities/geo_location/feature.h"
#include "presentation/widget/address/suggestion_row.h"

#include <vector>

namespace tindaro {

/// A suggested place with entrances, drawn as an expandable group of rows: the place, then
/// its entrances (the first three and a toggle when it has four or more). A pickup must be
/// an entrance, so in pickup selection the place's own row does nothing.
class AddressHaveEntranceWidget {
public:
    static constexpr int kEntrancesBeforeToggle = 3;

    /// `index` is the place's position among the suggestions; it names the rows' targets.
    AddressHaveEntranceWidget(Feature feature, int index);

    /// Appends the group's rows as they look now.
    void appendRows(std::vector<SuggestionRow>& rows, bool isPickupSelection) const;

    void toggleExpanded() { isExpanded_ = !isExpanded_; }
    void toggleShowAllEntrances() { showAllEntrances_ = !showAllEntrances_; }
    bool isExpanded() const { return isExpanded_; }
    bool showAllEntrances() const { return showAllEntrances_; }

    /// The place itself as a stop; none in pickup selection.
    std::optional<RouteStop> choosePlace(bool isPickupSelection) const;
    /// Makes entrance `entrance` the place's only selected one and gives the place as a stop
    /// carrying that selection; none for an entrance it does not have.
    std::optional<RouteStop> chooseEntrance(int entrance);

    const Feature& feature() const { return feature_; }

private:
    Feature feature_;
    int index_;
    bool isExpanded_ = true;
    bool showAllEntrances_ = false;
};

}  // namespace tindaro
