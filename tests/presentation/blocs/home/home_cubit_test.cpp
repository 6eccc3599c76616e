// The home screen's state holder against the stand-in platform and host: what each load
// publishes, which failures stay silent, the host's prepared order request, the reload on a
// stored pending order, and closing while requests are still out.

#include "presentation/blocs/home/home_cubit.h"

#include "core/events/pending_order_created_event.h"
#include "core/logger.h"
#include "domain/usecases/order/save_pending_order_use_case.h"
#include "support/async.h"
#include "support/log_capture.h"
#include "support/module_fixture.h"
#include "support/state_recorder.h"

#include <gmock/gmock.h>

namespace tindaro {
namespace {

using namespace std::chrono_literals;
using devserver::Fault;
using test::await;
using ::testing::IsEmpty;

constexpr const char* kReverse = "/stg/geo/v2/reverse";
constexpr const char* kSavedPlaces = "/api/v3/private/user-place";
constexpr const char* kOrderList = "/api/v3/public/order/list";
constexpr const char* kServiceTypes = "/v1/order/service_types";

using Recorder = test::StateRecorder<HomeCubit>;

class HomeCubitTest : public test::ModuleTest {
protected:
    // Builds a new holder on every call from the registry's objects. Tests hold it through a
    // shared_ptr because the operations it starts also keep it alive until they end.
    std::shared_ptr<HomeCubit> makeCubit() {
        return HomeCubit::create(
            registry.get<GetSavePlacesUseCase>(), registry.get<GetLocalRouteStopsUseCase>(),
            registry.get<GetGeoLocationUseCase>(), registry.get<GetPendingOrderUseCase>(),
            registry.get<GetOnGoingOrdersUseCase>(), config, registry.get<PlatformChannel>(),
            registry.get<EventBus>());
    }

    /// Gives up the test's hold on `cubit` and waits until every operation it started has
    /// ended: each one keeps the holder alive until then.
    static void settle(std::shared_ptr<HomeCubit>& cubit) {
        // A weak_ptr watches the holder without keeping it alive, so its expiry shows that the
        // last running operation has let go.
        std::weak_ptr<HomeCubit> watched = cubit;
        // The test must drop its own reference first. Without this, the count never reaches zero
        // and the spin times out.
        cubit.reset();
        ASSERT_TRUE(test::spinUntil([&] { return watched.expired(); }));
    }

    /// Waits until every operation started on `cubit` has ended, keeping the holder.
    static void idle(const std::shared_ptr<HomeCubit>& cubit) {
        // A use count of one means only the test still holds the holder, so no operation is still
        // running.
        ASSERT_TRUE(test::spinUntil([&] { return cubit.use_count() == 1; }));
    }

