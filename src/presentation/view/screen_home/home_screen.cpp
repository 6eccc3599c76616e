#include "presentation/view/screen_home/home_screen.h"

#include "core/async/start_detached.h"
#include "platform_channel/analytics_event.h"
#include "presentation/blocs/home/home_cubit.h"
#include "presentation/navigation/route_names.h"
#include "presentation/view/screen_add_location/add_location_arguments.h"
#include "presentation/view/screen_booking/booking_params.h"
#include "presentation/widget/dialog_utils.h"
#include "presentation/widget/route_stops_widget.h"
#include "utils/number_utils.h"

#include <QVariantMap>
#include <algorithm>

namespace tindaro {

namespace {

constexpr std::size_t kRecentStopsShown = 3;

QString text(const std::string& value) {
    return QString::fromStdString(value);
}

}  // namespace

HomeScreen::HomeScreen(Navigator& navigator, Route& route, PlatformChannelPtr platformChannel)
    : Screen(navigator, route), platformChannel_(std::move(platformChannel)) {}

void HomeScreen::initState() {
    cubit_ = scope().get<HomeCubit>();
    connect(cubit_.get(), &Cubit::stateChanged, this, &HomeScreen::onState);
    cubit_->getOnGoingOrders();
    cubit_->getSavePlaces();
    cubit_->getSearchHistory();
    cubit_->getCurrentLocation();
    cubit_->getPendingOrder();
    AnalyticsEvent::homeOpened().track(*platformChannel_);
}

void HomeScreen::onState(const std::shared_ptr<const UIState>& state) {
    if (const auto* places =
            dynamic_cast<const UIDataLoadedState<std::vector<SavePlace>>*>(state.get())) {
        savePlaces_ = places->data;
        emit bodyChanged();
    } else if (const auto* stops =
                   dynamic_cast<const UIDataLoadedState<std::vector<RouteStopPtr>>*>(state.get())) {
        recentStops_ = stops->data;
        std::stable_sort(
            recentStops_.begin(), recentStops_.end(),
            [](const RouteStopPtr& a, const RouteStopPtr& b) { return a->dateTime > b->dateTime; });
        emit bodyChanged();
    } else if (const auto* position =
                   dynamic_cast<const UIDataLoadedState<RouteStopPtr>*>(state.get())) {
        if (position->data) {
            currentLocation_ = position->data;
        }
    } else if (const auto* pending =
                   dynamic_cast<const UIDataLoadedState<PendingOrderPtr>*>(state.get())) {
        pendingOrder_ = pending->data;
        emit pendingOrderChanged();
    } else if (dynamic_cast<const HasOnGoingOrderState*>(state.get()) != nullptr) {
        showOnGoingOrderDialog();
    } else if (const auto* request = dynamic_cast<const HasCreateOrderRequestState*>(state.get())) {
        handleCreateOrderRequest(request->routeStops);
    }
}

QVariantList HomeScreen::recentStopRows() const {
    QVariantList rows;
    const auto shown = std::min(recentStops_.size(), kRecentStopsShown);
    for (std::size_t i = 0; i < shown; ++i) {
        const auto& stop = *recentStops_[i];
        rows.append(QVariantMap{{QStringLiteral("title"), text(stop.nameWithEntrance())},
                                {QStringLiteral("address"), text(stop.address)}});
    }
    return rows;
}

QString HomeScreen::savePlaceIcon(const QString& name) {
    if (name == qtTrId("work")) {
        return QString::fromLatin1(kWorkIcon);
    }
    if (name == qtTrId("home")) {
        return QString::fromLatin1(kHomeIcon);
    }
    return QString::fromLatin1(kOtherIcon);
}

QVariantList HomeScreen::savePlaceRows() const {
    QVariantList rows;
    for (const auto& place : savePlaces_) {
        const auto name = text(place.name);
        rows.append(QVariantMap{{QStringLiteral("name"), name},
                                {QStringLiteral("icon"), savePlaceIcon(name)}});
    }
    return rows;
}

QVariantList HomeScreen::addButtonRows() const {
    const auto button = [](const QString& title, const char* icon) {
        return QVariantMap{{QStringLiteral("title"), title},
                           {QStringLiteral("icon"), QString::fromLatin1(icon)}};
    };
    if (savePlaces_.empty()) {
        return {button(qtTrId("home"), kHomeIcon), button(qtTrId("work"), kWorkIcon)};
    }
    return {button(qtTrId("new"), kOtherIcon)};
}

QVariantList HomeScreen::pendingOrderStops() const {
    if (!pendingOrder_ || !pendingOrder_->path) {
        return {};
    }
    return RouteStopsWidget::rows(*pendingOrder_->path);
}

QString HomeScreen::pendingOrderService() const {
    return pendingOrder_ ? text(pendingOrder_->serviceName) : QString();
}

QString HomeScreen::pendingOrderPrice() const {
    if (!pendingOrder_) {
        return {};
    }
    return text(NumberUtils::formatCurrency(pendingOrder_->totalPrice, pendingOrder_->currency));
}

void HomeScreen::onBackTap() {
    platformChannel_->closeModule();
}

void HomeScreen::onDestinationBoxTap() {
    AnalyticsEvent::homeDestinationFieldTapped().track(*platformChannel_);
    onDestinationTap(nullptr);
}

void HomeScreen::onRecentStopTap(int index) {
    if (index < 0 ||
        static_cast<std::size_t>(index) >= std::min(recentStops_.size(), kRecentStopsShown)) {
        return;
    }
    const auto stop = recentStops_[static_cast<std::size_t>(index)];
    AnalyticsEvent::homeRecentPlaceSelected(*stop).track(*platformChannel_);
    onDestinationTap(stop);
}

void HomeScreen::onSavePlaceTap(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= savePlaces_.size()) {
        return;
    }
    const auto& place = savePlaces_[static_cast<std::size_t>(index)];
    auto stop = std::make_shared<RouteStop>(place.address, place.location.latitude(),
                                            place.location.longitude(), place.address);
    AnalyticsEvent::homeSavedPlaceSelected(*stop).track(*platformChannel_);
    onDestinationTap(std::move(stop));
}

