// Whether the unfinished booking kept on the device is still offered: its age in whole
// minutes and its distance from where the user stands now.

#include "domain/usecases/order/get_pending_order_use_case.h"

#include "core/clock.h"
#include "domain/usecases/order/save_pending_order_use_case.h"
#include "support/async.h"
#include "support/module_fixture.h"

#include <gmock/gmock.h>
#include <GeographicLib/Geodesic.hpp>
#include <limits>

namespace tindaro {
namespace {

using namespace std::chrono_literals;
using test::await;
using ::testing::IsEmpty;

constexpr double kHereLat = 10.772461;
constexpr double kHereLng = 106.698055;
const Clock::TimePoint kNow = Clock::TimePoint(1734300000000ms);

/// The point `metres` due north of here, on the ellipsoid.
std::pair<double, double> north(double metres) {
    double lat = 0;
    double lng = 0;
    GeographicLib::Geodesic::WGS84().Direct(kHereLat, kHereLng, 0, metres, lat, lng);
    return {lat, lng};
}

struct PendingRow {
    const char* name;
    std::chrono::milliseconds age;
    double metresAway;
    nlohmann::json host;
    bool offered;
};

void PrintTo(const PendingRow& row, std::ostream* out) {
    *out << row.name;
}

class GetPendingOrderUseCaseTest : public test::ModuleTest,
                                   public ::testing::WithParamInterface<PendingRow> {
protected:
    void SetUp() override {
        ModuleTest::SetUp();
        Clock::set([] { return kNow; });
    }
    void TearDown() override {
        Clock::reset();
        ModuleTest::TearDown();
    }

    PendingOrder store(std::chrono::milliseconds age, double metresAway) {
        const auto [lat, lng] = north(metresAway);
        std::vector<RouteStop> path{RouteStop("Điểm đón", lat, lng, "Điểm đón"),
                                    RouteStop("Dinh Độc Lập", 10.777, 106.6953, "Dinh")};
        auto order =
            PendingOrder{.serviceId = "65f1a0c0de0000000000b101",
                         .serviceName = "Xe máy",
                         .paymentMethodCode = "CASH",
                         .totalPrice = 31000,
                         .currency = "VND",
                         .path = path,
                         .createdAt = std::chrono::duration_cast<std::chrono::milliseconds>(
                                          (kNow - age).time_since_epoch())
                                          .count()};
        EXPECT_TRUE(await(registry.get<SavePendingOrderUseCase>()->call(order)).isSuccess());
        return order;
    }

    std::size_t storedCount() {
        const auto stored = await(registry.get<OrderRepository>()->getPendingOrders());
        return stored.data() ? stored.data()->size() : 0;
    }
};

TEST_P(GetPendingOrderUseCaseTest, OffersOnlyARecentOrderStartedNearby) {
    const auto& row = GetParam();
    useHost(row.host);
    const auto stored = store(row.age, row.metresAway);

    const auto result = await(registry.get<GetPendingOrderUseCase>()->call());
    if (row.offered) {
        ASSERT_TRUE(result.isSuccess());
        ASSERT_TRUE(result.data());
        EXPECT_EQ(result.data()->serviceName, stored.serviceName);
        EXPECT_EQ(storedCount(), 1U);
        return;
    }
    EXPECT_TRUE(result.isFailed());
    EXPECT_EQ(result.error(), nullptr);
    // The deletion runs on after the answer; the store empties shortly.
    EXPECT_TRUE(test::spinUntil([&] { return storedCount() == 0; }));
}

const nlohmann::json kHere = {{"current_location",
                               {{"address", "Chợ Bến Thành"},
                                {"short_address", "Chợ Bến Thành"},
                                {"lat", kHereLat},
                                {"lng", kHereLng}}}};

INSTANTIATE_TEST_SUITE_P(
    AgeAndDistance, GetPendingOrderUseCaseTest,
    ::testing::Values(
        PendingRow{"fresh_and_here", 1min, 0, kHere, true},
        PendingRow{"fifteen_minutes", 15min, 100, kHere, true},
        PendingRow{"fifteen_minutes_fifty_nine_seconds", 15min + 59s + 999ms, 100, kHere, true},
        PendingRow{"sixteen_minutes", 16min, 100, kHere, false},
        PendingRow{"two_hundred_ninety_nine_metres", 1min, 299, kHere, true},
        PendingRow{"three_hundred_one_metres", 1min, 301, kHere, false},
        // A distance that cannot be computed is not known to be too far.
        PendingRow{"distance_not_a_number", 1min, std::numeric_limits<double>::quiet_NaN(), kHere,
                   true},
        PendingRow{"far_but_no_position", 1min, 5000, {{"current_location", nullptr}}, true},
        PendingRow{"far_and_the_host_fails",
                   1min,
                   5000,
                   {{"faults", {{"getCurrentLocation", {{"kind", "error"}, {"code", "DENIED"}}}}}},
                   true},
        PendingRow{"old_and_no_position", 20min, 0, {{"current_location", nullptr}}, false}),
    [](const auto& info) { return std::string(info.param.name); });

class PendingOrderStoreTest : public test::ModuleTest {};

TEST_F(PendingOrderStoreTest, NothingStoredIsASilentFailure) {
    const auto result = await(registry.get<GetPendingOrderUseCase>()->call());
    EXPECT_TRUE(result.isFailed());
    EXPECT_EQ(result.error(), nullptr);
}

TEST_F(PendingOrderStoreTest, SavingTwiceKeepsOnlyTheLastDraft) {
    const auto save = [&](const char* serviceName) {
        auto order = PendingOrder{.serviceId = "65f1a0c0de0000000000b101",
                                  .serviceName = serviceName,
                                  .path = test::sampleRoute(2),
                                  .createdAt = 1734300000000};
        return await(registry.get<SavePendingOrderUseCase>()->call(order));
    };
    ASSERT_TRUE(save("Xe máy").isSuccess());
    ASSERT_TRUE(save("Ô tô 4 chỗ").isSuccess());

    const auto stored = await(registry.get<OrderRepository>()->getPendingOrders());
    ASSERT_TRUE(stored.isSuccess());
    ASSERT_EQ(stored.data()->size(), 1U);
    EXPECT_EQ(stored.data()->front().serviceName, "Ô tô 4 chỗ");
}

TEST(PendingOrderAgeTest, WholeMinutesAreTruncated) {
    const auto at = [](std::chrono::microseconds sinceEpoch) {
        return Clock::TimePoint(sinceEpoch);
    };
    const std::int64_t created = 1734300000000;
    EXPECT_EQ(GetPendingOrderUseCase::ageInMinutes(created, at(1734300000000ms + 59999999us)), 0);
    EXPECT_EQ(GetPendingOrderUseCase::ageInMinutes(created, at(1734300000000ms + 60000ms)), 1);
    EXPECT_EQ(GetPendingOrderUseCase::ageInMinutes(created, at(1734300000000ms + 16min - 1us)), 15);
}

}  // namespace
}  // namespace tindaro
