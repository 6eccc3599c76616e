/*
 * Drives the first screen from a HomeCubit. initState subscribes onState and asks the cubit for
 * ongoing orders, saved places, search history, location and a pending order. Each loaded state is
 * turned into the QVariantList and string properties the QML reads, each with its changed signal.
 * The row lists are built from the vectors kept beside them in the same order, so a tapped row's
 * index reads the data directly. Taps push the confirm step when the route is complete, or route
 * composition otherwise, or open the saved-place screens and use what they close with.
 */
#include "presentation/view/screen_home/home_screen.h"

#include "core/async/start_detached.h"
#include "platform_channel/analytics_event.h"
#include "presentation/blocs/home/home_cubit.h"
#include "presentation/navigation/route_names.h"
#include "presentation/navigation/arguments/add_location_arguments.h"
#include "presentation/navigation/arguments/booking_params.h"
#include "presentation/widget/dialog_utils.h"
#include "presentation/widget/qt_text.h"
#include "presentation/widget/route_stops_widget.h"
#include "utils/number_utils.h"

#include <QVariantMap>
#include <algorithm>

namespace tindaro {

namespace {

// Only this many of the newest recent stops become rows, and only those rows can be tapped.
constexpr std::size_t kRecentStopsShown = 3;

}  // namespace

HomeScreen::HomeScreen(Navigator& navigator, Route& route, PlatformChannelPtr platformChannel)
    : Screen(navigator, route), platformChannel_(std::move(platformChannel)) {
    // Gives the empty-state add buttons, home and work, before any data arrives.
    setSavePlaces({});
}

void HomeScreen::initState() {
    // cubit_ stays empty until this runs, and openSavePlaceList's callback uses it.
    cubit_ = scope().get<HomeCubit>();
    cubit_->listen(this, [this](const HomeCubit::State& state) { onState(state); });
    cubit_->getOnGoingOrders();
    cubit_->getSavePlaces();
    cubit_->getSearchHistory();
    cubit_->getCurrentLocation();
    cubit_->getPendingOrder();
    AnalyticsEvent::homeOpened().track(*platformChannel_);
}

void HomeScreen::onState(const HomeCubit::State& state) {
    std::visit(
        Overloaded{
            [](const UIInitialState&) {},
            [this](const UIDataLoadedState<std::vector<SavePlace>>& places) {
                setSavePlaces(places.data);
            },
            [this](const UIDataLoadedState<std::vector<RouteStop>>& stops) {
                setRecentStops(stops.data);
            },
            [this](const UIDataLoadedState<std::optional<RouteStop>>& position) {
                // A load with no position keeps the last known one rather than clearing it.
                if (position.data) {
                    currentLocation_ = position.data;
                }
            },
            [this](const UIDataLoadedState<PendingOrder>& pending) {
                setPendingOrder(pending.data);
            },
            [this](const HasOnGoingOrderState&) { showOnGoingOrderDialog(); },
            [this](const HasCreateOrderRequestState& request) {
                handleCreateOrderRequest(request.routeStops);
            },
        },
        state);
}

void HomeScreen::setRecentStops(std::vector<RouteStop> stops) {
    // The stops are sorted by dateTime, largest first. The sort is stable, so stops with equal
    // times keep the cubit's order.
    std::stable_sort(stops.begin(), stops.end(), [](const RouteStop& a, const RouteStop& b) {
        return a.dateTime > b.dateTime;
    });
    recentStops_ = std::move(stops);
    QVariantList rows;
    // Five stops, for example, give three rows, and row i is recentStops_[i], which
    // onRecentStopTap relies on.
    const auto shown = std::min(recentStops_.size(), kRecentStopsShown);
    for (std::size_t i = 0; i < shown; ++i) {
        const auto& stop = recentStops_[i];
        rows.append(QVariantMap{{QStringLiteral("title"), qtText(stop.nameWithEntrance())},
                                {QStringLiteral("address"), qtText(stop.address)}});
    }
    assign(recentStopRows_, std::move(rows), &HomeScreen::recentStopsChanged);
}

QString HomeScreen::savePlaceIcon(const QString& name) {
    // The name is compared with the translated words, so the icon follows the names in the current
    // language.
    if (name == qtTrId("work")) {
        return QString::fromLatin1(kWorkIcon);
    }
    if (name == qtTrId("home")) {
        return QString::fromLatin1(kHomeIcon);
    }
    return QString::fromLatin1(kOtherIcon);
}

void HomeScreen::setSavePlaces(std::vector<SavePlace> places) {
    savePlaces_ = std::move(places);
    QVariantList rows;
    for (const auto& place : savePlaces_) {
        const auto name = qtText(place.name);
        rows.append(QVariantMap{{QStringLiteral("name"), name},
                                {QStringLiteral("icon"), savePlaceIcon(name)}});
    }
    assign(savePlaceRows_, std::move(rows), &HomeScreen::savePlacesChanged);
    const auto button = [](const QString& title, const char* icon) {
        return QVariantMap{{QStringLiteral("title"), title},
                           {QStringLiteral("icon"), QString::fromLatin1(icon)}};
    };
    QVariantList buttons;
    // With no saved places, home and work buttons are offered. Once any place exists, a single
    // "new" button is offered.
    if (savePlaces_.empty()) {
        buttons = {button(qtTrId("home"), kHomeIcon), button(qtTrId("work"), kWorkIcon)};
    } else {
        buttons = {button(qtTrId("new"), kOtherIcon)};
    }
    assign(addButtonRows_, std::move(buttons), &HomeScreen::addButtonsChanged);
}

void HomeScreen::setPendingOrder(PendingOrder order) {
    // hasPendingOrder is signalled only on the change from none to some, since nothing here clears
    // the order.
    const bool first = !pendingOrder_;
    pendingOrder_ = std::move(order);
    assign(pendingOrderStops_, RouteStopsWidget::rows(pendingOrder_->path),
           &HomeScreen::pendingOrderStopsChanged);
    assign(pendingOrderService_, qtText(pendingOrder_->serviceName),
           &HomeScreen::pendingOrderServiceChanged);
    assign(pendingOrderPrice_,
           qtText(NumberUtils::formatCurrency(pendingOrder_->totalPrice, pendingOrder_->currency)),
           &HomeScreen::pendingOrderPriceChanged);
    if (first) {
        emit hasPendingOrderChanged();
    }
}

void HomeScreen::onBackTap() {
    platformChannel_->closeModule();
}

void HomeScreen::onDestinationBoxTap() {
    AnalyticsEvent::homeDestinationFieldTapped().track(*platformChannel_);
    onDestinationTap(std::nullopt);
}

void HomeScreen::onRecentStopTap(int index) {
    // An index past the shown rows is refused, even when more stops exist.
    if (index < 0 ||
        static_cast<std::size_t>(index) >= std::min(recentStops_.size(), kRecentStopsShown)) {
        return;
    }
    const auto stop = recentStops_[static_cast<std::size_t>(index)];
    AnalyticsEvent::homeRecentPlaceSelected(stop).track(*platformChannel_);
    onDestinationTap(stop);
}

void HomeScreen::onSavePlaceTap(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= savePlaces_.size()) {
        return;
    }
    const auto& place = savePlaces_[static_cast<std::size_t>(index)];
    RouteStop stop(place.address, place.location.latitude(), place.location.longitude(),
                   place.address);
    AnalyticsEvent::homeSavedPlaceSelected(stop).track(*platformChannel_);
    onDestinationTap(std::move(stop));
}

