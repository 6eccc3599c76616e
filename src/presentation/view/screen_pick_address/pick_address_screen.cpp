/*
 * Sets up the map-under-a-pin screen for picking one route stop, with a fixed title, no change
 * button and no note, and with the arguments read from the route.
 */
#include "presentation/view/screen_pick_address/pick_address_screen.h"

namespace tindaro {

PickAddressScreen::PickAddressScreen(Navigator& navigator, Route& route,
                                     PlatformChannelPtr platformChannel, MapTileSource tiles)
    : MapAddressScreen(navigator, route, std::move(platformChannel), std::move(tiles),
                       route.settings().argumentOr<PickAddressArguments>(),
                       Look{.showChangeButton = false,
                            .showNote = false,
                            .title = qtTrId("drag_location_title"),
                            .titleSize = 16}) {}

// The note is ignored, since this screen never shows one; with no stop under the pin it still
// closes, with no result.
void PickAddressScreen::onConfirmTap(std::optional<RouteStop> stop, QString /*note*/) {
    if (stop) {
        close(std::move(*stop));
    } else {
        close();
    }
}

}  // namespace tindaro
