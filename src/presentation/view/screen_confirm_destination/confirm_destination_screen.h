#pragma once

#include "presentation/navigation/arguments/booking_params.h"
#include "presentation/view/screen_pick_address/map_address_screen.h"

namespace tindaro {

/// "/confirm-destination": the last step before booking. The route's pickup is shown on the
/// map to be moved, given an entrance and a note for the driver; confirming opens the booking
/// with it, changing goes back to composing the route.
class ConfirmDestinationScreen : public MapAddressScreen {
    Q_OBJECT

public:
    ConfirmDestinationScreen(Navigator& navigator, Route& route, PlatformChannelPtr platformChannel,
                             MapTileSource tiles);

    const BookingParams& params() const { return params_; }

protected:
    void onConfirmTap(std::optional<RouteStop> stop, QString note) override;
    void onChangeTap() override;

private:
    ConfirmDestinationScreen(Navigator& navigator, Route& route, PlatformChannelPtr platformChannel,
                             MapTileSource tiles, BookingParams params);
    /// The route's stops: the given ones, else the pending order's, else none.
    std::vector<RouteStop> routeStops() const;

    BookingParams params_;
};

}  // namespace tindaro
