#pragma once

#include "data/datasources/remote/api_service.h"
#include "domain/entities/order_info/order_info.h"
#include "stand_in_host.h"
#include "support/box_store_support.h"
#include "support/platform_fixture.h"

#include <memory>
#include <nlohmann/json.hpp>

namespace tindaro::test {

/// Everything the module meets when it runs: the stand-in platform, the device store and the
/// filled registry of `PlatformTest`, and the stand-in host installed as the module's binding
/// (the default scenario: a user at Chợ Bến Thành).
class ModuleTest : public PlatformTest {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Installs a new host answering from the default scenario with `changes` merged in
    /// (a JSON merge patch: null removes a key).
    void useHost(const nlohmann::json& changes);

    /// The requests the stand-in platform received at exactly `path`.
    std::vector<devserver::ReceivedRequest> received(const std::string& path) const;

    std::shared_ptr<host::StandInHost> host;
};

/// A route of up to three stops in the centre of Ho Chi Minh City, pickup first.
std::vector<RouteStop> sampleRoute(int stops);

/// An order on `stops` sample stops, with the first ride service offered at the pickup,
/// the first payment method and the fee the platform estimates for them.
OrderInfo pricedOrder(ApiServices& api, int stops);

}  // namespace tindaro::test
