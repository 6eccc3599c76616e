/*
 * Drives the pickup-confirmation map screen from the BookingParams in the route's settings. The
 * first stop of the given stops, or else of the pending order's path, is handed to
 * MapAddressScreen as the pickup to show. Confirming tracks the analytics event and pushes the
 * booking route with a copy of the params whose first stop is the edited one. Changing pushes
 * route composition with every stop. Both navigations clear the stack down to its first route.
 */
#include "presentation/view/screen_confirm_destination/confirm_destination_screen.h"

#include "core/async/start_detached.h"
#include "platform_channel/analytics_event.h"
#include "presentation/navigation/arguments/add_location_arguments.h"
#include "presentation/navigation/route_names.h"

namespace tindaro {

namespace {

/// The route's first stop: of the given stops, else of the pending order's path.
std::optional<RouteStop> firstStop(const BookingParams& params) {
    // An empty given list falls through to the pending order here, unlike in routeStops(), which
    // returns it as it is.
    if (params.routeStops && !params.routeStops->empty()) {
        return params.routeStops->front();
    }
    if (params.pendingOrder && !params.pendingOrder->path.empty()) {
        return params.pendingOrder->path.front();
    }
    return std::nullopt;
}

std::vector<std::optional<RouteStop>> slotsOf(const std::vector<RouteStop>& stops) {
    return {stops.begin(), stops.end()};
}

}  // namespace

ConfirmDestinationScreen::ConfirmDestinationScreen(Navigator& navigator, Route& route,
                                                   PlatformChannelPtr platformChannel,
                                                   MapTileSource tiles)
    : ConfirmDestinationScreen(navigator, route, std::move(platformChannel), std::move(tiles),
                               route.settings().argumentOr<BookingParams>()) {}

ConfirmDestinationScreen::ConfirmDestinationScreen(Navigator& navigator, Route& route,
                                                   PlatformChannelPtr platformChannel,
                                                   MapTileSource tiles, BookingParams params)
    : MapAddressScreen(navigator, route, std::move(platformChannel), std::move(tiles),
                       PickAddressArguments{.isPickup = true, .routeStop = firstStop(params)},
                       Look{.showChangeButton = true,
                            .showNote = true,
                            .title = qtTrId("confirm_pick_up"),
                            .titleSize = 20}),
      params_(std::move(params)) {}

std::vector<RouteStop> ConfirmDestinationScreen::routeStops() const {
    if (params_.routeStops) {
        return *params_.routeStops;
    }
    if (params_.pendingOrder) {
        return params_.pendingOrder->path;
    }
    return {};
}

void ConfirmDestinationScreen::onConfirmTap(std::optional<RouteStop> stop, QString note) {
    const std::string noteText = note.toStdString();
    AnalyticsEvent::locationPickupConfirmed(noteText, stop ? &*stop : nullptr)
        .track(*platformChannel());
    // The booking gets its own copy of the route with this pickup: the note is for this
    // booking's driver and nobody else's.
    BookingParams booking = params_;
    if (stop) {
        // An empty note keeps the stop's existing remarks rather than clearing them.
        if (!noteText.empty()) {
            stop->remarks = noteText;
        }
        // The edited stop replaces the first stop of the same list firstStop took it from. With no
        // stop, or with neither list holding stops, the params go on unchanged.
        if (booking.routeStops && !booking.routeStops->empty()) {
            booking.routeStops->front() = std::move(*stop);
        } else if (booking.pendingOrder && !booking.pendingOrder->path.empty()) {
            booking.pendingOrder->path.front() = std::move(*stop);
        }
    }
    startDetached(
        navigator().pushNamedAndRemoveUntilFirst(RouteNames::kBooking, std::move(booking)));
}

void ConfirmDestinationScreen::onChangeTap() {
    AddLocationArguments arguments{
        .routeStops = slotsOf(routeStops()), .selectedIndex = 0, .needReturnResult = false};
    startDetached(
        navigator().pushNamedAndRemoveUntilFirst(RouteNames::kAddLocation, std::move(arguments)));
}

}  // namespace tindaro
