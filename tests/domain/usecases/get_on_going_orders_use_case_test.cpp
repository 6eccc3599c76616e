// Running rides: only orders of ride services offered where the user is now count. The
// second stand-in user has a ride accepted in Ho Chi Minh City and one in process in Hanoi.

#include "domain/usecases/order/get_on_going_orders_use_case.h"

#include "support/async.h"
#include "support/module_fixture.h"

#include <gmock/gmock.h>

namespace tindaro {
namespace {

using test::await;
using ::testing::ElementsAre;
using ::testing::Field;
using ::testing::IsEmpty;

class GetOnGoingOrdersUseCaseTest : public test::ModuleTest {
protected:
    GetOnGoingOrdersUseCaseTest() { signInAsUserWithRides(); }

    DataState<std::vector<Order>> running() {
        return await(registry.get<GetOnGoingOrdersUseCase>()->call());
    }

    static nlohmann::json at(double lat, double lng) {
        return {{"current_location",
                 {{"address", "Vị trí hiện tại"},
                  {"short_address", "Vị trí"},
                  {"lat", lat},
                  {"lng", lng}}}};
    }

    static constexpr const char* kOrderList = "/api/v3/public/order/list";
};

TEST_F(GetOnGoingOrdersUseCaseTest, OnlyRidesOfServicesOfferedHereCount) {
    struct Case {
        const char* city;
        nlohmann::json host;
        const char* expectedOrder;
    };
    const std::vector<Case> cases{
        {"Ho Chi Minh City", at(10.772461, 106.698055), "65f4b0c0de00000000000201"},
        {"Hanoi", at(21.02889, 105.8525), "65f4b0c0de00000000000202"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.city);
        useHost(c.host);
        const auto orders = running();
        ASSERT_TRUE(orders.isSuccess()) << (orders.error() ? orders.error()->what() : "");
        EXPECT_THAT(*orders.data(), ElementsAre(Field(&Order::id, c.expectedOrder)));
    }
}

TEST_F(GetOnGoingOrdersUseCaseTest, NoRideRunningIsAnEmptySuccess) {
    useHost(at(16.0611, 108.2272));
    const auto orders = running();
    ASSERT_TRUE(orders.isSuccess());
    EXPECT_THAT(*orders.data(), IsEmpty());
}

TEST_F(GetOnGoingOrdersUseCaseTest, WithoutAPositionNothingIsAsked) {
    useHost({{"current_location", nullptr}, {"pickup", nullptr}});
    const auto orders = running();
    EXPECT_TRUE(orders.isFailed());
    EXPECT_EQ(orders.error(), nullptr);
    EXPECT_THAT(received("/v1/order/service_types"), IsEmpty());
    EXPECT_THAT(received(kOrderList), IsEmpty());
}

TEST_F(GetOnGoingOrdersUseCaseTest, TheHostsPickupStandsInForAMissingPosition) {
    useHost({{"current_location", nullptr}});
    const auto orders = running();
    ASSERT_TRUE(orders.isSuccess());
    EXPECT_THAT(*orders.data(), ElementsAre(Field(&Order::id, "65f4b0c0de00000000000201")));
}

TEST_F(GetOnGoingOrdersUseCaseTest, FailuresOfTheTwoRequests) {
    server->faults().add({.kind = devserver::Fault::Kind::Status,
                          .status = 500,
                          .pathPrefix = "/v1/order/service_types"});
    const auto noServices = running();
    EXPECT_TRUE(noServices.isFailed());
    EXPECT_EQ(noServices.error(), nullptr) << "a missing service list is silent";
    EXPECT_THAT(received(kOrderList), IsEmpty());

    server->faults().add(
        {.kind = devserver::Fault::Kind::Status, .status = 500, .pathPrefix = kOrderList});
    const auto noOrders = running();
    EXPECT_TRUE(noOrders.isFailed());
    EXPECT_NE(noOrders.error(), nullptr) << "the order list's failure is passed on";
}

}  // namespace
}  // namespace tindaro
