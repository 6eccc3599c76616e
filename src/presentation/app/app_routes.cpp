#include "presentation/app/app_routes.h"

#include "presentation/blocs/add_location/add_location_cubit.h"
#include "presentation/blocs/booking/booking_cubit.h"
#include "presentation/blocs/home/home_cubit.h"
#include "presentation/blocs/pick_address/pick_address_cubit.h"
#include "presentation/blocs/promo_code/promo_code_cubit.h"
#include "presentation/blocs/save_place/add_save_place_cubit.h"
#include "presentation/blocs/save_place/list_save_place_cubit.h"
#include "presentation/view/screen_add_location/add_location_screen.h"
#include "presentation/view/screen_add_save_place/add_save_place_screen.h"
#include "presentation/view/screen_add_single_location/add_single_location_screen.h"
#include "presentation/view/screen_booking/booking_params.h"
#include "presentation/view/screen_booking/booking_screen.h"
#include "presentation/view/screen_booking/input_code_arguments.h"
#include "presentation/view/screen_confirm_destination/confirm_destination_screen.h"
#include "presentation/view/screen_for_other_booking/for_other_booking_screen.h"
#include "presentation/view/screen_home/home_screen.h"
#include "presentation/view/screen_input_code/input_code_screen.h"
#include "presentation/view/screen_list_save_place/list_save_place_screen.h"
#include "presentation/view/screen_pick_address/pick_address_screen.h"
#include "presentation/view/screen_promo_code/promo_code_detail_arguments.h"
#include "presentation/view/screen_promo_code/promo_code_detail_screen.h"
#include "presentation/view/screen_promo_code/promo_code_list_screen.h"

#include <QUrlQuery>

namespace tindaro {

void AppRoutes::requireNoArgument(const RouteSettings& settings) {
    if (settings.arguments.has_value()) {
        throw std::invalid_argument("Route " + settings.name + " takes no argument, not " +
                                    settings.arguments.type().name());
    }
}

std::optional<std::string> AppRoutes::bookingLinkOrderId(const std::string& name) {
    if (name.find(kBooking) == std::string::npos) {
        return std::nullopt;
    }
    const QUrl uri(QString::fromStdString(name));
    const QUrlQuery query(uri);
    if (!uri.isValid() || !query.hasQueryItem(QStringLiteral("order_id"))) {
        return std::nullopt;
    }
    return query.queryItemValue(QStringLiteral("order_id"), QUrl::FullyDecoded).toStdString();
}

RoutePtr AppRoutes::onGenerateRoutes(const RouteSettings& settings) {
    const auto& name = settings.name;
    if (name == kHome) {
        requireNoArgument(settings);
        return pageRoute<HomeScreen, HomeCubit>(settings, Route::viewFile("HomeScreen.qml"));
    }
    if (name == kAddLocation) {
        requireArgument<AddLocationArguments>(settings);
        return pageRoute<AddLocationScreen, AddLocationCubit>(
            settings, Route::viewFile("AddLocationScreen.qml"));
    }
    if (name == kAddSingleLocation) {
        requireNoArgument(settings);
        return pageRoute<AddSingleLocationScreen, AddLocationCubit>(
            settings, Route::viewFile("AddSingleLocationScreen.qml"));
    }
    if (name == kPickAddress) {
        requireArgument<PickAddressArguments>(settings);
        return pageRoute<PickAddressScreen, PickAddressCubit>(
            settings, Route::viewFile("MapAddressScreen.qml"));
    }
    if (name == kConfirmDestination) {
        requireArgument<BookingParams>(settings);
        return pageRoute<ConfirmDestinationScreen, PickAddressCubit>(
            settings, Route::viewFile("MapAddressScreen.qml"));
    }
    if (name == kBooking) {
        requireArgument<BookingParams>(settings);
        return pageRoute<BookingScreen, BookingCubit>(settings,
                                                      Route::viewFile("BookingScreen.qml"));
    }
    if (name == kPromoCodeList) {
        requireArgument<std::shared_ptr<OrderInfo>>(settings);
        return pageRoute<PromoCodeListScreen, PromoCodeCubit>(
            settings, Route::viewFile("PromoCodeListScreen.qml"));
    }
    if (name == kPromoCodeDetail) {
        // From the promo list with the code's data, from the booking screen with its text.
        if (settings.arguments.type() != typeid(std::string)) {
            requireArgument<PromoCodeDetailArguments>(settings);
        }
        return pageRoute<PromoCodeDetailScreen, PromoCodeCubit>(
            settings, Route::viewFile("PromoCodeDetailScreen.qml"));
    }
    if (name == kSavePlaceList) {
        requireNoArgument(settings);
        return pageRoute<ListSavePlaceScreen, ListSavePlaceCubit, AddLocationCubit>(
            settings, Route::viewFile("ListSavePlaceScreen.qml"));
    }
    if (name == kAddSavePlace) {
        // Optionally the name the opener proposes.
        requireArgument<std::string>(settings, true);
        return pageRoute<AddSavePlaceScreen, AddSavePlaceCubit>(
            settings, Route::viewFile("AddSavePlaceScreen.qml"));
    }
    if (name == kForOtherBooking) {
        // The person the order already has, or nothing.
        requireArgument<ForOtherBookingInfo>(settings, true);
        return pageRoute<ForOtherBookingScreen>(settings,
                                                Route::viewFile("ForOtherBookingScreen.qml"));
    }
    if (name == kInputCode) {
        requireArgument<InputCodeArguments>(settings);
        return pageRoute<InputCodeScreen, BookingCubit>(settings,
                                                        Route::viewFile("InputCodeScreen.qml"));
    }
    // Screens of the other names join the table as they are built; until then those names
    // open nothing, like any unknown name.
    if (const auto orderId = bookingLinkOrderId(name)) {
        return onGenerateRoutes({kBooking, BookingParams{.orderId = *orderId}});
    }
    return nullptr;
}

}  // namespace tindaro