void HomeScreen::onSavedPlacesHeaderTap() {
    startDetached(openSavePlaceList(this));
}

void HomeScreen::onAddSavePlaceTap(int index) {
    const auto buttons = addButtonRows();
    if (index < 0 || index >= buttons.size()) {
        return;
    }
    // The home and work buttons preset their title; the "new" button presets nothing.
    std::optional<QString> name;
    if (savePlaces_.empty()) {
        name = buttons[index].toMap().value(QStringLiteral("title")).toString();
    }
    startDetached(openAddSavePlace(this, std::move(name)));
}

void HomeScreen::onPendingOrderTap() {
    if (!pendingOrder_) {
        return;
    }
    BookingParams params{.pendingOrder = pendingOrder_};
    startDetached(navigator().pushNamed(RouteNames::kConfirmDestination, std::move(params)));
}

void HomeScreen::onDestinationTap(RouteStopPtr stop) {
    navigator().closeKeyboard();
    if (!currentLocation_ || !stop) {
        AddLocationArguments arguments{.routeStop = std::move(stop), .needReturnResult = false};
        startDetached(navigator().pushNamed(RouteNames::kAddLocation, std::move(arguments)));
        return;
    }
    BookingParams params{.routeStops =
                             std::vector<RouteStopPtr>{currentLocation_, std::move(stop)}};
    startDetached(navigator().pushNamed(RouteNames::kConfirmDestination, std::move(params)));
}

void HomeScreen::handleCreateOrderRequest(const std::vector<RouteStopPtr>& routeStops) {
    std::vector<RouteStopPtr> present;
    std::optional<int> firstEmpty;
    for (std::size_t i = 0; i < routeStops.size(); ++i) {
        if (routeStops[i]) {
            present.push_back(routeStops[i]);
        } else if (!firstEmpty) {
            firstEmpty = static_cast<int>(i);
        }
    }
    if (!firstEmpty && present.size() >= 2) {
        BookingParams params{.routeStops = std::move(present)};
        startDetached(navigator().pushNamed(RouteNames::kConfirmDestination, std::move(params)));
        return;
    }
    AddLocationArguments arguments{
        .routeStops = routeStops, .selectedIndex = firstEmpty, .needReturnResult = false};
    startDetached(navigator().pushNamed(RouteNames::kAddLocation, std::move(arguments)));
}

void HomeScreen::showOnGoingOrderDialog() {
    // The dialog outlives nothing: its button closes the whole module.
    startDetached(DialogUtils::showOnGoingOrderDialog(
        navigator(), [platformChannel = platformChannel_] { platformChannel->closeModule(); }));
}

QCoro::Task<> HomeScreen::openSavePlaceList(QPointer<HomeScreen> self) {
    self->navigator().closeKeyboard();
    auto opened = self->navigator().pushNamed(RouteNames::kSavePlaceList);
    const std::any result = co_await std::move(opened);
    if (!self || !self->mounted()) {
        co_return;
    }
    if (const auto* stop = std::any_cast<RouteStopPtr>(&result); stop && *stop) {
        self->onDestinationTap(*stop);
    }
    self->cubit_->getSavePlaces();
}

QCoro::Task<> HomeScreen::openAddSavePlace(QPointer<HomeScreen> self, std::optional<QString> name) {
    self->navigator().closeKeyboard();
    std::any argument;
    if (name) {
        argument = name->toStdString();
    }
    auto opened = self->navigator().pushNamed(RouteNames::kAddSavePlace, std::move(argument));
    const std::any result = co_await std::move(opened);
    if (!self || !self->mounted()) {
        co_return;
    }
    if (const auto* place = std::any_cast<SavePlace>(&result)) {
        self->savePlaces_.push_back(*place);
        emit self->bodyChanged();
    }
}

}  // namespace tindaro
