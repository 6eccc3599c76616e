#include "support/module_fixture.h"

#include "platform_channel/platform_binding.h"
#include "support/async.h"

#include <QFile>

namespace tindaro::test {

namespace {

nlohmann::json defaultScenario() {
    QFile file(QStringLiteral(":/host/scenarios/default.json"));
    if (!file.open(QIODevice::ReadOnly)) {
        throw std::runtime_error("the default host scenario is not built in");
    }
    return nlohmann::json::parse(file.readAll().toStdString());
}

}  // namespace

void ModuleTest::SetUp() {
    PlatformTest::SetUp();
    useHost(nlohmann::json::object());
}

void ModuleTest::TearDown() {
    PlatformBinding::uninstall();
    PlatformTest::TearDown();
}

void ModuleTest::useHost(const nlohmann::json& changes) {
    auto scenario = defaultScenario();
    scenario.merge_patch(changes);
    host = std::make_shared<host::StandInHost>(host::Scenario::fromJson(scenario));
    PlatformBinding::install(host::StandInHost::makeBinding(host));
}

std::vector<devserver::ReceivedRequest> ModuleTest::received(const std::string& path) const {
    return server->requests().to(path);
}

std::vector<RouteStop> sampleRoute(int stops) {
    std::vector<RouteStop> path;
    const std::vector<std::tuple<std::string, double, double>> points{
        {"Chợ Bến Thành", 10.772461, 106.698055},
        {"Nhà thờ Đức Bà Sài Gòn", 10.779783, 106.699018},
        {"Dinh Độc Lập", 10.777, 106.6953}};
    for (int i = 0; i < stops; ++i) {
        const auto& [name, lat, lng] = points.at(static_cast<std::size_t>(i));
        path.emplace_back(name + ", Quận 1, Hồ Chí Minh", lat, lng, name);
    }
    return path;
}

OrderInfo pricedOrder(ApiServices& api, int stops) {
    auto path = sampleRoute(stops);
    const auto services = await(api.getServiceList(path[0].lat, path[0].lng, "RIDE"));
    EXPECT_FALSE(services.empty());
    const auto methods = await(api.getOrderPaymentMethods());
    EXPECT_FALSE(methods.empty());
    if (services.empty() || methods.empty()) {
        return OrderInfo(std::nullopt, path);
    }
    OrderInfo info(std::nullopt, path,
                   OrderInfoParts{.service = services.front(), .paymentMethod = methods.front()});
    const auto fees = await(api.estimateFee(EstimateFeeRequestParams::fromOrderInfo(info)));
    EXPECT_FALSE(fees.empty());
    if (!fees.empty() && fees.front().data) {
        info.estimatedFee = *fees.front().data;
    }
    return info;
}

}  // namespace tindaro::test
