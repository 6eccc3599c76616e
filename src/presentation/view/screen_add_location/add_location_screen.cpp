#include "presentation/view/screen_add_location/add_location_screen.h"

#include "core/async/start_detached.h"
#include "platform_channel/analytics_event.h"
#include "presentation/blocs/add_location/add_location_cubit.h"
#include "presentation/navigation/route_names.h"
#include "presentation/view/screen_booking/booking_params.h"
#include "presentation/view/screen_pick_address/pick_address_arguments.h"
#include "presentation/widget/address/search_text.h"
#include "presentation/widget/dialog_utils.h"
#include "presentation/widget/loading_dialog.h"

#include <QVariantMap>
#include <algorithm>

namespace tindaro {

namespace {

constexpr std::size_t kMinStops = 2;
constexpr std::size_t kMaxStops = 3;

QString text(const std::string& value) {
    return QString::fromStdString(value);
}

/// The stops a route starts from: the given ones (a copy), at least a pickup and a
/// drop-off, never more than two drop-offs.
std::vector<RouteStopPtr> startingStops(const AddLocationArguments& arguments) {
    auto stops = arguments.routeStops.value_or(std::vector<RouteStopPtr>{});
    if (stops.size() > kMaxStops) {
        stops.resize(kMaxStops);
    }
    while (stops.size() < kMinStops) {
        stops.push_back(nullptr);
    }
    return stops;
}

}  // namespace

RouteStopPtr AddLocationScreen::defaultFallbackLocation() {
    return std::make_shared<RouteStop>("Default detail", 16.08147165981296, 108.14187589089259,
                                       "Default short");
}

AddLocationScreen::AddLocationScreen(Navigator& navigator, Route& route,
                                     PlatformChannelPtr platformChannel)
    : AddLocationScreen(navigator, route, std::move(platformChannel),
                        route.settings().argumentOr<AddLocationArguments>()) {}

AddLocationScreen::AddLocationScreen(Navigator& navigator, Route& route,
                                     PlatformChannelPtr platformChannel,
                                     AddLocationArguments arguments)
    : AddressSearchScreen(navigator, route, std::move(platformChannel)),
      arguments_(std::move(arguments)),
      routeStopList_(startingStops(arguments_)),
      fallbackLocation_(defaultFallbackLocation()) {
    if (arguments_.selectedIndex) {
        selectedIndex_ = std::clamp(*arguments_.selectedIndex, 0, stopCount() - 1);
    }
    if (arguments_.routeStop) {
        routeStopList_[static_cast<std::size_t>(selectedIndex_)] = arguments_.routeStop;
    }
}

void AddLocationScreen::initState() {
    AddressSearchScreen::initState();
    cubit().getCurrentLocation();
    cubit().getSavePlaces();
    startFrequentUsed();
    changed();
}

void AddLocationScreen::dispose() {
    if (loadingShown_) {
        LoadingDialog::hide();
        loadingShown_ = false;
    }
}

QString AddLocationScreen::title() const {
    return selectedIndex_ == 0 ? qtTrId("pickup_point") : qtTrId("destination");
}

bool AddLocationScreen::validRow(int index) const {
    return index >= 0 && index < stopCount();
}

SearchViewType AddLocationScreen::viewType(int index) const {
    return SearchViewTypeHelper::forRow(index, stopCount());
}

QVariantList AddLocationScreen::stopRows() const {
    QVariantList rows;
    for (int i = 0; i < stopCount(); ++i) {
        const auto type = viewType(i);
        const auto& stop = routeStopList_[static_cast<std::size_t>(i)];
        const auto shown = stop ? text(stop->nameWithEntrance()) : QString();
        const auto action = SearchViewTypeHelper::rightAction(type);
        QString rightName;
        if (action == SearchViewAction::add) {
            rightName = qtTrId("a11y_add_drop_off");
        } else if (action == SearchViewAction::remove) {
            rightName = qtTrId("a11y_remove_drop_off");
        } else if (action == SearchViewAction::swap) {
            rightName = qtTrId("a11y_swap_drop_offs");
        }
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
    return rows;
}

void AddLocationScreen::changed(bool refocus) {
    emit stopsChanged();
    refreshRows();
    if (refocus && !isNavigating_) {
        emit focusRequested(selectedIndex_);
    }
}

void AddLocationScreen::setSearching(bool searching) {
    const bool backToDefaults = isSearching_ && !searching;
    isSearching_ = searching;
    if (backToDefaults) {
        // The default lists come back: the recent stops are read anew.
        startFrequentUsed();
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
    if (!validRow(index) || !SearchViewTypeHelper::showsRightButton(viewType(index))) {
        return;
    }
    onRowAction(index, SearchViewTypeHelper::rightAction(viewType(index)), {});
}

void AddLocationScreen::onRowAction(int index, SearchViewAction action, const QString& text) {
    // The view's first focus may come before the screen started; it selects what is selected.
    if (!started() || !validRow(index)) {
        return;
    }
    const auto row = static_cast<std::size_t>(index);
    searchText_ = SearchText::limited(text);
    switch (action) {
        case SearchViewAction::onChanged:
            if (SearchText::isQuery(searchText_)) {
                setSearching(true);
                updateMatchingSavePlaces(searchText_);
                query(searchText_, false, *fallbackLocation_);
            } else {
                setSearching(false);
            }
            changed(false);
            return;
        case SearchViewAction::clearText:
            setSearching(false);
            routeStopList_[row] = nullptr;
            changed(false);
            return;
        case SearchViewAction::add:
            if (viewType(index) != SearchViewType::dropOff || routeStopList_.size() >= kMaxStops) {
                return;
            }
            routeStopList_.push_back(nullptr);
            emit stopCountChanged();
            changed();
            return;
        case SearchViewAction::remove:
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
            std::swap(routeStopList_[1], routeStopList_[2]);
            if (selectedIndex_ == 1 || selectedIndex_ == 2) {
                selectedIndex_ = 3 - selectedIndex_;
            }
            changed();
            return;
        case SearchViewAction::focus:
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
    const auto needle = text.toLower();
    matchingSavePlaces_.clear();
    for (const auto& place : savePlaces_) {
        if (QString::fromStdString(place.address).toLower().contains(needle) ||
            QString::fromStdString(place.name).toLower().contains(needle)) {
            matchingSavePlaces_.push_back(place);
        }
    }
}

void AddLocationScreen::onState(const UIStatePtr& state) {
    if (const auto* places =
            dynamic_cast<const UIDataLoadedState<std::vector<SavePlace>>*>(state.get())) {
        savePlaces_ = places->data;
        refreshRows();
    } else if (const auto* answer =
                   dynamic_cast<const UIDataLoadedState<AutoComplete>*>(state.get())) {
        takeAnswer(answer->data);
        refreshRows();
    } else if (const auto* located =
                   dynamic_cast<const UIDataLoadedState<RouteStopPtr>*>(state.get())) {
        if (!located->data) {
            return;
        }
        AnalyticsEvent::locationCurrentStop(routeStopList_).track(platformChannel());
        fallbackLocation_ = located->data;
        if (!arguments_.selectedIndex) {
            routeStopList_[0] = located->data;
            cubit().checkLocationNotSupport(located->data);
        }
        changed(false);
    } else if (const auto* detail =
                   dynamic_cast<const UIDataLoadedState<PlaceDetail>*>(state.get())) {
        auto stop = detail->data.mapToRouteStop();
        cubit().saveRouteStop(stop);
        chooseStop(std::move(stop));
    } else if (const auto* supported = dynamic_cast<const PickupLocationIsSupport*>(state.get())) {
        routeStopList_[0] = supported->routeStop;
        selectLastEmptyRow();
        finish();
    } else if (dynamic_cast<const PickupLocationNotSupport*>(state.get()) != nullptr) {
        startDetached(showNotSupported(this));
    } else if (const auto* loading = dynamic_cast<const UILoadingState*>(state.get())) {
        if (loading->isLoading && !loadingShown_) {
            LoadingDialog::show(navigator());
            loadingShown_ = true;
        } else if (!loading->isLoading && loadingShown_) {
            LoadingDialog::hide();
            loadingShown_ = false;
        }
    }
}

void AddLocationScreen::selectLastEmptyRow() {
    for (int i = 0; i < stopCount(); ++i) {
        if (!routeStopList_[static_cast<std::size_t>(i)]) {
            selectedIndex_ = i;
        }
    }
}

void AddLocationScreen::chooseStop(RouteStopPtr stop) {
    if (!stop) {
        return;
    }
    if (selectedIndex_ == 0) {
        // A pickup is written only once services are known to be offered there.
        AnalyticsEvent::locationPickupChanged(*stop).track(platformChannel());
        cubit().checkLocationNotSupport(std::move(stop));
        changed(false);
        return;
    }
    routeStopList_[static_cast<std::size_t>(selectedIndex_)] = std::move(stop);
    selectLastEmptyRow();
    finish();
}

void AddLocationScreen::finish() {
    navigator().closeKeyboard();
    const bool complete = std::all_of(routeStopList_.begin(), routeStopList_.end(),
                                      [](const RouteStopPtr& stop) { return stop != nullptr; });
    if (!complete) {
        // The next row to fill takes the keyboard.
        changed();
        return;
    }
    if (arguments_.needReturnResult) {
        changed(false);
        close(routeStopList_);
        return;
    }
    isNavigating_ = true;
    changed(false);
    startDetached(openConfirmDestination(this, routeStopList_));
}

void AddLocationScreen::onTarget(const SuggestionTarget& target) {
    using Kind = SuggestionTarget::Kind;
    const auto chooseSaved = [this](const std::vector<SavePlace>& places, int index) {
        if (index < 0 || static_cast<std::size_t>(index) >= places.size()) {
            return;
        }
        const auto stop = places[static_cast<std::size_t>(index)].mapToRouteStop();
        setSearching(false);
        chooseStop(stop);
    };
    switch (target.kind) {
        case Kind::currentLocation:
            chooseStop(cubit().currentLocation());
            return;
        case Kind::savePlacesHeader:
            navigator().closeKeyboard();
            startDetached(openSavePlaceList(this));
            return;
        case Kind::addSavePlace:
            navigator().closeKeyboard();
            startDetached(openAddSavePlace(this));
            return;
        case Kind::savePlace:
            chooseSaved(savePlaces_, target.index);
            return;
        case Kind::matchingSavePlace:
            chooseSaved(matchingSavePlaces_, target.index);
            return;
        case Kind::suggestion:
            if (const auto* feature = suggestionAt(target.index)) {
                setSearching(false);
                if (hasPosition(*feature)) {
                    auto stop = feature->mapToRouteStop();
                    cubit().saveRouteStop(stop);
                    chooseStop(std::move(stop));
                } else {
                    cubit().getPlaceDetail(*feature);
                    changed(false);
                }
            }
            return;
        case Kind::searchByGoogle:
            isSearchByGoogle_ = true;
            setSearching(true);
            updateMatchingSavePlaces(searchText_);
            query(searchText_, true, *fallbackLocation_);
            changed(false);
            return;
        case Kind::entrancePlace:
        case Kind::entrance: {
            auto* widget = entranceWidget(target.index);
            if (!widget) {
                return;
            }
            auto stop = target.kind == Kind::entrance ? widget->chooseEntrance(target.entrance)
                                                      : widget->choosePlace(selectedIndex_ == 0);
            if (!stop) {
                return;
            }
            setSearching(false);
            cubit().saveRouteStop(stop);
            chooseStop(std::move(stop));
            return;
        }
        case Kind::none:
        case Kind::frequentUsed:
        case Kind::entranceShowAll:
            return;
    }
}

std::vector<SuggestionRow> AddLocationScreen::buildRows() const {
    using Target = SuggestionTarget::Kind;
    std::vector<SuggestionRow> rows;
    if (isSearching_) {
        for (std::size_t i = 0; i < matchingSavePlaces_.size(); ++i) {
            const auto& place = matchingSavePlaces_[i];
            rows.push_back(SuggestionRow::address(
                AddressType::save_place, text(place.name), text(place.address),
                {.kind = Target::matchingSavePlace, .index = static_cast<int>(i)}));
        }
        appendSuggestionRows(rows, selectedIndex_ == 0);
        if (!isGoogleResult() && !isSearchByGoogle_) {
            rows.push_back(SuggestionRow::gapOf(9));
            rows.push_back(SuggestionRow::address(
                AddressType::searchByGoogle, qtTrId("search_keyword").arg(searchText_),
                qtTrId("search_on_google"), {.kind = Target::searchByGoogle}));
        } else {
            rows.push_back({.kind = SuggestionRow::Kind::attribution, .enabled = false});
        }
        return rows;
    }
    const auto& current = cubit().currentLocation();
    const auto& selected = routeStopList_[static_cast<std::size_t>(selectedIndex_)];
    if (current && (!selected || current->address != selected->address)) {
        rows.push_back(
            SuggestionRow::address(AddressType::currentLocation, qtTrId("use_current_location"),
                                   text(current->address), {.kind = Target::currentLocation}));
        rows.push_back(SuggestionRow::gapOf(9));
    }
    rows.push_back({.kind = SuggestionRow::Kind::header,
                    .title = qtTrId("saved_places"),
                    .action = qtTrId("view_all"),
                    .target = {.kind = Target::savePlacesHeader}});
    if (savePlaces_.empty()) {
        rows.push_back(SuggestionRow::address(AddressType::add_save_place, qtTrId("add_new"),
                                              qtTrId("save_your_favorite_places"),
                                              {.kind = Target::addSavePlace}));
    } else {
        const auto shown =
            std::min(savePlaces_.size(), static_cast<std::size_t>(kSavePlacesBeforeSearch));
        for (std::size_t i = 0; i < shown; ++i) {
            rows.push_back(SuggestionRow::address(
                AddressType::save_place, text(savePlaces_[i].name), text(savePlaces_[i].address),
                {.kind = Target::savePlace, .index = static_cast<int>(i)}));
        }
    }
    rows.push_back(SuggestionRow::gapOf(8));
    rows.push_back({.kind = SuggestionRow::Kind::header,
                    .title = qtTrId("frequent_places"),
                    .enabled = false});
    appendFrequentRows(rows);
    return rows;
}

void AddLocationScreen::onFrequentSelected(RouteStopPtr stop) {
    chooseStop(std::move(stop));
}

void AddLocationScreen::onCloseTap() {
    AnalyticsEvent::locationBack().track(platformChannel());
    close();
}

void AddLocationScreen::onListDragged() {
    navigator().closeKeyboard();
}

void AddLocationScreen::onMapPickerTap() {
    navigator().closeKeyboard();
    isNavigating_ = true;
    changed(false);
    startDetached(openMapPicker(this));
}

QCoro::Task<> AddLocationScreen::showNotSupported(QPointer<AddLocationScreen> self) {
    if (self->dialogShowing_) {
        co_return;
    }
    self->dialogShowing_ = true;
    auto shown = DialogUtils::showServiceNotSupportDialog(self->navigator(), [] {});
    co_await std::move(shown);
    if (!self || !self->mounted()) {
        co_return;
    }
    self->dialogShowing_ = false;
    // Also when it held an earlier pickup: an unverifiable pickup is never kept.
    self->routeStopList_[0] = nullptr;
    self->selectedIndex_ = 0;
    self->changed();
}

QCoro::Task<> AddLocationScreen::openConfirmDestination(QPointer<AddLocationScreen> self,
                                                        std::vector<RouteStopPtr> stops) {
    auto opened = self->navigator().pushNamed(RouteNames::kConfirmDestination,
                                              BookingParams{.routeStops = std::move(stops)});
    const std::any result = co_await std::move(opened);
    if (!self || !self->mounted()) {
        co_return;
    }
    self->isNavigating_ = false;
    self->selectedIndex_ = 0;
    if (const auto* said = std::any_cast<std::string>(&result); said && *said == "back") {
        self->routeStopList_[0] = nullptr;
    }
    self->changed();
}

QCoro::Task<> AddLocationScreen::openMapPicker(QPointer<AddLocationScreen> self) {
    const auto& selected = self->routeStopList_[static_cast<std::size_t>(self->selectedIndex_)];
    const auto& start = selected ? selected : self->fallbackLocation_;
    PickAddressArguments arguments{.isPickup = self->selectedIndex_ == 0,
                                   .latLng = MapPosition(start->lat, start->lng)};
    auto opened = self->navigator().pushNamed(RouteNames::kPickAddress, std::move(arguments));
    const std::any result = co_await std::move(opened);
    if (!self || !self->mounted()) {
        co_return;
    }
    self->isNavigating_ = false;
    if (const auto* stop = std::any_cast<RouteStopPtr>(&result); stop && *stop) {
        self->chooseStop(*stop);
        co_return;
    }
    self->changed();
}

QCoro::Task<> AddLocationScreen::openSavePlaceList(QPointer<AddLocationScreen> self) {
    auto opened = self->navigator().pushNamed(RouteNames::kSavePlaceList);
    const std::any result = co_await std::move(opened);
    if (!self || !self->mounted()) {
        co_return;
    }
    if (const auto* stop = std::any_cast<RouteStopPtr>(&result); stop && *stop) {
        self->chooseStop(*stop);
        co_return;
    }
    self->cubit().getSavePlaces();
}

QCoro::Task<> AddLocationScreen::openAddSavePlace(QPointer<AddLocationScreen> self) {
    auto opened = self->navigator().pushNamed(RouteNames::kAddSavePlace);
    const std::any result = co_await std::move(opened);
    if (!self || !self->mounted()) {
        co_return;
    }
    if (result.has_value()) {
        self->cubit().getSavePlaces();
    }
}

}  // namespace tindaro
