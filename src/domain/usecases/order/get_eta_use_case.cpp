#include "domain/usecases/order/get_eta_use_case.h"

#include <cmath>
#include <limits>

namespace tindaro {

GetEtaUseCase::GetEtaUseCase(std::shared_ptr<OrderRepository> repository)
    : repository_(std::move(repository)) {}

const NearByDriver* GetEtaUseCase::nearestDriver(const std::vector<NearByDriver>& drivers,
                                                 double lat, double lng) {
    const NearByDriver* best = nullptr;
    double bestDistance = std::numeric_limits<double>::max();
    for (const auto& driver : drivers) {
        const double distance = std::sqrt((lat - driver.lat) * (lat - driver.lat) +
                                          (lng - driver.lng) * (lng - driver.lng));
        // Strictly nearer only: the first of equals stays, and NaN never compares smaller.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = &driver;
        }
    }
    return best;
}

QCoro::Task<DataState<Eta>> GetEtaUseCase::call(std::optional<GetEtaParams> params) {
    const auto repository = repository_;
    const auto& pickup = requiredParams(params, "GetEtaUseCase").routeStop;
    const double lat = pickup.lat;
    const double lng = pickup.lng;
    const auto drivers = co_await repository->getNearByDrivers(params->serviceId, lat, lng);
    if (drivers.isFailed() || !drivers.data()) {
        co_return DataFailed<Eta>(drivers.error());
    }
    const auto* nearest = nearestDriver(*drivers.data(), lat, lng);
    if (!nearest) {
        co_return DataFailed<Eta>();
    }
    co_return co_await repository->getETA(lat, lng, nearest->lat, nearest->lng);
}

}  // namespace tindaro
