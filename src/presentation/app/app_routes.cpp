/*
 * Maps each route name to a page route. onGenerateRoutes compares the name against the RouteNames
 * constants in order, checks the argument record with requireArgument or requireNoArgument, and
 * hands pageRoute the view file, a screen builder and the state holders that route provides.
 * Builders are captureless lambdas that fetch the host bridge, map tiles and language from the
 * injector only when the navigator runs them, not when the route is made. A name that matches no
 * entry is tried last as a booking link, which re-enters the table under kBooking with the link's
 * order id. Anything else yields a null route.
 */
#include "presentation/app/app_routes.h"

#include "config/app_config.h"
#include "config/env/deployment_settings.h"
#include "platform_channel/contact_book.h"
#include "platform_channel/platform_channel.h"
#include "presentation/blocs/add_location/add_location_cubit.h"
#include "presentation/blocs/booking/booking_cubit.h"
#include "presentation/blocs/home/home_cubit.h"
#include "presentation/blocs/pick_address/pick_address_cubit.h"
#include "presentation/blocs/promo_code/promo_code_cubit.h"
#include "presentation/blocs/save_place/add_save_place_cubit.h"
#include "presentation/blocs/save_place/list_save_place_cubit.h"
#include "presentation/navigation/arguments/add_location_arguments.h"
#include "presentation/navigation/arguments/booking_params.h"
#include "presentation/navigation/arguments/pick_address_arguments.h"
#include "presentation/navigation/arguments/promo_code_detail_arguments.h"
#include "presentation/view/screen_add_location/add_location_screen.h"
#include "presentation/view/screen_add_save_place/add_save_place_screen.h"
#include "presentation/view/screen_add_single_location/add_single_location_screen.h"
#include "presentation/view/screen_booking/booking_screen.h"
#include "presentation/view/screen_confirm_destination/confirm_destination_screen.h"
#include "presentation/view/screen_for_other_booking/for_other_booking_screen.h"
#include "presentation/view/screen_home/home_screen.h"
#include "presentation/view/screen_input_code/input_code_screen.h"
#include "presentation/view/screen_list_save_place/list_save_place_screen.h"
#include "presentation/view/screen_pick_address/pick_address_screen.h"
#include "presentation/view/screen_promo_code/promo_code_detail_screen.h"
#include "presentation/view/screen_promo_code/promo_code_list_screen.h"

#include <QUrlQuery>

