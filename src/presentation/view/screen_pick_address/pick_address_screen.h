#pragma once

#include "presentation/view/screen_pick_address/map_address_screen.h"

namespace tindaro {

/// "/pick-address": the rider moves the map to designate one stop of the route being
/// composed; confirming closes the screen with the stop.
class PickAddressScreen : public MapAddressScreen {
    Q_OBJECT

public:
    PickAddressScreen(Navigator& navigator, Route& route, PlatformChannelPtr platformChannel,
                      MapTileSource tiles);

protected:
    void onConfirmTap(std::optional<RouteStop> stop, QString note) override;
};

}  // namespace tindaro
