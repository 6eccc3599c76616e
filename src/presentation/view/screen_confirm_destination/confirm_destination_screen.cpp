#include "presentation/view/screen_confirm_destination/confirm_destination_screen.h"

#include "core/async/start_detached.h"
#include "platform_channel/analytics_event.h"
#include "presentation/navigation/route_names.h"
#include "presentation/view/screen_add_location/add_location_arguments.h"

namespace tindaro {

namespace {

/// The route's first stop: of the given stops, else of the pending order's path.
RouteStopPtr firstStop(const BookingParams& params) {
    if (params.routeStops && !params.routeStops->empty()) {
        return params.routeStops->front();
    }
    if (params.pendingOrder && params.pendingOrder->path && !params.pendingOrder->path->empty()) {
        return params.pendingOrder->path->front();
    }
    return nullptr;
}

}  // namespace

ConfirmDestinationScreen::ConfirmDestinationScreen(Navigator& navigator, Route& route,
                                                   PlatformChannelPtr platformChannel)
    : ConfirmDestinationScreen(navigator, route, std::move(platformChannel),
                               route.settings().argumentOr<BookingParams>()) {}

ConfirmDestinationScreen::ConfirmDestinationScreen(Navigator& navigator, Route& route,
                                                   PlatformChannelPtr platformChannel,
                                                   BookingParams params)
    : MapAddressScreen(navigator, route, std::move(platformChannel),
                       PickAddressArguments{.isPickup = true, .routeStop = firstStop(params)},
                       Look{.showChangeButton = true,
                            .showNote = true,
                            .title = qtTrId("confirm_pick_up"),
                            .titleSize = 20}),
      params_(std::move(params)) {}

std::vector<RouteStopPtr> ConfirmDestinationScreen::routeStops() const {
    if (params_.routeStops) {
        return *params_.routeStops;
    }
    if (params_.pendingOrder && params_.pendingOrder->path) {
        return *params_.pendingOrder->path;
    }
    return {};
}

void ConfirmDestinationScreen::onConfirmTap(RouteStopPtr stop, QString note) {
    const std::string noteText = note.toStdString();
    AnalyticsEvent::locationPickupConfirmed(noteText, stop.get()).track(*platformChannel());
    if (stop && !noteText.empty()) {
        stop->remarks = noteText;
    }
    if (stop) {
        if (params_.routeStops && !params_.routeStops->empty()) {
            params_.routeStops->front() = stop;
        } else if (params_.pendingOrder && params_.pendingOrder->path &&
                   !params_.pendingOrder->path->empty()) {
            params_.pendingOrder->path->front() = stop;
        }
    }
    startDetached(navigator().pushNamedAndRemoveUntilFirst(RouteNames::kBooking, params_));
}

void ConfirmDestinationScreen::onChangeTap() {
    AddLocationArguments arguments{
        .routeStops = routeStops(), .selectedIndex = 0, .needReturnResult = false};
    startDetached(
        navigator().pushNamedAndRemoveUntilFirst(RouteNames::kAddLocation, std::move(arguments)));
}

}  // namespace tindaro
