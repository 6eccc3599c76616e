#pragma once

#include "core/usecases/usecase.h"
#include "domain/params/get_eta_params.h"
#include "domain/repositories/order_repository.h"

#include <memory>

namespace tindaro {

/// The arrival time of the driver nearest to the pickup. Fails without an error when there
/// is no driver, and then asks for no arrival time.
class GetEtaUseCase : public UseCase<DataState<Eta>, GetEtaParams> {
public:
    explicit GetEtaUseCase(std::shared_ptr<OrderRepository> repository);

    QCoro::Task<DataState<Eta>> call(std::optional<GetEtaParams> params) override;

    /// The driver nearest to (lat, lng) by the plain distance in degrees, as the platform's
    /// own dispatch ranks them; the first of equally near ones; none for an empty list.
    static const NearByDriver* nearestDriver(const std::vector<NearByDriver>& drivers, double lat,
                                             double lng);

private:
    std::shared_ptr<OrderRepository> repository_;
};

}  // namespace tindaro
