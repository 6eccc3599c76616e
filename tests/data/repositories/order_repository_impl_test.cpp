// The order repository over the stand-in platform, the stand-in host and the device store.

#include "data/repositories/order_repository_impl.h"

#include "core/error/http_client_error.h"
#include "support/async.h"
#include "support/log_capture.h"
#include "support/module_fixture.h"

#include <gmock/gmock.h>

namespace tindaro {
namespace {

using test::await;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Key;
using ::testing::Not;
using ::testing::Pair;

class OrderRepositoryTest : public test::ModuleTest {
protected:
    std::shared_ptr<OrderRepository> repository() { return registry.get<OrderRepository>(); }

    PendingOrder draft(const std::string& serviceName) {
        return PendingOrder{.serviceId = "65f1a0c0de0000000000b101",
                            .serviceName = serviceName,
                            .paymentMethodCode = "CASH",
                            .totalPrice = 31000,
                            .currency = "VND",
                            .path = test::sampleRoute(2),
                            .createdAt = 1734300000000};
    }
};

TEST_F(OrderRepositoryTest, ServicesAreRideServicesAndDriversAreAskedWithTheUsersToken) {
    const auto services = await(repository()->getServiceList(10.772461, 106.698055));
    ASSERT_TRUE(services.isSuccess());
    ASSERT_FALSE(services.data()->empty());
    EXPECT_THAT(received("/v1/order/service_types").front().query,
                Contains(Pair("delivery_type", "RIDE")));

    const auto drivers =
        await(repository()->getNearByDrivers(services.data()->front().id, 10.772461, 106.698055));
    ASSERT_TRUE(drivers.isSuccess());
    EXPECT_FALSE(drivers.data()->empty());
    EXPECT_THAT(received("/v1/order/nearby_suppliers").front().query,
                Contains(Pair("token", "dev-access-token-1")));
}

TEST_F(OrderRepositoryTest, RunningOrdersAskForTheStatusTextsJoinedWithoutSpaces) {
    const auto orders = await(
        repository()->getOrders({kRunningOrderStatuses.begin(), kRunningOrderStatuses.end()}));
    ASSERT_TRUE(orders.isSuccess());
    const auto requests = received("/api/v3/public/order/list");
    ASSERT_EQ(requests.size(), 1U);
    EXPECT_THAT(requests.front().query,
                ElementsAre(Pair("fields", ApiServices::kOrderFields),
                            Pair("status", "PAYING,ASSIGNING,ACCEPTED,IN PROCESS")));
}

TEST_F(OrderRepositoryTest, CreatedOrderCarriesTheHostsAttributionWhenItHasSome) {
    const auto info = test::pricedOrder(*registry.get<ApiServices>(), 2);

    const auto attributed = await(repository()->createOrder(info));
    ASSERT_TRUE(attributed.isSuccess()) << (attributed.error() ? attributed.error()->what() : "");
    EXPECT_FALSE(attributed.data()->id.empty());

    host->setFault("getAppsFlyerConversionData", host::Fault::error("UNAVAILABLE"));
    const auto plain = await(repository()->createOrder(info));
    ASSERT_TRUE(plain.isSuccess()) << (plain.error() ? plain.error()->what() : "");
    EXPECT_NE(plain.data()->id, attributed.data()->id);

    const auto requests = received("/api/v3/private/order/create");
    ASSERT_EQ(requests.size(), 2U);
    EXPECT_THAT(requests[0].query, Contains(Pair("media_source", "zorvane_referral")));
    EXPECT_THAT(requests[1].query, IsEmpty());

    const auto detail = await(repository()->getOrderDetail(plain.data()->id));
    ASSERT_TRUE(detail.isSuccess()) << (detail.error() ? detail.error()->what() : "");
}

TEST_F(OrderRepositoryTest, PendingOrdersAreKeptUntilDeleted) {
    ASSERT_TRUE(await(repository()->savePendingOrder(draft("Xe máy"))).isSuccess());
    ASSERT_TRUE(await(repository()->savePendingOrder(draft("Ô tô 4 chỗ"))).isSuccess());
    const auto stored = await(repository()->getPendingOrders());
    ASSERT_TRUE(stored.isSuccess());
    ASSERT_EQ(stored.data()->size(), 2U);
    EXPECT_EQ(stored.data()->front().serviceName, "Xe máy");

    ASSERT_TRUE(await(repository()->deletePendingOrders()).isSuccess());
    const auto none = await(repository()->getPendingOrders());
    ASSERT_TRUE(none.isSuccess());
    EXPECT_THAT(*none.data(), IsEmpty());
}

TEST_F(OrderRepositoryTest, AnUnknownBookNowCodeIsAFailureWithTheServersMessage) {
    test::LogCapture log;
    const auto driver = await(repository()->getDriverInfoBookNow("9999", ""));
    ASSERT_TRUE(driver.isFailed());
    const auto* http = dynamic_cast<const HttpClientError*>(driver.error().get());
    ASSERT_NE(http, nullptr);
    ASSERT_TRUE(http->response());
    EXPECT_EQ(http->response()->statusCode, 404);
    EXPECT_EQ(log.errorLines(QStringLiteral("Error")), 1);

    const auto known = await(repository()->getDriverInfoBookNow("1234", ""));
    EXPECT_TRUE(known.isSuccess());
}

}  // namespace
}  // namespace tindaro