void HomeScreen::onSavedPlacesHeaderTap() {
    openSavePlaceList();
}

void HomeScreen::onAddSavePlaceTap(int index) {
    if (index < 0 || index >= addButtonRows_.size()) {
        return;
    }
    // The home and work buttons preset their title; the "new" button presets nothing.
    std::optional<QString> name;
    // Only the home and work buttons carry a title worth presetting. Tapping index 1 of them, for
    // example, presets the translated "work".
    if (savePlaces_.empty()) {
        name = addButtonRows_[index].toMap().value(QStringLiteral("title")).toString();
    }
    openAddSavePlace(std::move(name));
}

void HomeScreen::onPendingOrderTap() {
    if (!pendingOrder_) {
        return;
    }
    BookingParams params{.pendingOrder = pendingOrder_};
    startDetached(navigator().pushNamed(RouteNames::kConfirmDestination, std::move(params)));
}

void HomeScreen::onDestinationTap(std::optional<RouteStop> stop) {
    navigator().closeKeyboard();
    // Without a known position, or without a chosen stop, the rider composes the route, with the
    // stop preset when there is one.
    if (!currentLocation_ || !stop) {
        AddLocationArguments arguments{.routeStop = std::move(stop), .needReturnResult = false};
        startDetached(navigator().pushNamed(RouteNames::kAddLocation, std::move(arguments)));
        return;
    }
    // The confirm step works on its own copies: a note written there for the driver stays
    // with that booking, never with where the rider is.
    BookingParams params{.routeStops = std::vector<RouteStop>{*currentLocation_, std::move(*stop)}};
    startDetached(navigator().pushNamed(RouteNames::kConfirmDestination, std::move(params)));
}

void HomeScreen::handleCreateOrderRequest(
    const std::vector<std::optional<RouteStop>>& routeStops) {
    std::vector<RouteStop> present;
    std::optional<int> firstEmpty;
    // Collects the filled stops and the first empty slot. For example, [A, empty, B] gives present
    // [A, B] and firstEmpty 1, so composition opens at slot 1.
    for (std::size_t i = 0; i < routeStops.size(); ++i) {
        if (routeStops[i]) {
            present.push_back(*routeStops[i]);
        } else if (!firstEmpty) {
            firstEmpty = static_cast<int>(i);
        }
    }
    // Only a gapless route of at least two stops skips composition. A single stop still goes to
    // composition, with no slot selected.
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

void HomeScreen::openSavePlaceList() {
    navigator().closeKeyboard();
    // Whatever the list closes with, the saved places are asked for again. A RouteStop result is
    // also used as the destination.
    whenDone(navigator().pushNamed(RouteNames::kSavePlaceList), [this](const std::any& result) {
        if (const auto* stop = std::any_cast<RouteStop>(&result)) {
            onDestinationTap(*stop);
        }
        cubit_->getSavePlaces();
    });
}

void HomeScreen::openAddSavePlace(std::optional<QString> name) {
    navigator().closeKeyboard();
    // With no preset name, the argument stays an empty std::any.
    std::any argument;
    if (name) {
        argument = name->toStdString();
    }
    whenDone(navigator().pushNamed(RouteNames::kAddSavePlace, std::move(argument)),
             [this](const std::any& result) {
                 // The new place is appended locally rather than reloaded from the cubit, and the
                 // add buttons are rebuilt with it.
                 if (const auto* place = std::any_cast<SavePlace>(&result)) {
                     auto places = savePlaces_;
                     places.push_back(*place);
                     setSavePlaces(std::move(places));
                 }
             });
}

}  // namespace tindaro
