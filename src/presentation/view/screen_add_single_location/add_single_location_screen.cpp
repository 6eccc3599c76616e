#include "presentation/view/screen_add_single_location/add_single_location_screen.h"

#include "core/async/start_detached.h"
#include "core/debug_text.h"
#include "core/logger.h"
#include "presentation/blocs/add_location/add_location_cubit.h"
#include "presentation/navigation/route_names.h"
#include "presentation/view/screen_pick_address/pick_address_arguments.h"
#include "presentation/widget/address/search_text.h"

#include <algorithm>

namespace tindaro {

namespace {

QString text(const std::string& value) {
    return QString::fromStdString(value);
}

}  // namespace

AddSingleLocationScreen::AddSingleLocationScreen(Navigator& navigator, Route& route,
                                                 PlatformChannelPtr platformChannel)
    : AddressSearchScreen(navigator, route, std::move(platformChannel)),
      chosenStop_(std::make_shared<RouteStop>("", 10.76947, 106.66332, "")) {}

void AddSingleLocationScreen::initState() {
    AddressSearchScreen::initState();
    // Where the rider is makes the search look nearby and offers the position itself.
    cubit().getCurrentLocation();
    startFrequentUsed();
    refreshRows();
}

void AddSingleLocationScreen::setSearching(bool searching) {
    if (searching == isSearching_) {
        return;
    }
    isSearching_ = searching;
    if (!searching) {
        startFrequentUsed();
    }
    emit searchingChanged();
}

void AddSingleLocationScreen::onTextChanged(const QString& typed) {
    if (!started()) {
        return;
    }
    searchText_ = SearchText::limited(typed);
    if (!SearchText::isQuery(searchText_)) {
        setSearching(false);
        refreshRows();
        return;
    }
    isSearchByGoogle_ = false;
    setSearching(true);
    query(searchText_, false, *chosenStop_);
    refreshRows();
}

void AddSingleLocationScreen::onState(const UIStatePtr& state) {
    if (const auto* answer = dynamic_cast<const UIDataLoadedState<AutoComplete>*>(state.get())) {
        takeAnswer(answer->data);
        refreshRows();
    } else if (const auto* located =
                   dynamic_cast<const UIDataLoadedState<RouteStopPtr>*>(state.get())) {
        if (located->data) {
            chosenStop_ = located->data;
        }
        refreshRows();
    } else if (const auto* detail =
                   dynamic_cast<const UIDataLoadedState<PlaceDetail>*>(state.get())) {
        debugText([&] { return "Location lat " + std::to_string(detail->data.lat.value_or(0)); });
        debugText([&] { return "Location lng " + std::to_string(detail->data.lng.value_or(0)); });
        finishWith(detail->data.mapToRouteStop());
    }
}

std::vector<SuggestionRow> AddSingleLocationScreen::buildRows() const {
    std::vector<SuggestionRow> rows;
    if (!isSearching_) {
        rows.push_back({.kind = SuggestionRow::Kind::header,
                        .title = qtTrId("select_a_frequent_place"),
                        .enabled = false});
        appendFrequentRows(rows);
        return rows;
    }
    if (const auto& current = cubit().currentLocation()) {
        rows.push_back(SuggestionRow::address(
            AddressType::currentLocation, qtTrId("use_current_location"), text(current->address),
            {.kind = SuggestionTarget::Kind::currentLocation}));
        rows.push_back(SuggestionRow::gapOf(9));
    }
    appendSuggestionRows(rows, false);
    if (!isGoogleResult() && !isSearchByGoogle_) {
        rows.push_back(SuggestionRow::gapOf(9));
        rows.push_back(SuggestionRow::address(
            AddressType::searchByGoogle, qtTrId("search_keyword").arg(searchText_),
            qtTrId("search_on_google"), {.kind = SuggestionTarget::Kind::searchByGoogle}));
    } else {
        rows.push_back({.kind = SuggestionRow::Kind::attribution, .enabled = false});
    }
    return rows;
}

void AddSingleLocationScreen::onTarget(const SuggestionTarget& target) {
    using Kind = SuggestionTarget::Kind;
    if (target.kind == Kind::searchByGoogle) {
        // The same search again, on Google's places: the list stays open for its answer.
        isSearchByGoogle_ = true;
        query(searchText_, true, *chosenStop_);
        refreshRows();
        return;
    }
    navigator().closeKeyboard();
    switch (target.kind) {
        case Kind::currentLocation:
            if (const auto& current = cubit().currentLocation()) {
                setSearching(false);
                finishWith(current);
            }
            return;
        case Kind::suggestion:
            if (const auto* feature = suggestionAt(target.index)) {
                setSearching(false);
                if (hasPosition(*feature)) {
                    finishWith(feature->mapToRouteStop());
                } else {
                    // The screen closes when the place's position arrives.
                    cubit().getPlaceDetail(*feature);
                    refreshRows();
                }
            }
            return;
        case Kind::entrancePlace:
        case Kind::entrance: {
            auto* widget = entranceWidget(target.index);
            if (!widget) {
                return;
            }
            auto stop = target.kind == Kind::entrance ? widget->chooseEntrance(target.entrance)
                                                      : widget->choosePlace(false);
            if (stop) {
                setSearching(false);
                finishWith(std::move(stop));
            }
            return;
        }
        default:
            return;
    }
}

void AddSingleLocationScreen::onFrequentSelected(RouteStopPtr stop) {
    // Already stored again as recently used by the list.
    if (closing_ || !stop) {
        return;
    }
    closing_ = true;
    chosenStop_ = stop;
    close(std::move(stop));
}

void AddSingleLocationScreen::finishWith(RouteStopPtr stop) {
    if (closing_ || !stop) {
        return;
    }
    closing_ = true;
    chosenStop_ = stop;
    cubit().saveRouteStop(stop);
    close(std::move(stop));
}

void AddSingleLocationScreen::onCloseTap() {
    close();
}

void AddSingleLocationScreen::onBackgroundTap() {
    navigator().closeKeyboard();
}

void AddSingleLocationScreen::onMapPickerTap() {
    navigator().closeKeyboard();
    startDetached(openMapPicker(this));
}

QCoro::Task<> AddSingleLocationScreen::openMapPicker(QPointer<AddSingleLocationScreen> self) {
    PickAddressArguments arguments{
        .isPickup = false, .latLng = MapPosition(self->chosenStop_->lat, self->chosenStop_->lng)};
    auto opened = self->navigator().pushNamed(RouteNames::kPickAddress, std::move(arguments));
    const std::any result = co_await std::move(opened);
    if (!self || !self->mounted()) {
        co_return;
    }
    if (const auto* stop = std::any_cast<RouteStopPtr>(&result); stop && *stop) {
        self->finishWith(*stop);
    }
}

}  // namespace tindaro
