#pragma once

#include "domain/entities/route_stop/route_stop.h"

#include <string>

namespace tindaro {

struct GetEtaParams {
    /// The pickup: stop 0 of the order's route.
    RouteStop routeStop;
    /// The chosen service's id.
    std::string serviceId;
};

}  // namespace tindaro