    /// Stores a pending order starting at the host's default position, `age` old.
    void storePendingOrder(std::chrono::minutes age, const char* serviceName = "Xe máy") {
        // Milliseconds since the epoch of now minus `age`. For example, 20min gives a stamp
        // 1,200,000 ms before now, which the tests treat as too old to show.
        const auto createdAt = std::chrono::duration_cast<std::chrono::milliseconds>(
                                   (std::chrono::system_clock::now() - age).time_since_epoch())
                                   .count();
        // A two-stop route from the shared sample route, paid in cash, so the tests can tell
        // stored orders apart by serviceName.
        PendingOrder order{.serviceId = "service-bike",
                           .serviceName = serviceName,
                           .paymentMethodCode = "CASH",
                           .totalPrice = 31000,
                           .currency = "VND",
                           .path = test::sampleRoute(2),
                           .createdAt = createdAt};
        // Awaiting success makes sure the order is stored before any holder reads it.
        ASSERT_TRUE(await(registry.get<SavePendingOrderUseCase>()->call(order)).isSuccess());
    }
};

// --- Current position ---------------------------------------------------------------------

enum class Published { Nothing, NoStop, HostStop, PickupStop, GeocodedStop };

struct PositionRow {
    const char* name;
    nlohmann::json host;
    bool geoFails;
    Published published;
};

// Lets gtest print a row by its name instead of its raw bytes.
void PrintTo(const PositionRow& row, std::ostream* out) {
    *out << row.name;
}

class HomeCurrentLocationTest : public HomeCubitTest,
                                public ::testing::WithParamInterface<PositionRow> {};

TEST_P(HomeCurrentLocationTest, PublishesWhereTheUserIs) {
    const auto& row = GetParam();
    // An empty object leaves the scenario's default position, which already has an address.
    useHost(row.host);
    if (row.geoFails) {
        // Only requests under the reverse-geocoding path fail; every other request still answers
        // normally.
        server->faults().add({.kind = Fault::Kind::Status, .status = 500, .pathPrefix = kReverse});
    }
    auto cubit = makeCubit();
    Recorder recorder(*cubit);

    cubit->getCurrentLocation();
    settle(cubit);

    // A reverse request is expected only when the host's position has no address, and that
    // includes the failing row. For example, bare_position_and_geocoding_fails asks once but
    // publishes nothing.
    const auto geocoded = row.published == Published::GeocodedStop || row.geoFails;
    EXPECT_EQ(received(kReverse).size(), geocoded ? 1U : 0U);
    const auto stops = recorder.all<UIDataLoadedState<std::optional<RouteStop>>>();
    // Every published state must be a stop state: getting the position publishes no loading state.
    EXPECT_EQ(recorder.states.size(), stops.size());
    if (row.published == Published::Nothing) {
        EXPECT_THAT(stops, IsEmpty());
        return;
    }
    ASSERT_EQ(stops.size(), 1U);
    const auto& stop = stops.front().data;
    switch (row.published) {
        case Published::NoStop:
            EXPECT_FALSE(stop.has_value());
            break;
        case Published::HostStop:
            ASSERT_TRUE(stop.has_value());
            EXPECT_EQ(stop->address,
                      host->scenario().currentLocation().at("address").get<std::string>());
            break;
        case Published::PickupStop:
            ASSERT_TRUE(stop.has_value());
            EXPECT_EQ(stop->address, host->scenario().pickup().at("address").get<std::string>());
            break;
        case Published::GeocodedStop: {
            ASSERT_TRUE(stop.has_value());
            const auto place = await(registry.get<GetGeoLocationUseCase>()->call(
                GetGeoLocationParams{10.772461, 106.698055}));
            ASSERT_TRUE(place.data());
            EXPECT_EQ(stop->address, place.data()->properties.name);
            // Guards against the comparison passing on two empty strings, since the bare
            // position's own address is empty.
            EXPECT_FALSE(stop->address.empty());
            break;
        }
        // Already handled before the switch. It is listed so the switch covers every enumerator.
        case Published::Nothing:
            break;
    }
}

// A position whose address and short address are empty, so the holder has to reverse geocode its
// coordinates.
const nlohmann::json kBarePosition = {
    {"current_location",
     {{"address", ""}, {"short_address", ""}, {"lat", 10.772461}, {"lng", 106.698055}}}};

// Each test is named after its row, so the row names must be valid gtest identifiers.
INSTANTIATE_TEST_SUITE_P(
    HostAnswers, HomeCurrentLocationTest,
    ::testing::Values(PositionRow{"host_position_with_address", nlohmann::json::object(), false,
                                  Published::HostStop},
                      PositionRow{"bare_position_is_reverse_geocoded", kBarePosition, false,
                                  Published::GeocodedStop},
                      PositionRow{"bare_position_and_geocoding_fails", kBarePosition, true,
                                  Published::Nothing},
                      PositionRow{"no_position_uses_the_pickup",
                                  {{"current_location", nullptr}},
                                  false,
                                  Published::PickupStop},
                      PositionRow{"neither_position_nor_pickup",
                                  {{"current_location", nullptr}, {"pickup", nullptr}},
                                  false,
                                  Published::NoStop}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Lists and the pending order ----------------------------------------------------------

TEST_F(HomeCubitTest, LoadsPublishTheirResults) {
    // One stored route stop gives the search history exactly one entry.
    ASSERT_TRUE(await(registry.get<LocationRepository>()->saveRouteStop(test::sampleRoute(1)[0]))
                    .isSuccess());
    // A minute-old order counts as fresh. The 20-minute order in the failure cases is too old.
    storePendingOrder(1min);
    auto cubit = makeCubit();
    Recorder recorder(*cubit);

    cubit->getSavePlaces();
    cubit->getSearchHistory();
    cubit->getPendingOrder();
    settle(cubit);

    const auto places = recorder.all<UIDataLoadedState<std::vector<SavePlace>>>();
    const auto history = recorder.all<UIDataLoadedState<std::vector<RouteStop>>>();
    const auto pending = recorder.all<UIDataLoadedState<PendingOrder>>();
    ASSERT_EQ(places.size(), 1U);
    ASSERT_EQ(history.size(), 1U);
    ASSERT_EQ(pending.size(), 1U);
    // Three states in all: one per load, and no loading states among them.
    EXPECT_EQ(recorder.states.size(), 3U);

    // The saved places the holder published are compared with what the repository itself returns.
    const auto stored = await(registry.get<LocationRepository>()->getSavePlaces());
    ASSERT_TRUE(stored.data());
    EXPECT_EQ(places.front().data, *stored.data());
    ASSERT_EQ(history.front().data.size(), 1U);
    EXPECT_EQ(history.front().data.front().address, test::sampleRoute(1)[0].address);
    EXPECT_EQ(pending.front().data.serviceName, "Xe máy");
}

// Each case arranges the server or storage, runs one load on a fresh holder, and expects nothing
// to be published at all.
TEST_F(HomeCubitTest, FailedLoadsStaySilent) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::function<void(HomeCubit&)> load;
    };
    const std::vector<Case> cases{
        {"saved places answer 500",
         [&] {
             // Saved places fail with 500 while every other path answers normally.
             server->faults().add(
                 {.kind = Fault::Kind::Status, .status = 500, .pathPrefix = kSavedPlaces});
         },
         [](HomeCubit& cubit) { cubit.getSavePlaces(); }},
        {"no pending order stored", [] {}, [](HomeCubit& cubit) { cubit.getPendingOrder(); }},
        {"pending order too old", [&] { storePendingOrder(20min); },
         [](HomeCubit& cubit) { cubit.getPendingOrder(); }},
        {"no ride running", [] {}, [](HomeCubit& cubit) { cubit.getOnGoingOrders(); }},
        {"order list answers 500",
         [&] {
             server->faults().add(
                 {.kind = Fault::Kind::Status, .status = 500, .pathPrefix = kOrderList});
         },
         [](HomeCubit& cubit) { cubit.getOnGoingOrders(); }},
    };
    // Faults are cleared after each case so a failure set up for one case does not leak into the
    // next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        auto cubit = makeCubit();
        Recorder recorder(*cubit);
        c.load(*cubit);
        settle(cubit);
        EXPECT_THAT(recorder.states, IsEmpty());
        server->faults().clear();
    }
}

/// The second stand-in user has a ride in progress in Ho Chi Minh City.
class HomeRunningRideTest : public HomeCubitTest {
protected:
    HomeRunningRideTest() { signInAsUserWithRides(); }
};

TEST_F(HomeRunningRideTest, ARideInProgressIsReportedOnceForTwoResults) {
    auto cubit = makeCubit();
    Recorder recorder(*cubit);

    cubit->getOnGoingOrders();
    cubit->getOnGoingOrders();
    settle(cubit);

    // Both calls reach the order list, so neither request is skipped or merged.
    EXPECT_EQ(received(kOrderList).size(), 2U);
    // Two identical results publish one state, so an equal state is not published twice.
    ASSERT_EQ(recorder.states.size(), 1U);
    EXPECT_TRUE(std::holds_alternative<HasOnGoingOrderState>(recorder.states.front()));
}

// --- The host's prepared order request ----------------------------------------------------

struct ExpectedStop {
    // The stop fields the test compares. Any field not listed here must stay unset.
    std::string address;
    std::string shortAddress;
    double lat;
    double lng;
};

// A prepared order request as the host sends it, with the stops and promo code it should produce.
struct RequestRow {
    const char* name;
    nlohmann::json request;
    /// Nothing when the request is abandoned; an empty slot is a stop without a value.
    std::optional<std::vector<std::optional<ExpectedStop>>> stops;
    // The promo code expected in the shared config afterwards, whether or not the request was
    // kept.
    std::optional<std::string> promoCode;
};

void PrintTo(const RequestRow& row, std::ostream* out) {
    *out << row.name;
}

class HomeCreateOrderRequestTest : public HomeCubitTest,
                                   public ::testing::WithParamInterface<RequestRow> {};

TEST_P(HomeCreateOrderRequestTest, ReadsTheHostsPreparedRoute) {
    // Without logging, an abandoned request leaves no trace to wait for, so the test cannot tell
    // when it has finished.
    if (!Logger::enabled()) {
        GTEST_SKIP() << "an abandoned request is only seen through its log line";
    }
    const auto& row = GetParam();
    // No method is called on the holder: it reads the host's prepared request by itself after
    // creation.
    useHost({{"create_order_request", row.request}});
    test::LogCapture log;
    auto cubit = makeCubit();
    Recorder recorder(*cubit);

    // Waits for either result: a published state for a kept request, or an error line for an
    // abandoned one.
    ASSERT_TRUE(test::spinUntil(
        [&] { return !recorder.states.empty() || log.errorLines(QStringLiteral("Error")) > 0; }));

    // Checked before the branch because the promo code is stored even for some abandoned requests,
    // as the last row shows.
    EXPECT_EQ(config->promoCode, row.promoCode);
    const auto requests = recorder.all<HasCreateOrderRequestState>();
    if (!row.stops) {
        EXPECT_THAT(requests, IsEmpty());
        // Exactly one "Invalid JSON" error line for the one abandoned request.
        EXPECT_EQ(log.errorLines(QStringLiteral("Error: Invalid JSON")), 1)
            << log.text().toStdString();
        return;
    }
    ASSERT_EQ(requests.size(), 1U);
    const auto& stops = requests.front().routeStops;
    // There is one slot per path entry, and null entries count as slots.
    ASSERT_EQ(stops.size(), row.stops->size());
    for (std::size_t i = 0; i < stops.size(); ++i) {
        SCOPED_TRACE(i);
        const auto& expected = (*row.stops)[i];
        ASSERT_EQ(stops[i].has_value(), expected.has_value());
        if (expected) {
            EXPECT_EQ(stops[i]->address, expected->address);
            EXPECT_EQ(stops[i]->shortAddress, expected->shortAddress);
            EXPECT_EQ(stops[i]->lat, expected->lat);
            EXPECT_EQ(stops[i]->lng, expected->lng);
            // Fields the request never carries stay empty rather than getting default values.
            EXPECT_FALSE(stops[i]->entrances);
            EXPECT_FALSE(stops[i]->name || stops[i]->mobile || stops[i]->remarks);
        }
    }
}

// Takes json values so a row can put null, a number or text in any field. The default position is
// kLandmark's.
nlohmann::json entry(nlohmann::json address, nlohmann::json lat = 10.794939,
                     nlohmann::json lng = 106.72189) {
    return {{"address", std::move(address)}, {"lat", std::move(lat)}, {"lng", std::move(lng)}};
}

// The expected short address is the address before its first comma, with the trailing space
// dropped: "Landmark 81 , 720A…" gives "Landmark 81".
const ExpectedStop kLandmark{"Landmark 81 , 720A Điện Biên Phủ, Bình Thạnh", "Landmark 81",
                             10.794939, 106.72189};

// Rows with an empty vector are kept requests with no stops, and rows with nullopt are abandoned.
// A missing position or address only empties that slot, while a wrong type abandons the whole
// request, including a whole-number latitude such as 10.
INSTANTIATE_TEST_SUITE_P(
    Requests, HomeCreateOrderRequestTest,
    ::testing::Values(
        RequestRow{"street_and_district_then_null",
                   {{"path", {entry(kLandmark.address), nullptr}}},
                   std::vector<std::optional<ExpectedStop>>{kLandmark, std::nullopt},
                   std::nullopt},
        RequestRow{"address_without_comma",
                   {{"path", {entry("Landmark 81")}}},
                   std::vector<std::optional<ExpectedStop>>{
                       ExpectedStop{"Landmark 81", "", 10.794939, 106.72189}},
                   std::nullopt},
        RequestRow{"short_address_given_is_kept",
                   {{"path",
                     {{{"address", "Chợ Bến Thành, Quận 1"},
                       {"short_address", "Chợ"},
                       {"lat", 10.772461},
                       {"lng", 106.698055}}}}},
                   std::vector<std::optional<ExpectedStop>>{
                       ExpectedStop{"Chợ Bến Thành, Quận 1", "Chợ", 10.772461, 106.698055}},
                   std::nullopt},
        RequestRow{
            "entries_without_position_or_address_are_empty_slots",
            {{"path",
              {{{"address", "Chợ Bến Thành, Quận 1"}, {"lat", 10.772461}},
               entry(nullptr),
               {{"lat", 10.7}, {"lng", 106.7}}}}},
            std::vector<std::optional<ExpectedStop>>{std::nullopt, std::nullopt, std::nullopt},
            std::nullopt},
        RequestRow{"promo_code_without_path",
                   {{"promo_code", "TET2025"}, {"service_id", "bike"}},
                   std::vector<std::optional<ExpectedStop>>{},
                   "TET2025"},
        RequestRow{"path_that_is_not_a_list",
                   {{"path", "Landmark 81"}},
                   std::vector<std::optional<ExpectedStop>>{},
                   std::nullopt},
        RequestRow{"entry_neither_object_nor_null",
                   {{"path", {entry(kLandmark.address), 42}}, {"promo_code", "TET2025"}},
                   std::nullopt,
                   std::nullopt},
        RequestRow{"address_not_text", {{"path", {entry(81)}}}, std::nullopt, std::nullopt},
        RequestRow{"short_address_not_text",
                   {{"path",
                     {{{"address", "Landmark 81"},
                       {"short_address", 81},
                       {"lat", 10.794939},
                       {"lng", 106.72189}}}}},
                   std::nullopt,
                   std::nullopt},
        RequestRow{"whole_number_latitude",
                   {{"path", {entry("Landmark 81", 10)}}},
                   std::nullopt,
                   std::nullopt},
        RequestRow{"longitude_as_text",
                   {{"path", {entry("Landmark 81", 10.794939, "106.72189")}}},
                   std::nullopt,
                   std::nullopt},
        RequestRow{"promo_code_not_text",
                   {{"path", nlohmann::json::array()}, {"promo_code", 2025}},
                   std::nullopt,
                   std::nullopt},
        RequestRow{"service_id_not_text_keeps_the_promo_code_stored_before_it",
                   {{"promo_code", "TET2025"}, {"service_id", 7}},
                   std::nullopt,
                   "TET2025"}),
    [](const auto& info) { return std::string(info.param.name); });

// --- The event bus -------------------------------------------------------------------------

TEST_F(HomeCubitTest, AStoredPendingOrderReloadsTheCard) {
    // The bus is the same one the holder was built with, so events fired here reach its listener.
    const auto bus = registry.get<EventBus>();
    storePendingOrder(1min, "Xe máy");
    auto cubit = makeCubit();
    Recorder recorder(*cubit);
    // Loads the minute-old order first so the card has a starting state to compare against.
    cubit->getPendingOrder();
    idle(cubit);
    ASSERT_EQ(recorder.all<UIDataLoadedState<PendingOrder>>().size(), 1U);

    // Heard after the holder, so its delivery means the holder has had the event too.
    bool delivered = false;
    // Listens to every Event type, so it also confirms delivery of events the holder ignores.
    const auto probe = bus->on<Event>([&](const Event&) { delivered = true; });
    // After delivery, it also waits until the holder is idle, so any reload the event started has
    // finished before the states are counted.
    const auto fireAndWait = [&](EventPtr event) {
        delivered = false;
        bus->fire(std::move(event));
        ASSERT_TRUE(test::spinUntil([&] { return delivered; }));
        idle(cubit);
    };

    // A new order is stored first so that a reload would show a different serviceName.
    storePendingOrder(0min, "Ô tô 4 chỗ");
    fireAndWait(std::make_shared<PendingOrderCreatedEvent>());
    ASSERT_EQ(recorder.all<UIDataLoadedState<PendingOrder>>().size(), 2U);
    EXPECT_EQ(recorder.all<UIDataLoadedState<PendingOrder>>().back().data.serviceName,
              "Ô tô 4 chỗ");

    // A local Event subtype that is not a PendingOrderCreatedEvent.
    struct OtherEvent : Event {};
    fireAndWait(std::make_shared<OtherEvent>());
    EXPECT_EQ(recorder.states.size(), 2U) << "only a stored pending order reloads";

    // A 20-minute-old order fails the freshness check when it is reloaded.
    storePendingOrder(20min, "Quá hạn");
    fireAndWait(std::make_shared<PendingOrderCreatedEvent>());
    EXPECT_EQ(recorder.states.size(), 2U) << "a stale order leaves the card as it was";
    // The probe's lambda refers to locals of this test, so it must be removed before they go away.
    bus->cancel(probe);
}

TEST_F(HomeCubitTest, AClosedHolderHearsNoEvent) {
    const auto bus = registry.get<EventBus>();
    storePendingOrder(1min);
    // Counted before creation: the holder adds exactly one bus listener when it is built.
    const auto listenersBefore = bus->listenerCount();
    auto cubit = makeCubit();
    Recorder recorder(*cubit);
    EXPECT_EQ(bus->listenerCount(), listenersBefore + 1);

    // Closing must take that listener off again.
    cubit->close();
    EXPECT_EQ(bus->listenerCount(), listenersBefore);
    bool delivered = false;
    // The probe shows the event has been dispatched, so an answer from the closed holder would
    // have started by now.
    const auto probe = bus->on<Event>([&](const Event&) { delivered = true; });
    bus->fire(std::make_shared<PendingOrderCreatedEvent>());
    ASSERT_TRUE(test::spinUntil([&] { return delivered; }));
    bus->cancel(probe);

    // A reload started by the event would still hold the holder.
    EXPECT_EQ(cubit.use_count(), 1);
    // Nothing at all is published, not even the pending order loaded before close.
    EXPECT_THAT(recorder.states, IsEmpty());
}

// --- Closing while requests are out --------------------------------------------------------

TEST_F(HomeCubitTest, ClosingWhileLoadsAreOutPublishesNothingMore) {
    // Each case holds back one path for 1500 ms so that one load is still out when the holder
    // closes.
    struct Case {
        const char* name;
        const char* slowPath;
        nlohmann::json host;
    };
    // They cover the ride check, the position lookup on a bare position, and the saved places.
    const std::vector<Case> cases{
        {"ride check waiting for services", kServiceTypes, nlohmann::json::object()},
        {"position waiting for reverse geocoding", kReverse, kBarePosition},
        {"saved places waiting", kSavedPlaces, nlohmann::json::object()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        useHost(c.host);
        // The delay hits only requests under this case's path; the other loads answer at once.
        server->faults().add(
            {.kind = Fault::Kind::Slow, .delay = 1500ms, .pathPrefix = c.slowPath});
        auto cubit = makeCubit();
        Recorder recorder(*cubit);
        std::optional<std::size_t> publishedBeforeClose;
        // Records how many states had been published at the moment the holder reported closing.
        QObject::connect(cubit.get(), &CubitBase::closed,
                         [&] { publishedBeforeClose = recorder.states.size(); });

        // Starts all five loads so that the slow one overlaps with the others.
        cubit->getOnGoingOrders();
        cubit->getSavePlaces();
        cubit->getSearchHistory();
        cubit->getCurrentLocation();
        cubit->getPendingOrder();
        ASSERT_TRUE(test::spinUntil([&] { return server->faults().pending() == 0; }));
        cubit->close();
        settle(cubit);

        // The closed signal must have fired for the comparison to mean anything.
        ASSERT_TRUE(publishedBeforeClose.has_value());
        // Any state published after close, by the slow load or by any other load, would raise the
        // count.
        EXPECT_EQ(recorder.states.size(), *publishedBeforeClose)
            << "a state was published after close";
    }
}

}  // namespace
}  // namespace tindaro
