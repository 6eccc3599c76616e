/*
 * Turns the places service's answers and the recently used stops into rows of one flat list model,
 * and maps taps on those rows back to stops. `takeAnswer` replaces the suggestions and rebuilds a
 * parallel vector of entrance widgets, one slot per suggestion, so a target's `index` means the
 * same place in both vectors. Taps arrive as row numbers through `tap` and `tapArrow`, which look
 * the row up in the model; what belongs to the list is handled here and reported by `changed`, so
 * the screen rebuilds its rows and passes them to `showRows`. Any other target goes back to the
 * screen, which hands it to `resolve`, and a resolved stop is saved through the cubit.
 */
#include "presentation/widget/address/address_search.h"

#include "presentation/blocs/add_location/add_location_cubit.h"
#include "presentation/widget/qt_text.h"

#include <algorithm>

namespace tindaro {

AddressSearch::AddressSearch(std::shared_ptr<AddLocationCubit> cubit,
                             std::function<void(RouteStop)> onFrequentSelected, QObject* parent)
    : QObject(parent),
      cubit_(std::move(cubit)),
      frequent_(cubit_, FrequentUsedWidget::kNoLimit, std::move(onFrequentSelected)) {
    // Forwarding this lets the screen rebuild its rows when the recent stops arrive, just as when
    // entrances are opened or closed.
    connect(&frequent_, &FrequentUsedWidget::changed, this, &AddressSearch::changed);
}

AddressSearch::~AddressSearch() = default;

bool AddressSearch::hasPosition(const Feature& feature) {
    // A geometry with fewer than two coordinates counts as having no position, the same as a
    // missing geometry.
    return feature.geometry && feature.geometry->coordinates.size() >= 2;
}

void AddressSearch::showRows(std::vector<SuggestionRow> rows) {
    model_.setRows(std::move(rows));
}

void AddressSearch::startFrequentUsed() {
    frequent_.start();
}

void AddressSearch::query(const QString& text, bool byGoogle, const RouteStop& focus) {
    // The focus stop's coordinates travel with every query; the source stays unset unless
    // `byGoogle` asks for Google's places.
    QueryAutoCompleteParam param{.text = text.toStdString(), .lat = focus.lat, .lng = focus.lng};
    if (byGoogle) {
        param.source = "google";
    }
    cubit_->queryAutoComplete(std::move(param));
}

void AddressSearch::takeAnswer(const AutoComplete& answer) {
    const auto& sources = answer.sourceList;
    // True when "google" is anywhere in the source list, whatever else it lists.
    isGoogleResult_ = std::find(sources.begin(), sources.end(), "google") != sources.end();
    suggestions_ = answer.features;
    // Clearing drops the old answer's widgets and their open or closed state, so every place with
    // entrances in the new answer starts open.
    entranceWidgets_.clear();
    entranceWidgets_.reserve(suggestions_.size());
    // A null is pushed where a place has no entrances, so both vectors keep one slot per
    // suggestion.
    for (std::size_t i = 0; i < suggestions_.size(); ++i) {
        entranceWidgets_.push_back(
            suggestions_[i].haveEntrance()
                ? std::make_unique<AddressHaveEntranceWidget>(suggestions_[i], static_cast<int>(i))
                : nullptr);
    }
}

void AddressSearch::appendSuggestionRows(std::vector<SuggestionRow>& rows,
                                         bool isPickupSelection) const {
    // Targets carry the suggestion's position, not a row number: with three suggestions where only
    // the second has entrances, rows are one address, that place's group, then one address,
    // targeting 0, the group's own targets, and 2.
    for (std::size_t i = 0; i < suggestions_.size(); ++i) {
        if (entranceWidgets_[i]) {
            entranceWidgets_[i]->appendRows(rows, isPickupSelection);
            continue;
        }
        const auto& feature = suggestions_[i];
        rows.push_back(SuggestionRow::address(
            AddressType::suggest, qtText(feature.nameAddress()), qtText(feature.detailAddress()),
            {.kind = SuggestionTarget::Kind::suggestion, .index = static_cast<int>(i)}));
    }
}

void AddressSearch::appendFrequentRows(std::vector<SuggestionRow>& rows) const {
    const auto& stops = frequent_.stops();
    for (std::size_t i = 0; i < stops.size(); ++i) {
        rows.push_back(SuggestionRow::address(
            AddressType::frequent_used, qtText(stops[i].nameWithEntrance()),
            qtText(stops[i].address),
            {.kind = SuggestionTarget::Kind::frequentUsed, .index = static_cast<int>(i)}));
    }
}

AddressHaveEntranceWidget* AddressSearch::entranceWidget(int index) {
    // A target from an older answer can point past the current suggestions; it gives null here
    // instead of reaching outside the vector.
    if (index < 0 || static_cast<std::size_t>(index) >= entranceWidgets_.size()) {
        return nullptr;
    }
    return entranceWidgets_[static_cast<std::size_t>(index)].get();
}

const Feature* AddressSearch::suggestionAt(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= suggestions_.size()) {
        return nullptr;
    }
    return &suggestions_[static_cast<std::size_t>(index)];
}

