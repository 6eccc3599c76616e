#include "domain/entities/save_place/place_detail.h"

#include "domain/entities/geo_location/string_ex.h"

namespace tindaro {

RouteStop PlaceDetail::mapToRouteStop() const {
    return RouteStop(formattedAddress.value_or(""), lat.value_or(0), lng.value_or(0),
                     formattedAddress ? StringEx::nameAddress(*formattedAddress) : std::string());
}

}  // namespace tindaro
