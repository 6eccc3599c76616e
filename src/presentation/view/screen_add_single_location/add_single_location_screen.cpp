/*
 * Runs the screen that picks one address and returns it to the screen that opened it as a
 * RouteStop. Before any text is typed it lists the recently used stops. Once the text counts as a
 * query, it shows the current location, the suggestions from the places service, and either an
 * offer to repeat the search on Google or an attribution row. A chosen stop closes the screen
 * straight away when its position is known. A suggestion without a position waits for its place
 * detail to arrive through onState, and the map picker returns a stop the same way. closing_
 * guards every path so the screen closes only once.
 */
#include "presentation/view/screen_add_single_location/add_single_location_screen.h"

#include "core/debug_text.h"
#include "presentation/navigation/arguments/pick_address_arguments.h"
#include "presentation/navigation/route_names.h"
#include "presentation/widget/address/search_text.h"
#include "presentation/widget/qt_text.h"

namespace tindaro {

AddSingleLocationScreen::AddSingleLocationScreen(Navigator& navigator, Route& route,
                                                 PlatformChannelPtr platformChannel)
    : Screen(navigator, route),
      platformChannel_(std::move(platformChannel)),
      cubit_(route.scope().get<AddLocationCubit>()),
      search_(cubit_,
              [this](RouteStop stop) {
                  // Already stored again as recently used by the list.
                  if (!closing_) {
                      closing_ = true;
                      chosenStop_ = stop;
                      close(std::move(stop));
                  }
              }),
      chosenStop_("", 10.76947, 106.66332, "") {
    // Changes inside the search, such as new recently used stops, redraw the list.
    connect(&search_, &AddressSearch::changed, this, &AddSingleLocationScreen::refreshRows);
}

void AddSingleLocationScreen::initState() {
    // The flag is set first so that the refreshRows and onTextChanged calls below are allowed to
    // run.
    started_ = true;
    // The listener is attached before the location request so that the located state is received.
    cubit_->listen(this, [this](const AddLocationCubit::State& state) { onState(state); });
    // Where the rider is makes the search look nearby and offers the position itself.
    cubit_->getCurrentLocation();
    search_.startFrequentUsed();
    refreshRows();
}

int AddSingleLocationScreen::maxTextLength() const {
    return SearchText::kMaxLength;
}

void AddSingleLocationScreen::refreshRows() {
    // Rows are only built after initState, because buildRows reads the state holder's current
    // location.
    if (started_) {
        search_.showRows(buildRows());
    }
}

void AddSingleLocationScreen::setSearching(bool searching) {
    // The signal is only emitted on a real change.
    if (searching == isSearching_) {
        return;
    }
    isSearching_ = searching;
    if (!searching) {
        // Going back to the default list asks for the recently used stops again, so that list is
        // fresh.
        search_.startFrequentUsed();
    }
    emit searchingChanged();
}

void AddSingleLocationScreen::onTextChanged(const QString& typed) {
    if (!started_) {
        return;
    }
    searchText_ = SearchText::limited(typed);
    // Text that SearchText does not accept as a query returns the screen to the recently used list
    // and sends no request.
    if (!SearchText::isQuery(searchText_)) {
        setSearching(false);
        refreshRows();
        return;
    }
    // Each new text starts again on the default source, which brings back the Google offer row.
    isSearchByGoogle_ = false;
    setSearching(true);
    search_.query(searchText_, false, chosenStop_);
    refreshRows();
}

void AddSingleLocationScreen::onState(const AddLocationCubit::State& state) {
    std::visit(
        Overloaded{
            [](const UIInitialState&) {},
            [](const UILoadingState&) {},
            [](const UIDataLoadedState<std::vector<SavePlace>>&) {},
            [](const GetLocalRouteStopsSuccess&) {},
            [](const PickupLocationIsSupport&) {},
            [](const PickupLocationNotSupport&) {},
            [this](const UIDataLoadedState<AutoComplete>& answer) {
                search_.takeAnswer(answer.data);
                refreshRows();
            },
            [this](const UIDataLoadedState<std::optional<RouteStop>>& located) {
                if (located.data) {
                    // An empty location keeps the previous stop. Either way the list is redrawn,
                    // because the current-location row depends on it.
                    chosenStop_ = *located.data;
                }
                refreshRows();
            },
            [this](const UIDataLoadedState<PlaceDetail>& detail) {
                // The text is built inside a lambda and passed to debugText; a missing coordinate
                // is written as 0.
                debugText(
                    [&] { return "Location lat " + std::to_string(detail.data.lat.value_or(0)); });
                debugText(
                    [&] { return "Location lng " + std::to_string(detail.data.lng.value_or(0)); });
                // The place detail answers a suggestion that had no position. It is stored as
                // recently used and then returned, just like a stop that was chosen directly.
                auto stop = detail.data.mapToRouteStop();
                cubit_->saveRouteStop(stop);
                finishWith(std::move(stop));
            },
        },
        state);
}

std::vector<SuggestionRow> AddSingleLocationScreen::buildRows() const {
    std::vector<SuggestionRow> rows;
    // Before a query is typed, the list is a disabled header followed by the recently used stops.
    if (!isSearching_) {
        rows.push_back({.kind = SuggestionRow::Kind::header,
                        .title = qtTrId("select_a_frequent_place"),
                        .enabled = false});
        search_.appendFrequentRows(rows);
        return rows;
    }
    if (const auto& current = cubit_->currentLocation()) {
        rows.push_back(SuggestionRow::address(
            AddressType::currentLocation, qtTrId("use_current_location"),
            qtText(current->address), {.kind = SuggestionTarget::Kind::currentLocation}));
        // The gap of 9 separates the current location from the suggestions.
        rows.push_back(SuggestionRow::gapOf(9));
    }
    search_.appendSuggestionRows(rows, false);
    // The Google offer is only shown when the answer did not come from Google and a Google search
    // has not been asked for. For example, after the rider types a query and the answer lists no
    // "google" source, the last row offers that same text on Google. After a Google search, the
    // last row is the attribution.
    if (!search_.isGoogleResult() && !isSearchByGoogle_) {
        rows.push_back(SuggestionRow::gapOf(9));
        rows.push_back(SuggestionRow::address(
            AddressType::searchByGoogle, qtTrId("search_keyword").arg(searchText_),
            qtTrId("search_on_google"), {.kind = SuggestionTarget::Kind::searchByGoogle}));
    } else {
        rows.push_back({.kind = SuggestionRow::Kind::attribution, .enabled = false});
    }
    return rows;
}

void AddSingleLocationScreen::onSuggestionTap(int row) {
    // The search handles the rows it owns itself and only returns a target for the screen to
    // decide.
    if (const auto target = search_.tap(row)) {
        onTarget(*target);
    }
}

void AddSingleLocationScreen::onSuggestionArrowTap(int row) {
    search_.tapArrow(row);
}

void AddSingleLocationScreen::onTarget(const SuggestionTarget& target) {
    using Kind = SuggestionTarget::Kind;
    // This branch returns before the keyboard is closed, so the rider can keep typing.
    if (target.kind == Kind::searchByGoogle) {
        // The same search again, on Google's places: the list stays open for its answer.
        isSearchByGoogle_ = true;
        search_.query(searchText_, true, chosenStop_);
        refreshRows();
        return;
    }
    navigator().closeKeyboard();
    switch (target.kind) {
        case Kind::currentLocation:
            if (const auto& current = cubit_->currentLocation()) {
                setSearching(false);
                // The current location is stored as recently used before it is returned.
                cubit_->saveRouteStop(*current);
                finishWith(*current);
            }
            return;
        case Kind::suggestion:
        case Kind::entrancePlace:
        case Kind::entrance:
            // resolve gives nothing when the suggestion has no position.
            if (auto stop = search_.resolve(target, false)) {
                setSearching(false);
                finishWith(std::move(*stop));
            } else if (target.kind == Kind::suggestion && search_.suggestionAt(target.index)) {
                // The screen closes when the place's position arrives.
                setSearching(false);
                refreshRows();
            }
            return;
        default:
            return;
    }
}

void AddSingleLocationScreen::finishWith(RouteStop stop) {
    // The closing_ guard means that if a place detail arrives after another choice has already
    // closed the screen, nothing happens.
    if (closing_) {
        return;
    }
    closing_ = true;
    chosenStop_ = stop;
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
    // The map starts at the last chosen stop, and isPickup is false.
    PickAddressArguments arguments{.isPickup = false,
                                   .latLng = MapPosition(chosenStop_.lat, chosenStop_.lng)};
    whenDone(navigator().pushNamed(RouteNames::kPickAddress, std::move(arguments)),
             [this](const std::any& result) {
                 if (const auto* stop = std::any_cast<RouteStop>(&result)) {
                     // A stop from the map is stored as recently used and returned.
                     cubit_->saveRouteStop(*stop);
                     finishWith(*stop);
                 }
             });
}

}  // namespace tindaro
