/*
 * Turns one suggested place that has entrances into list rows. The rows are a header for the place
 * and, when expanded, its entrances, plus a toggle to show all or hide them for a multi-entrance
 * place. Each row carries a target with this place's index and, for entrances, the entrance's
 * position. The caller passes these back to choosePlace or chooseEntrance.
 */
#include "presentation/widget/address/address_have_entrance_widget.h"

#include "presentation/widget/qt_text.h"

namespace tindaro {

AddressHaveEntranceWidget::AddressHaveEntranceWidget(Feature feature, int index)
    : feature_(std::move(feature)), index_(index) {}

void AddressHaveEntranceWidget::appendRows(std::vector<SuggestionRow>& rows,
                                           bool isPickupSelection) const {
    using Target = SuggestionTarget::Kind;
    // While choosing a pickup, the header is disabled and choosePlace returns nothing, so only an
    // entrance can be picked.
    rows.push_back({.kind = SuggestionRow::Kind::entranceHeader,
                    .type = AddressType::suggest,
                    .title = qtText(feature_.nameAddress()),
                    .subtitle = qtText(feature_.detailAddress()),
                    .enabled = !isPickupSelection,
                    .expanded = isExpanded_,
                    .target = {.kind = Target::entrancePlace, .index = index_}});
    if (!isExpanded_) {
        return;
    }
    const auto& entrances = feature_.properties.entrances;
    const bool folded = feature_.isMultiEntrance() && !showAllEntrances_;
    // Folded, only the first kEntrancesBeforeToggle entrances are listed, and the toggle counts
    // the rest: with 7 entrances and a value of 3, it offers the other 4.
    const auto shown = folded ? static_cast<std::size_t>(kEntrancesBeforeToggle) : entrances.size();
    for (std::size_t i = 0; i < shown; ++i) {
        rows.push_back(
            {.kind = SuggestionRow::Kind::entrance,
             .title = qtText(entrances[i].shortName),
             .target = {
                 .kind = Target::entrance, .index = index_, .entrance = static_cast<int>(i)}});
    }
    if (feature_.isMultiEntrance()) {
        const auto title =
            showAllEntrances_
                ? qtTrId("hide")
                : qtTrId("see_all_entrances")
                      .arg(static_cast<int>(entrances.size()) - kEntrancesBeforeToggle);
        rows.push_back({.kind = SuggestionRow::Kind::entranceToggle,
                        .title = title,
                        .expanded = showAllEntrances_,
                        .target = {.kind = Target::entranceShowAll, .index = index_}});
    }
}

std::optional<RouteStop> AddressHaveEntranceWidget::choosePlace(bool isPickupSelection) const {
    if (isPickupSelection) {
        return std::nullopt;
    }
    return feature_.mapToRouteStop();
}

std::optional<RouteStop> AddressHaveEntranceWidget::chooseEntrance(int entrance) {
    auto& entrances = feature_.properties.entrances;
    if (entrance < 0 || static_cast<std::size_t>(entrance) >= entrances.size()) {
        return std::nullopt;
    }
    // Exactly one entrance is marked selected, so the resulting stop carries it; an out-of-range
    // index leaves the flags unchanged.
    for (std::size_t i = 0; i < entrances.size(); ++i) {
        entrances[i].selected = i == static_cast<std::size_t>(entrance);
    }
    return feature_.mapToRouteStop();
}

}  // namespace tindaro
