#include "domain/entities/save_place/save_place.h"

namespace tindaro {

RouteStop SavePlace::mapToRouteStop() const {
    return RouteStop(address, location.latitude(), location.longitude(), name);
}

}  // namespace tindaro
