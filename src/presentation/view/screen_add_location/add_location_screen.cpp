/*
 * Runs the route-composition screen, which holds a list of optional stops (pickup at index 0, then
 * one or two drop-offs) and the suggestion list that buildRows builds and search_ shows. View
 * input comes in through onRowAction and onSuggestionTap/onTarget, and cubit results come in
 * through onState. Each path ends in chooseStop, finish or changed, and changed republishes the
 * title, the rows and the focus. A pickup the rider picks is not written to its row; chooseStop
 * sends it to the cubit's support check, and the PickupLocationIsSupport state writes it. The list
 * does not refresh until initState sets started_, and routes opened above are awaited through
 * whenDone.
 */
#include "presentation/view/screen_add_location/add_location_screen.h"

#include "core/async/start_detached.h"
#include "platform_channel/analytics_event.h"
#include "presentation/navigation/arguments/booking_params.h"
#include "presentation/navigation/arguments/pick_address_arguments.h"
#include "presentation/navigation/route_names.h"
#include "presentation/widget/address/search_text.h"
#include "presentation/widget/loading_dialog.h"
#include "presentation/widget/qt_text.h"

#include <QVariantMap>
#include <algorithm>

namespace tindaro {

namespace {

// Pickup plus one drop-off is the fewest rows, and pickup plus two drop-offs the most, so indexes
// 1 and 2 are the only drop-off rows.
constexpr std::size_t kMinStops = 2;
constexpr std::size_t kMaxStops = 3;

/// The stops a route starts from: the given ones, at least a pickup and a drop-off, never
/// more than two drop-offs.
std::vector<std::optional<RouteStop>> startingStops(const AddLocationArguments& arguments) {
    // With no routeStops the list starts empty, and the loop below pads it to two empty rows.
    auto stops = arguments.routeStops.value_or(std::vector<std::optional<RouteStop>>{});
    // Given stops past the third are dropped; four given stops keep the first three.
    if (stops.size() > kMaxStops) {
        stops.resize(kMaxStops);
    }
    while (stops.size() < kMinStops) {
        stops.emplace_back();
    }
    return stops;
}

}  // namespace

// Serves as the search bias and the map picker's start point until a located position replaces
// fallbackLocation_ in onState.
RouteStop AddLocationScreen::defaultFallbackLocation() {
    return RouteStop("Default detail", 16.08147165981296, 108.14187589089259, "Default short");
}

// Reads the route's argument record once and delegates. A missing or wrongly typed argument yields
// a default AddLocationArguments.
AddLocationScreen::AddLocationScreen(Navigator& navigator, Route& route,
                                     PlatformChannelPtr platformChannel)
    : AddLocationScreen(navigator, route, std::move(platformChannel),
                        route.settings().argumentOr<AddLocationArguments>()) {}

// Initializers run in declaration order, and arguments_ comes before routeStopList_, which is
// built from it. cubit_ comes from the route scope, so a flow sharing that scope shares this
// cubit. search_ sends the stops it picks back through chooseStop.
AddLocationScreen::AddLocationScreen(Navigator& navigator, Route& route,
                                     PlatformChannelPtr platformChannel,
                                     AddLocationArguments arguments)
    : Screen(navigator, route),
      platformChannel_(std::move(platformChannel)),
      cubit_(route.scope().get<AddLocationCubit>()),
      search_(cubit_, [this](RouteStop stop) { chooseStop(std::move(stop)); }),
      arguments_(std::move(arguments)),
      routeStopList_(startingStops(arguments_)),
      fallbackLocation_(defaultFallbackLocation()) {
    // A requested row is clamped into range. With two rows, 5 becomes 1 and -1 becomes 0. Without
    // a request, the default 1 selects the first drop-off.
    if (arguments_.selectedIndex) {
        selectedIndex_ = std::clamp(*arguments_.selectedIndex, 0, stopCount() - 1);
    }
    // A given routeStop fills the selected row, replacing whatever startingStops put there.
    if (arguments_.routeStop) {
        routeStopList_[static_cast<std::size_t>(selectedIndex_)] = arguments_.routeStop;
    }
    connect(&search_, &AddressSearch::changed, this, &AddLocationScreen::refreshRows);
    // Publishes the first title and rows without asking for focus. refreshRows does nothing here
    // yet, because started_ is still false.
    changed(false);
}

void AddLocationScreen::initState() {
    // started_ is set first so that states from the listener and the requests below can refresh
    // the list. The final changed() asks for focus on the selected row.
    started_ = true;
    cubit_->listen(this, [this](const AddLocationCubit::State& state) { onState(state); });
    cubit_->getCurrentLocation();
    cubit_->getSavePlaces();
    search_.startFrequentUsed();
    changed();
}

// Hides a loading dialog this screen still shows, so the dialog does not outlive the route.
void AddLocationScreen::dispose() {
    if (loadingShown_) {
        LoadingDialog::hide();
        loadingShown_ = false;
    }
}

int AddLocationScreen::maxTextLength() const {
    return SearchText::kMaxLength;
}

bool AddLocationScreen::validRow(int index) const {
    return index >= 0 && index < stopCount();
}

SearchViewType AddLocationScreen::viewType(int index) const {
    // The kind depends on the row count as well as the index, so adding or removing a stop changes
    // the kind of every row.
    return SearchViewTypeHelper::forRow(index, stopCount());
}

void AddLocationScreen::changed(bool refocus) {
    // The title follows the selection: the pickup title for row 0, the destination title for any
    // drop-off.
    assign(title_, selectedIndex_ == 0 ? qtTrId("pickup_point") : qtTrId("destination"),
           &AddLocationScreen::titleChanged);
    QVariantList rows;
    for (int i = 0; i < stopCount(); ++i) {
        const auto type = viewType(i);
        const auto& stop = routeStopList_[static_cast<std::size_t>(i)];
        const auto shown = stop ? qtText(stop->nameWithEntrance()) : QString();
        const auto action = SearchViewTypeHelper::rightAction(type);
        QString rightName;
        if (action == SearchViewAction::add) {
            rightName = qtTrId("a11y_add_drop_off");
        } else if (action == SearchViewAction::remove) {
            rightName = qtTrId("a11y_remove_drop_off");
        } else if (action == SearchViewAction::swap) {
            rightName = qtTrId("a11y_swap_drop_offs");
        }
        // showLoading is true only on the pickup row, and only while its text equals
        // kLocatingText.
        rows.append(QVariantMap{
            {QStringLiteral("hint"), SearchViewTypeHelper::hintText(type)},
            {QStringLiteral("leftImage"), SearchViewTypeHelper::leftImage(type)},
            {QStringLiteral("rightImage"), SearchViewTypeHelper::rightImage(type)},
            {QStringLiteral("rightSize"), SearchViewTypeHelper::rightImageSize(type)},
            {QStringLiteral("showRight"), SearchViewTypeHelper::showsRightButton(type)},
            {QStringLiteral("rightName"), rightName},
            {QStringLiteral("text"), shown},
            {QStringLiteral("showLoading"),
             type == SearchViewType::pickup && shown == QString::fromUtf8(kLocatingText)},
            {QStringLiteral("isPickup"), type == SearchViewType::pickup}});
    }
    assign(stopRows_, std::move(rows), &AddLocationScreen::stopRowsChanged);
    // focusedRow is -1 while a route opened from here is awaited, so no row holds focus under it.
    assign(focusedRow_, isNavigating_ ? -1 : selectedIndex_,
           &AddLocationScreen::focusedRowChanged);
    refreshRows();
    // A focus request is also held back while navigating. Callers pass false when focus should
    // stay where the view has it.
    if (refocus && !isNavigating_) {
        emit focusRequested(selectedIndex_);
    }
}

void AddLocationScreen::refreshRows() {
    // The view may report its first focus before the screen has started.
    if (started_) {
        search_.showRows(buildRows());
    }
}

void AddLocationScreen::setSearching(bool searching) {
    // Computed before assign overwrites isSearching_. Only a change from true to false restarts
    // the default lists.
    const bool backToDefaults = isSearching_ && !searching;
    assign(isSearching_, searching, &AddLocationScreen::isSearchingChanged);
    if (backToDefaults) {
        // The default lists come back: the recent stops are read anew.
        search_.startFrequentUsed();
    }
}

void AddLocationScreen::onRowChanged(int index, const QString& text) {
    onRowAction(index, SearchViewAction::onChanged, text);
}

void AddLocationScreen::onRowFocused(int index, const QString& text) {
    onRowAction(index, SearchViewAction::focus, text);
}

void AddLocationScreen::onRowCleared(int index) {
    onRowAction(index, SearchViewAction::clearText, {});
}

void AddLocationScreen::onRowRightTapped(int index) {
    // Rows whose kind shows no right button ignore the tap, so add, remove and swap cannot come
    // from them.
    if (!validRow(index) || !SearchViewTypeHelper::showsRightButton(viewType(index))) {
        return;
    }
    onRowAction(index, SearchViewTypeHelper::rightAction(viewType(index)), {});
}

void AddLocationScreen::onRowAction(int index, SearchViewAction action, const QString& text) {
    // The view's first focus may come before the screen started; it selects what is selected.
    if (!started_ || !validRow(index)) {
        return;
    }
    const auto row = static_cast<std::size_t>(index);
    // searchText_ is replaced on every action, including the actions that pass no text.
    searchText_ = SearchText::limited(text);
    switch (action) {
        case SearchViewAction::onChanged:
            // Text that SearchText counts as a query starts a search, with matching saved places
            // refreshed first. Any other text returns to the default lists.
            if (SearchText::isQuery(searchText_)) {
                setSearching(true);
                updateMatchingSavePlaces(searchText_);
                // Passing false asks for a plain suggestion query. onTarget's searchByGoogle case
                // passes true instead.
                search_.query(searchText_, false, fallbackLocation_);
            } else {
                setSearching(false);
            }
            changed(false);
            return;
        case SearchViewAction::clearText:
            setSearching(false);
            // Clearing empties the row's stop as well as its text.
            routeStopList_[row].reset();
            changed(false);
            return;
        case SearchViewAction::add:
            // Add works only from a drop-off row and only while there are fewer than three stops.
            // The new empty row goes at the end.
            if (viewType(index) != SearchViewType::dropOff || routeStopList_.size() >= kMaxStops) {
                return;
            }
            routeStopList_.emplace_back();
            emit stopCountChanged();
            changed();
            return;
        case SearchViewAction::remove:
            // Remove works only with three stops and always removes the middle one: the last stop
            // moves into index 1, which takes the selection. For example, [A,B,C] becomes [A,C].
            if (routeStopList_.size() != kMaxStops) {
                return;
            }
            navigator().closeKeyboard();
            routeStopList_[1] = routeStopList_[2];
            routeStopList_.pop_back();
            selectedIndex_ = 1;
            emit stopCountChanged();
            changed();
            return;
        case SearchViewAction::swap:
            if (routeStopList_.size() != kMaxStops) {
                return;
            }
            // The two drop-offs trade places and the selection follows its stop: 3 - 1 = 2 and 3 -
            // 2 = 1. A selected pickup stays at 0.
            std::swap(routeStopList_[1], routeStopList_[2]);
            if (selectedIndex_ == 1 || selectedIndex_ == 2) {
                selectedIndex_ = 3 - selectedIndex_;
            }
            changed();
            return;
        case SearchViewAction::focus:
            // Moving to another row, or focusing with no text, ends the search and the
            // searchByGoogle mode. Refocusing the same row with text keeps the results.
            if (index != selectedIndex_ || searchText_.isEmpty()) {
                setSearching(false);
                isSearchByGoogle_ = false;
            }
            selectedIndex_ = index;
            changed(false);
            return;
    }
}

void AddLocationScreen::updateMatchingSavePlaces(const QString& text) {
    // Case-insensitive substring match on address or name. The list is rebuilt from savePlaces_ on
    // each call.
    const auto needle = text.toLower();
    matchingSavePlaces_.clear();
    for (const auto& place : savePlaces_) {
        if (qtText(place.address).toLower().contains(needle) ||
            qtText(place.name).toLower().contains(needle)) {
            matchingSavePlaces_.push_back(place);
        }
    }
}

void AddLocationScreen::onState(const AddLocationCubit::State& state) {
    std::visit(
        Overloaded{
            [](const UIInitialState&) {},
            [this](const UIDataLoadedState<std::vector<SavePlace>>& places) {
                savePlaces_ = places.data;
                refreshRows();
            },
            [this](const UIDataLoadedState<AutoComplete>& answer) {
                search_.takeAnswer(answer.data);
                refreshRows();
            },
            [this](const UIDataLoadedState<std::optional<RouteStop>>& located) {
                // An empty location result changes nothing.
                if (!located.data) {
                    return;
                }
                const auto& stops = routeStopList_;
                AnalyticsEvent::locationCurrentStop(stops[0] ? &*stops[0] : nullptr,
                                                    stops[1] ? &*stops[1] : nullptr)
                    .track(*platformChannel_);
                // The located position always becomes the fallback. It fills the pickup at once
                // only when the opener chose no row, and then gets the same support check as a
                // chosen pickup.
                fallbackLocation_ = *located.data;
                if (!arguments_.selectedIndex) {
                    routeStopList_[0] = located.data;
                    cubit_->checkLocationNotSupport(*located.data);
                }
                changed(false);
            },
            [this](const UIDataLoadedState<PlaceDetail>& detail) {
                // The place detail is saved through the cubit and then chosen like any other stop.
                auto stop = detail.data.mapToRouteStop();
                cubit_->saveRouteStop(stop);
                chooseStop(std::move(stop));
            },
            [](const GetLocalRouteStopsSuccess&) {
                // The recent stops' own widget takes these.
            },
            [this](const PickupLocationIsSupport& supported) {
                // Only now is the pickup written. The selection then moves to an empty row, and
                // finish either completes the route or refocuses.
                routeStopList_[0] = supported.routeStop;
                selectLastEmptyRow();
                finish();
            },
            [this](const PickupLocationNotSupport&) { showNotSupported(); },
            [this](const UILoadingState& loading) {
                // loadingShown_ keeps show and hide paired. Repeated loading states never show a
                // second dialog or hide one that is not up.
                if (loading.isLoading && !loadingShown_) {
                    LoadingDialog::show(navigator());
                    loadingShown_ = true;
                } else if (!loading.isLoading && loadingShown_) {
                    LoadingDialog::hide();
                    loadingShown_ = false;
                }
            },
        },
        state);
}

void AddLocationScreen::selectLastEmptyRow() {
    // With no empty row the selection stays put. For example, [A, empty, empty] selects 2.
    for (int i = 0; i < stopCount(); ++i) {
        if (!routeStopList_[static_cast<std::size_t>(i)]) {
            selectedIndex_ = i;
        }
    }
}

void AddLocationScreen::chooseStop(std::optional<RouteStop> stop) {
    // A missing stop, such as an unknown current location, is ignored.
    if (!stop) {
        return;
    }
    if (selectedIndex_ == 0) {
        // A pickup is written only once services are known to be offered there.
        AnalyticsEvent::locationPickupChanged(*stop).track(*platformChannel_);
        cubit_->checkLocationNotSupport(std::move(*stop));
        changed(false);
        return;
    }
    // A drop-off is written straight into the selected row.
    routeStopList_[static_cast<std::size_t>(selectedIndex_)] = std::move(stop);
    selectLastEmptyRow();
    finish();
}

void AddLocationScreen::finish() {
    navigator().closeKeyboard();
    // The route is complete only when every row holds a stop. Otherwise changed() moves the focus
    // to the selected row.
    const bool complete =
        std::all_of(routeStopList_.begin(), routeStopList_.end(),
                    [](const std::optional<RouteStop>& stop) { return stop.has_value(); });
    if (!complete) {
        // The next row to fill takes the keyboard.
        changed();
        return;
    }
    // Every optional holds a value at this point, so each one is unwrapped.
    std::vector<RouteStop> route;
    for (const auto& stop : routeStopList_) {
        route.push_back(*stop);
    }
    // When the opener asked for a result, the stops go back through close as
    // std::vector<RouteStop>. Otherwise the confirmation route opens, and isNavigating_ keeps
    // focus off the rows meanwhile.
    if (arguments_.needReturnResult) {
        changed(false);
        close(std::move(route));
        return;
    }
    isNavigating_ = true;
    changed(false);
    openConfirmDestination(std::move(route));
}

void AddLocationScreen::onSuggestionTap(int row) {
    if (const auto target = search_.tap(row)) {
        onTarget(*target);
    }
}

void AddLocationScreen::onSuggestionArrowTap(int row) {
    search_.tapArrow(row);
}

void AddLocationScreen::onTarget(const SuggestionTarget& target) {
    using Kind = SuggestionTarget::Kind;
    // Indexes come from rows built earlier, and an index outside the given list is ignored.
    const auto chooseSaved = [this](const std::vector<SavePlace>& places, int index) {
        if (index < 0 || static_cast<std::size_t>(index) >= places.size()) {
            return;
        }
        auto stop = places[static_cast<std::size_t>(index)].mapToRouteStop();
        setSearching(false);
        chooseStop(std::move(stop));
    };
    switch (target.kind) {
        case Kind::currentLocation:
            chooseStop(cubit_->currentLocation());
            return;
        case Kind::savePlacesHeader:
            navigator().closeKeyboard();
            openSavePlaceList();
            return;
        case Kind::addSavePlace:
            navigator().closeKeyboard();
            openAddSavePlace();
            return;
        case Kind::savePlace:
            chooseSaved(savePlaces_, target.index);
            return;
        case Kind::matchingSavePlace:
            chooseSaved(matchingSavePlaces_, target.index);
            return;
        case Kind::suggestion:
        case Kind::entrancePlace:
        case Kind::entrance:
            // The second argument tells resolve whether the pickup row is selected. A target that
            // resolves to a stop is chosen now. A suggestion that does not resolve leaves search
            // mode and waits for the PlaceDetail state.
            if (auto stop = search_.resolve(target, selectedIndex_ == 0)) {
                setSearching(false);
                chooseStop(std::move(stop));
            } else if (target.kind == Kind::suggestion && search_.suggestionAt(target.index)) {
                // Its position comes with the place's detail.
                setSearching(false);
                changed(false);
            }
            return;
        case Kind::searchByGoogle:
            // Runs the same query again in the searchByGoogle mode, so buildRows shows an
            // attribution row instead of the offer row.
            isSearchByGoogle_ = true;
            setSearching(true);
            updateMatchingSavePlaces(searchText_);
            search_.query(searchText_, true, fallbackLocation_);
            changed(false);
            return;
        case Kind::none:
        // These kinds need nothing from the screen.
        case Kind::frequentUsed:
        case Kind::entranceShowAll:
            return;
    }
}

std::vector<SuggestionRow> AddLocationScreen::buildRows() const {
    using Target = SuggestionTarget::Kind;
    std::vector<SuggestionRow> rows;
    // While searching, matching saved places come first, then the search's suggestions. Last comes
    // the offer to search by Google, or an attribution row once such results are on the list or
    // that mode is on.
    if (isSearching_) {
        for (std::size_t i = 0; i < matchingSavePlaces_.size(); ++i) {
            const auto& place = matchingSavePlaces_[i];
            rows.push_back(SuggestionRow::address(
                AddressType::save_place, qtText(place.name), qtText(place.address),
                {.kind = Target::matchingSavePlace, .index = static_cast<int>(i)}));
        }
        search_.appendSuggestionRows(rows, selectedIndex_ == 0);
        if (!search_.isGoogleResult() && !isSearchByGoogle_) {
            rows.push_back(SuggestionRow::gapOf(9));
            rows.push_back(SuggestionRow::address(
                AddressType::searchByGoogle, qtTrId("search_keyword").arg(searchText_),
                qtTrId("search_on_google"), {.kind = Target::searchByGoogle}));
        } else {
            rows.push_back({.kind = SuggestionRow::Kind::attribution, .enabled = false});
        }
        return rows;
    }
    const auto& current = cubit_->currentLocation();
    const auto& selected = routeStopList_[static_cast<std::size_t>(selectedIndex_)];
    // The current-location row appears only when a position is known and its address differs from
    // the selected stop's.
    if (current && (!selected || current->address != selected->address)) {
        rows.push_back(
            SuggestionRow::address(AddressType::currentLocation, qtTrId("use_current_location"),
                                   qtText(current->address), {.kind = Target::currentLocation}));
        rows.push_back(SuggestionRow::gapOf(9));
    }
    rows.push_back({.kind = SuggestionRow::Kind::header,
                    .title = qtTrId("saved_places"),
                    .action = qtTrId("view_all"),
                    .target = {.kind = Target::savePlacesHeader}});
    // With no saved places, an add-new row appears. Otherwise at most kSavePlacesBeforeSearch are
    // listed: five saved places show the first three, and the header's view-all opens the list.
    if (savePlaces_.empty()) {
        rows.push_back(SuggestionRow::address(AddressType::add_save_place, qtTrId("add_new"),
                                              qtTrId("save_your_favorite_places"),
                                              {.kind = Target::addSavePlace}));
    } else {
        const auto shown =
            std::min(savePlaces_.size(), static_cast<std::size_t>(kSavePlacesBeforeSearch));
        for (std::size_t i = 0; i < shown; ++i) {
            rows.push_back(SuggestionRow::address(
                AddressType::save_place, qtText(savePlaces_[i].name),
                qtText(savePlaces_[i].address),
                {.kind = Target::savePlace, .index = static_cast<int>(i)}));
        }
    }
    rows.push_back(SuggestionRow::gapOf(8));
    // The frequent-places header takes no taps, and search_ appends the recent stops below it.
    rows.push_back({.kind = SuggestionRow::Kind::header,
                    .title = qtTrId("frequent_places"),
                    .enabled = false});
    search_.appendFrequentRows(rows);
    return rows;
}

void AddLocationScreen::onCloseTap() {
    // Closes with an empty result, so an opener waiting for stops receives no value.
    AnalyticsEvent::locationBack().track(*platformChannel_);
    close();
}

void AddLocationScreen::onListDragged() {
    navigator().closeKeyboard();
}

void AddLocationScreen::onMapPickerTap() {
    navigator().closeKeyboard();
    // isNavigating_ is set before changed, so focusedRow drops to -1 while the picker is open.
    isNavigating_ = true;
    changed(false);
    openMapPicker();
}

void AddLocationScreen::showNotSupported() {
    whenDone(notSupported_.show(navigator()), [this](bool shown) {
        // When show reports false, the rows stay as they are.
        if (!shown) {
            return;
        }
        // Also when it held an earlier pickup: an unverifiable pickup is never kept.
        routeStopList_[0].reset();
        selectedIndex_ = 0;
        changed();
    });
}

void AddLocationScreen::openConfirmDestination(std::vector<RouteStop> stops) {
    whenDone(navigator().pushNamed(RouteNames::kConfirmDestination,
                                   BookingParams{.routeStops = std::move(stops)}),
             [this](const std::any& result) {
                 // On return, the selection goes back to the pickup. A "back" string also empties
                 // the pickup, so the pickup must be chosen and checked again.
                 isNavigating_ = false;
                 selectedIndex_ = 0;
                 if (const auto* said = std::any_cast<std::string>(&result);
                     said && *said == "back") {
                     routeStopList_[0].reset();
                 }
                 changed();
             });
}

void AddLocationScreen::openMapPicker() {
    // The picker starts at the selected stop, or at the fallback location when the row is empty.
    const auto& selected = routeStopList_[static_cast<std::size_t>(selectedIndex_)];
    const auto& start = selected ? *selected : fallbackLocation_;
    PickAddressArguments arguments{.isPickup = selectedIndex_ == 0,
                                   .latLng = MapPosition(start.lat, start.lng)};
    whenDone(navigator().pushNamed(RouteNames::kPickAddress, std::move(arguments)),
             [this](const std::any& result) {
                 isNavigating_ = false;
                 // A RouteStop result is chosen like any other stop. Any other result only
                 // restores the rows and the focus.
                 if (const auto* stop = std::any_cast<RouteStop>(&result)) {
                     chooseStop(*stop);
                     return;
                 }
                 changed();
             });
}

void AddLocationScreen::openSavePlaceList() {
    whenDone(navigator().pushNamed(RouteNames::kSavePlaceList), [this](const std::any& result) {
        // A returned stop is chosen. Without one, the saved places are fetched again.
        if (const auto* stop = std::any_cast<RouteStop>(&result)) {
            chooseStop(*stop);
            return;
        }
        cubit_->getSavePlaces();
    });
}

void AddLocationScreen::openAddSavePlace() {
    whenDone(navigator().pushNamed(RouteNames::kAddSavePlace), [this](const std::any& result) {
        // Any non-empty result fetches the saved places again, and an empty one changes nothing.
        if (result.has_value()) {
            cubit_->getSavePlaces();
        }
    });
}

}  // namespace tindaro
