#include "presentation/view/screen_pick_address/pick_address_screen.h"

namespace tindaro {

namespace {

PickAddressArguments argumentsOf(const Route& route) {
    if (const auto* arguments = std::any_cast<PickAddressArguments>(&route.settings().arguments)) {
        return *arguments;
    }
    return {};
}

}  // namespace

PickAddressScreen::PickAddressScreen(Navigator& navigator, Route& route,
                                     PlatformChannelPtr platformChannel)
    : MapAddressScreen(navigator, route, std::move(platformChannel), argumentsOf(route),
                       Look{.showChangeButton = false,
                            .showNote = false,
                            .title = qtTrId("drag_location_title"),
                            .titleSize = 16}) {}

void PickAddressScreen::onConfirmTap(RouteStopPtr stop, QString /*note*/) {
    close(std::move(stop));
}

}  // namespace tindaro