std::optional<SuggestionTarget> AddressSearch::tap(int row) {
    // The row number is read against the rows last given to `showRows`; a number outside them
    // gives null and the tap is ignored.
    const auto* tapped = model_.at(row);
    // Gaps are built disabled, so tapping them gives nothing.
    if (!tapped || !tapped->enabled) {
        return std::nullopt;
    }
    const auto target = tapped->target;
    // A recent stop is handled entirely by `frequent_`, which saves it and calls the screen's
    // callback.
    if (target.kind == SuggestionTarget::Kind::frequentUsed) {
        frequent_.select(target.index);
        return std::nullopt;
    }
    // The toggle only flips the place's state; the screen sees the change through `changed` and is
    // given no target.
    if (target.kind == SuggestionTarget::Kind::entranceShowAll) {
        if (auto* widget = entranceWidget(target.index)) {
            widget->toggleShowAllEntrances();
            emit changed();
        }
        return std::nullopt;
    }
    // Everything else, such as suggestions, places with entrances, entrances and saved places, is
    // for the screen to act on.
    return target;
}

void AddressSearch::tapArrow(int row) {
    const auto* tapped = model_.at(row);
    // Only a place-with-entrances row has an arrow, so any other row ignores the tap.
    if (!tapped || tapped->target.kind != SuggestionTarget::Kind::entrancePlace) {
        return;
    }
    if (auto* widget = entranceWidget(tapped->target.index)) {
        widget->toggleExpanded();
        emit changed();
    }
}

std::optional<RouteStop> AddressSearch::resolve(const SuggestionTarget& target,
                                                bool isPickupSelection) {
    using Kind = SuggestionTarget::Kind;
    std::optional<RouteStop> stop;
    if (target.kind == Kind::suggestion) {
        const auto* feature = suggestionAt(target.index);
        if (!feature) {
            return std::nullopt;
        }
        // The place detail request's answer comes back as the cubit's state, not through this
        // call's result.
        if (!hasPosition(*feature)) {
            cubit_->getPlaceDetail(*feature);
            return std::nullopt;
        }
        stop = feature->mapToRouteStop();
    } else if (target.kind == Kind::entrancePlace || target.kind == Kind::entrance) {
        auto* widget = entranceWidget(target.index);
        if (!widget) {
            return std::nullopt;
        }
        // `chooseEntrance` also changes the widget's selected entrance; `choosePlace` gives
        // nothing in pickup selection.
        stop = target.kind == Kind::entrance ? widget->chooseEntrance(target.entrance)
                                             : widget->choosePlace(isPickupSelection);
    }
    // Targets of other kinds, such as a saved place, leave `stop` empty and give nothing, without
    // saving anything.
    if (stop) {
        cubit_->saveRouteStop(*stop);
    }
    return stop;
}

}  // namespace tindaro