namespace tindaro {

namespace {

// The route table is the one place below the injector that builds screens from the registry:
// each screen gets what it needs through its constructor.
PlatformChannelPtr platform() {
    // Looked up on every call, so each screen built gets whatever the registry holds at that
    // moment rather than a value fixed when the table was set up.
    return injector().get<PlatformChannel>();
}

Language language() {
    return injector().get<AppConfig>()->language;
}

MapTileSource mapTiles() {
    return injector().get<const DeploymentSettings>()->mapTiles();
}

/// A builder of the map screens, which also take where their map's tiles come from.
template <typename ScreenT>
Route::Builder withPlatformAndMap() {
    // The lambda captures nothing, so it converts to Route::Builder with no state to outlive, and
    // the screen's dependencies are resolved only when the route builds it.
    return [](Navigator& navigator, Route& route) -> std::unique_ptr<QObject> {
        return std::make_unique<ScreenT>(navigator, route, platform(), mapTiles());
    };
}

/// A builder of the screens that take the navigator, their route and the host bridge.
template <typename ScreenT>
Route::Builder withPlatform() {
    return [](Navigator& navigator, Route& route) -> std::unique_ptr<QObject> {
        return std::make_unique<ScreenT>(navigator, route, platform());
    };
}

}  // namespace

void AppRoutes::requireNoArgument(const RouteSettings& settings) {
    if (settings.arguments.has_value()) {
        // std::any's type().name() is implementation-defined, so the message may show a mangled
        // type name rather than a readable one.
        throw std::invalid_argument("Route " + settings.name + " takes no argument, not " +
                                    settings.arguments.type().name());
    }
}

std::optional<std::string> AppRoutes::bookingLinkOrderId(const std::string& name) {
    // A plain substring test comes first, so a name without the booking path, such as the home
    // route, is never parsed as a URL.
    if (name.find(kBooking) == std::string::npos) {
        return std::nullopt;
    }
    const QUrl uri(QString::fromStdString(name));
    const QUrlQuery query(uri);
    // Example: "/booking?order_id=42" passes, while "/booking?id=42" or an invalid URL gives
    // nothing. "/booking?order_id=" does have the item, so it yields an empty string;
    // routeFromJson rejects that, but this function does not.
    if (!uri.isValid() || !query.hasQueryItem(QStringLiteral("order_id"))) {
        return std::nullopt;
    }
    // FullyDecoded turns percent escapes back into characters, so "a%20b" comes out as "a b".
    return query.queryItemValue(QStringLiteral("order_id"), QUrl::FullyDecoded).toStdString();
}

RoutePtr AppRoutes::onGenerateRoutes(const RouteSettings& settings) {
    const auto& name = settings.name;
    // The first matching name wins. Each branch validates before building, so a wrong argument
    // throws instead of producing a route.
    if (name == kHome) {
        requireNoArgument(settings);
        return pageRoute<HomeCubit>(settings, Route::viewFile("HomeScreenView.qml"),
                                    withPlatform<HomeScreen>());
    }
    if (name == kAddLocation) {
        requireArgument<AddLocationArguments>(settings);
        return pageRoute<AddLocationCubit>(settings, Route::viewFile("AddLocationScreenView.qml"),
                                           withPlatform<AddLocationScreen>());
    }
    if (name == kAddSingleLocation) {
        requireNoArgument(settings);
        return pageRoute<AddLocationCubit>(settings,
                                           Route::viewFile("AddSingleLocationScreenView.qml"),
                                           withPlatform<AddSingleLocationScreen>());
    }
    if (name == kPickAddress) {
        requireArgument<PickAddressArguments>(settings);
        return pageRoute<PickAddressCubit>(settings, Route::viewFile("MapAddressScreenView.qml"),
                                           withPlatformAndMap<PickAddressScreen>());
    }
    if (name == kConfirmDestination) {
        requireArgument<BookingParams>(settings);
        // This uses the same view and state holder as the pick-address route, but it has a
        // different screen class and takes BookingParams as its argument.
        return pageRoute<PickAddressCubit>(settings, Route::viewFile("MapAddressScreenView.qml"),
                                           withPlatformAndMap<ConfirmDestinationScreen>());
    }
    if (name == kBooking) {
        requireArgument<BookingParams>(settings);
        // Written out instead of a helper because BookingScreen also takes the language, which
        // neither helper passes.
        return pageRoute<BookingCubit>(
            settings, Route::viewFile("BookingScreenView.qml"),
            [](Navigator& navigator, Route& route) -> std::unique_ptr<QObject> {
                return std::make_unique<BookingScreen>(navigator, route, platform(), mapTiles(),
                                                       language());
            });
    }
    if (name == kPromoCodeList) {
        // With uniqueKey false at the end of the call, this route is not given a freshly generated
        // key.
        requireArgument<OrderInfo>(settings);
        return pageRoute<PromoCodeCubit>(
            settings, Route::viewFile("PromoCodeListScreenView.qml"),
            [](Navigator& navigator, Route& route) -> std::unique_ptr<QObject> {
                return std::make_unique<PromoCodeListScreen>(navigator, route);
            },
            false);
    }
    if (name == kPromoCodeDetail) {
        // From the promo list with the code's data, from the booking screen with its text.
        if (settings.arguments.type() != typeid(std::string)) {
            requireArgument<PromoCodeDetailArguments>(settings);
        }
        return pageRoute<PromoCodeCubit>(
            settings, Route::viewFile("PromoCodeDetailScreenView.qml"),
            [](Navigator& navigator, Route& route) -> std::unique_ptr<QObject> {
                return std::make_unique<PromoCodeDetailScreen>(navigator, route, language());
            });
    }
    if (name == kSavePlaceList) {
        requireNoArgument(settings);
        // Two holders are provided, so the list screen's scope offers both the saved-place list
        // and the add-location state.
        return pageRoute<ListSavePlaceCubit, AddLocationCubit>(
            settings, Route::viewFile("ListSavePlaceScreenView.qml"),
            withPlatform<ListSavePlaceScreen>());
    }
    if (name == kAddSavePlace) {
        // Optionally the name the opener proposes.
        requireArgument<std::string>(settings, true);
        return pageRoute<AddSavePlaceCubit>(settings, Route::viewFile("AddSavePlaceScreenView.qml"),
                                            withPlatform<AddSavePlaceScreen>());
    }
    if (name == kForOtherBooking) {
        // The person the order already has, or nothing.
        requireArgument<ForOtherBookingInfo>(settings, true);
        // pageRoute<> registers no state holders of its own, and the screen receives the contact
        // book directly from the registry.
        return pageRoute<>(
            settings, Route::viewFile("ForOtherBookingScreenView.qml"),
            [](Navigator& navigator, Route& route) -> std::unique_ptr<QObject> {
                return std::make_unique<ForOtherBookingScreen>(navigator, route, platform(),
                                                               injector().get<ContactBook>());
            },
            false);
    }
    if (name == kInputCode) {
        requireNoArgument(settings);
        // The code screen books with the booking it is opened over: its holder comes from there.
        if (!settings.openerScope || !settings.openerScope->provides<BookingCubit>()) {
            throw std::invalid_argument("Route " + name + " opens only over a booking");
        }
        return pageRoute<>(settings, Route::viewFile("InputCodeScreenView.qml"),
                           [](Navigator& navigator, Route& route) -> std::unique_ptr<QObject> {
                               return std::make_unique<InputCodeScreen>(navigator, route,
                                                                        platform(), language());
                           });
    }
    // Screens of the other names join the table as they are built; until then those names
    // open nothing, like any unknown name.
    if (const auto orderId = bookingLinkOrderId(name)) {
        return onGenerateRoutes({kBooking, BookingParams{.orderId = *orderId}});
    }
    // A null route tells the caller the name is unknown; routeFromJson turns this into an error.
    return nullptr;
}

}  // namespace tindaro
