// The booking state holder driven against the stand-in platform and host: the order of
// its steps, what each user action re-runs, and what it stores and reports.

#include "presentation/blocs/booking/booking_cubit.h"

#include "core/error/http_client_error.h"
#include "core/event_bus.h"
#include "core/events/pending_order_created_event.h"
#include "data/datasources/local/shared_preferences_wrapper.h"
#include "domain/repositories/order_repository.h"
#include "presentation/blocs/add_location/add_location_state.h"
#include "presentation/blocs/home/home_cubit.h"
#include "presentation/blocs/home/home_state.h"
#include "support/async.h"
#include "support/module_fixture.h"
#include "support/state_recorder.h"

#include <gmock/gmock.h>
#include <QSettings>
#include <set>

namespace tindaro {
namespace {

using namespace std::chrono_literals;
using devserver::Fault;
using test::await;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr const char* kBike = "65f1a0c0de0000000000b101";
constexpr const char* kCar4 = "65f1a0c0de0000000000c104";
constexpr const char* kServices = "/v1/order/service_types";
constexpr const char* kMethods = "/api/v3/private/payment/customers/methods/ride";
constexpr const char* kEstimate = "/api/v3/private/order/estimate";
constexpr const char* kCreate = "/api/v3/private/order/create";
constexpr const char* kEta = "/staging/api/v1/ride_hailing_eta";
constexpr const char* kRunningOrders = "/api/v3/public/order/list";

/// A state as a short text. "booking:SPFE" names the parts the order holds (service, payment
/// method, fee, arrival time).
std::string describe(const BookingCubit::State& state) {
    return std::visit(
        Overloaded{
            [](const BookingState& booking) {
                const auto& order = booking.orderInfo;
                std::string parts = "booking:";
                parts += order.service ? 'S' : '-';
                parts += order.paymentMethod ? 'P' : '-';
                parts += order.estimatedFee ? 'F' : '-';
                parts += order.eta ? 'E' : '-';
                return parts;
            },
            [](const UILoadingState& loading) {
                return std::string(loading.isLoading ? "loading:on" : "loading:off");
            },
            [](const UIErrorState&) { return std::string("error"); },
            [](const EstimatedFeeError&) { return std::string("fee-error"); },
            [](const PickupLocationNotSupport&) { return std::string("not-supported"); },
            [](const HasOnGoingOrderState&) { return std::string("on-going"); },
            [](const CreateOrderSuccess&) { return std::string("created"); },
            [](const UIInitialState&) { return std::string("initial"); },
            [](const GetOrderDetailSuccess&) { return std::string("detail"); },
            [](const GetDriverInfoBookNowSuccess&) { return std::string("driver"); },
            [](const GetDriverInfoBookNowError&) { return std::string("driver-error"); },
        },
        state);
}

class BookingCubitTest : public test::ModuleTest {
protected:
    void SetUp() override {
        ModuleTest::SetUp();
        // Application settings outlive a single test, so the last chosen payment method and the
        // tooltip marker are removed first. Otherwise the code saved by ChoosingAPaymentMethod, or
        // the tooltip history from another test, could change what a later booking picks or
        // offers.
        auto settings = SharedPreferencesWrapper::applicationSettings();
        settings->remove(QLatin1String(SharedPreferencesWrapper::kLastPaymentMethod));
        settings->remove(QLatin1String(SharedPreferencesWrapper::kSpecialRequestTooltipSeen));
    }

    void TearDown() override {
        // Every holder made through makeCubit is closed before the module goes down, so none can
        // still publish into seen, which its listener reaches through this fixture.
        for (const auto& cubit : cubits_) {
            cubit->close();
        }
        ModuleTest::TearDown();
    }

    std::shared_ptr<BookingCubit> makeCubit() {
        // As the route table gets it: a new holder, built by the registry.
        auto cubit = registry.get<BookingCubit>();
        // The listener is registered under the holder itself and appends each published state, in
        // order, to the shared seen list. All holders made in one test write to the same list,
        // which is why tests clear it between bookings.
        cubit->listen(cubit.get(), [this](const BookingCubit::State& state) {
            seen.push_back(describe(state));
        });
        cubits_.push_back(cubit);
        return cubit;
    }

    /// Starts a booking and waits for its last step, the arrival time (or its failure).
    std::shared_ptr<BookingCubit> booked(int stops,
                                         std::optional<PendingOrder> pending = std::nullopt) {
        auto cubit = makeCubit();
        cubit->init(test::sampleRoute(stops), std::move(pending));
        // runningOperations() reaching zero means the steps init started have ended, with a
        // 10-second bound. This is EXPECT rather than ASSERT, so a stuck booking still returns a
        // holder. waitIdle then catches late requests and states.
        EXPECT_TRUE(test::spinUntil([&] { return cubit->runningOperations() == 0; }, 10s));
        waitIdle();
        return cubit;
    }

    /// Waits until no request is running: the platform has answered everything the holder
    /// asked, and the answers have been handled.
    void waitIdle() {
        // The loop keeps spinning 300 ms windows until one full window passes with no new request
        // at the server and no new state. For example, with 3 requests before a window and 5 after
        // it, the loop runs again. With 5 and 5, and the state count unchanged, it returns.
        std::size_t requestsBefore = 0;
        std::size_t statesBefore = 0;
        do {
            requestsBefore = server->requests().all().size();
            statesBefore = seen.size();
            test::spin(300ms);
        } while (server->requests().all().size() != requestsBefore || seen.size() != statesBefore);
    }

    std::vector<PendingOrder> storedPendingOrders() {
        // The drafts are read through the repository, as the holder stores them. An answer without
        // data counts as an empty list.
        const auto stored = await(registry.get<OrderRepository>()->getPendingOrders());
        return stored.data().value_or(std::vector<PendingOrder>{});
    }

    std::vector<std::string> seen;

private:
    std::vector<std::shared_ptr<BookingCubit>> cubits_;
};

TEST_F(BookingCubitTest, OpeningWithARouteRunsItsStepsInOrder) {
    // The counter is held by a shared pointer copied into the handler, so the handler never refers
    // to a local that has gone out of scope.
    const auto created = std::make_shared<int>(0);
    registry.get<EventBus>()->on<PendingOrderCreatedEvent>(
        [created](const PendingOrderCreatedEvent&) { ++*created; });

    const auto cubit = booked(2);

    // Each step waits for the previous answer: services with a loading pair, then the payment
    // method with none, then the fee and the arrival time, each with a loading pair. The request
    // paths below follow the same order, with the nearby-suppliers lookup sent before the arrival
    // time.
    EXPECT_THAT(seen, ElementsAre("booking:----", "loading:on", "loading:off", "booking:S---",
                                  "booking:SP--", "loading:on", "loading:off", "booking:SPF-",
                                  "loading:on", "loading:off", "booking:SPFE"));
    std::vector<std::string> paths;
    for (const auto& request : server->requests().all()) {
        paths.push_back(request.path);
    }
    EXPECT_THAT(paths,
                ElementsAre(kServices, kMethods, kEstimate, "/v1/order/nearby_suppliers", kEta));

    // The pickup takes the user's own contact from the sample route.
    const auto& order = *cubit->orderInfo();
    const auto& pickup = order.path.front();
    EXPECT_EQ(pickup.mobile, "0901234567");
    EXPECT_EQ(pickup.name, "Nguyễn Văn An");
    EXPECT_EQ(order.service->id, kBike) << "the first service offered";
    EXPECT_EQ(order.paymentMethod->code, "CASH") << "the server's default";
    EXPECT_TRUE(order.isValid());
    // A valid order is stored once as a draft under the chosen service, and the creation event
    // fires exactly once.
    ASSERT_EQ(storedPendingOrders().size(), 1U);
    EXPECT_EQ(storedPendingOrders().front().serviceId, kBike);
    EXPECT_EQ(*created, 1);
}

TEST_F(BookingCubitTest, AStoredPendingOrderRefreshesALiveHomeOnly) {
    // The registry hands out separate home holders here. One is closed before the booking, so only
    // the live one may receive the draft.
    const auto live = registry.get<HomeCubit>();
    const auto closed = registry.get<HomeCubit>();
    closed->close();
    test::StateRecorder liveStates(*live);
    test::StateRecorder closedStates(*closed);

    booked(2);
    EXPECT_TRUE(liveStates.waitUntil(
        [&] { return liveStates.count<UIDataLoadedState<PendingOrder>>() == 1; }));
    const auto shown = liveStates.last<UIDataLoadedState<PendingOrder>>();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->data.serviceId, kBike);
    EXPECT_THAT(closedStates.states, IsEmpty());
    live->close();
}

TEST_F(BookingCubitTest, AOneStopRouteHasNoFeeAndStaysInvalid) {
    // With a single stop there is no drop-off to price. No estimate is sent, booking:SP-- appears
    // twice with no loading pair between, the arrival time still runs, and the invalid order
    // stores no draft.
    const auto cubit = booked(1);
    EXPECT_THAT(seen, ElementsAre("booking:----", "loading:on", "loading:off", "booking:S---",
                                  "booking:SP--", "booking:SP--", "loading:on", "loading:off",
                                  "booking:SP-E"));
    EXPECT_THAT(received(kEstimate), IsEmpty());
    EXPECT_FALSE(cubit->orderInfo()->isValid());
    EXPECT_THAT(storedPendingOrders(), IsEmpty());
}

TEST_F(BookingCubitTest, AResumedOrderPrefersItsServiceAndItsPaymentCode) {
    // Each case gives a draft's service id and payment code, and the service and method the
    // booking should end with.
    struct Case {
        const char* name;
        std::string serviceId;
        std::string paymentCode;
        std::string expectedService;
        std::string expectedMethod;
    };
    // In the first case the offered service is kept and the lowercase code matches WALLET
    // regardless of case. In the second the unknown service falls back to the first offered one,
    // while the VISA code is kept.
    const std::vector<Case> cases{
        {"service still offered, code in another case", kCar4, "wallet", kCar4, "WALLET"},
        {"service no longer offered here", "65f1a0c0de0000000000b201", "VISA", kBike, "VISA"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PendingOrder pending{.serviceId = c.serviceId,
                             .paymentMethodCode = c.paymentCode,
                             .promoCode = "GIAM20",
                             .path = test::sampleRoute(2),
                             .createdAt = 0};
        const auto cubit = booked(2, pending);
        const auto& order = *cubit->orderInfo();
        ASSERT_TRUE(order.service && order.paymentMethod);
        EXPECT_EQ(order.service->id, c.expectedService);
        EXPECT_EQ(order.paymentMethod->code, c.expectedMethod);
        // The draft's promo code carries over in every case.
        EXPECT_EQ(order.promoCode, "GIAM20");
    }
}

TEST_F(BookingCubitTest, TheHostsPromoCodeGoesToOneBookingOnly) {
    // The host's promo code is consumed by the first booking. The second booking opens without
    // one, and the positive discount shows the first estimate actually used the code.
    config->promoCode = "GIAM20";
    const auto first = booked(2);
    const auto second = booked(2);
    EXPECT_EQ(first->orderInfo()->promoCode, "GIAM20");
    EXPECT_EQ(second->orderInfo()->promoCode, std::nullopt);
    ASSERT_TRUE(first->orderInfo()->estimatedFee);
    EXPECT_GT(first->orderInfo()->estimatedFee->discount, 0);
}

TEST_F(BookingCubitTest, ARejectedPromoCodeKeepsTheFeeButRemovesThePendingOrder) {
    booked(2);
    ASSERT_EQ(storedPendingOrders().size(), 1U);

    // The first booking left one draft. After the rejected code, that draft is gone too, while the
    // fee stays and the order is flagged and invalid.
    config->promoCode = "HETHAN";  // expired
    const auto cubit = booked(2);
    const auto& order = *cubit->orderInfo();
    ASSERT_TRUE(order.estimatedFee) << "the fee stays";
    EXPECT_TRUE(order.hasInvalidPromoCode());
    EXPECT_FALSE(order.isValid());
    EXPECT_THAT(storedPendingOrders(), IsEmpty());
}

TEST_F(BookingCubitTest, EditingTheRoute) {
    // Each case gives an edit to the route, how many service lists that edit should fetch, the set
    // of states it may publish, and whether a fee remains afterwards.
    struct Case {
        const char* name;
        std::function<void(std::vector<RouteStop>&)> edit;
        std::size_t serviceRequests;
        std::set<std::string> expectedStates;
        bool priced;
    };
    // Moving only the drop-off reuses the loaded services and reruns the fee and the arrival time,
    // each with its loading pair.
    const std::vector<Case> cases{
        {"only a drop-off moves",
         [](auto& route) { route[1] = RouteStop("Dinh Độc Lập", 10.777, 106.6953, "Dinh"); },
         0,
         {"loading:on", "loading:off", "booking:SPFE", "loading:on", "loading:off", "booking:SPFE"},
         true},
        // Phan Thiết lies outside every service area: the service chosen before stays, the
        // fee service refuses it there and no driver is near.
        {"the pickup moves where no service is offered",
         [](auto& route) { route[0] = RouteStop("Phan Thiết", 10.9289, 108.1022, "Phan Thiết"); },
         1,
         {"loading:on", "loading:off", "not-supported", "fee-error", "booking:SP-E"},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto cubit = booked(2);
        // The booking's own states and requests are cleared so the counts below cover the edit
        // alone.
        seen.clear();
        server->requests().clear();

        // A copy of the current path is edited and handed back whole.
        auto route = cubit->orderInfo()->path;
        c.edit(route);
        cubit->updateRouteStops(route);
        waitIdle();

        EXPECT_EQ(received(kServices).size(), c.serviceRequests);
        // The service chosen at booking time stays in both cases.
        EXPECT_EQ(cubit->orderInfo()->service->id, kBike);
        EXPECT_EQ(cubit->orderInfo()->estimatedFee.has_value(), c.priced);
        // The fee and the arrival time run side by side: their states interleave, and a
        // loading state equal to the current one is not published again.
        EXPECT_EQ(std::set<std::string>(seen.begin(), seen.end()), c.expectedStates)
            << ::testing::PrintToString(seen);
    }
}

TEST_F(BookingCubitTest, SwitchingDropOffs) {
    const auto two = booked(2);
    seen.clear();
    server->requests().clear();
    // With two stops the switch changes nothing, publishes nothing and sends no request.
    two->onSwitchTap();
    waitIdle();
    EXPECT_THAT(seen, IsEmpty()) << "a two-stop route has nothing to switch";
    EXPECT_THAT(server->requests().all(), IsEmpty());

    const auto three = booked(3);
    const auto second = three->orderInfo()->path[1];
    const auto third = three->orderInfo()->path[2];
    seen.clear();
    three->onSwitchTap();
    waitIdle();
    // With three stops the two drop-offs swap places. The booking is republished, and then the fee
    // and the arrival time each rerun with a loading pair.
    EXPECT_EQ(three->orderInfo()->path[1], third);
    EXPECT_EQ(three->orderInfo()->path[2], second);
    EXPECT_THAT(seen, ElementsAre("booking:SPFE", "loading:on", "loading:off", "booking:SPFE",
                                  "loading:on", "loading:off", "booking:SPFE"));
}

TEST_F(BookingCubitTest, ChoosingAPaymentMethod) {
    const auto cubit = booked(2);
    server->requests().clear();

    // WALLET is found in the list loaded at booking time, so only a new estimate is sent.
    cubit->setSelectedMethod("WALLET");
    waitIdle();
    EXPECT_EQ(cubit->orderInfo()->paymentMethod->code, "WALLET");
    EXPECT_THAT(received(kMethods), IsEmpty()) << "found in the loaded list";
    EXPECT_EQ(received(kEstimate).size(), 1U);

    // The lowercase text is not matched directly: the method list is fetched once more and
    // resolves to VISA. The settings keep the code exactly as it was passed.
    cubit->setSelectedMethod("visa");
    waitIdle();
    EXPECT_EQ(cubit->orderInfo()->paymentMethod->code, "VISA");
    EXPECT_EQ(received(kMethods).size(), 1U) << "not found as typed: the list is reloaded";
    EXPECT_EQ(SharedPreferencesWrapper::applicationSettings()
                  ->value(QLatin1String(SharedPreferencesWrapper::kLastPaymentMethod))
                  .toString(),
              QStringLiteral("visa"));
}

TEST_F(BookingCubitTest, OverlappingFeesOnlyTheNewestRequestDecides) {
    const auto cubit = booked(2);
    // The test needs a special request with a positive price, so that applying it would change the
    // total.
    const auto requests = *cubit->orderInfo()->service->booleanRequests();
    const auto priced = std::ranges::find_if(
        requests, [](const SpecialRequest& r) { return r.price.value_or(0) > 0; });
    ASSERT_NE(priced, requests.end());
    const auto plainFee = cubit->orderInfo()->estimatedFee->totalPrice;

    // The fee with the request is held up; the rider removes the request meanwhile.
    server->faults().add({.kind = Fault::Kind::Slow, .delay = 600ms, .pathPrefix = kEstimate});
    seen.clear();
    cubit->applyRequest({*priced});
    // The booking's own estimate plus this one make two, so the request-bearing estimate is in
    // flight before the request is removed.
    ASSERT_TRUE(test::spinUntil([&] { return received(kEstimate).size() == 2; }));
    cubit->applyRequest({});
    // Both answers are in once loading has gone off twice.
    ASSERT_TRUE(test::spinUntil(
        [&] { return std::ranges::count(seen, std::string("loading:off")) == 2; }, 5s));
    waitIdle();

    ASSERT_TRUE(cubit->orderInfo()->estimatedFee);
    EXPECT_EQ(cubit->orderInfo()->estimatedFee->totalPrice, plainFee)
        << "the older answer, for the removed request, arrived last and was not taken";
    const auto stored = storedPendingOrders();
    ASSERT_EQ(stored.size(), 1U);
    // The stored draft carries the same plain total as the order.
    EXPECT_EQ(stored.front().totalPrice, plainFee);
    // After a request has been applied here, the tooltip is not offered.
    EXPECT_FALSE(cubit->showSpecialRequestTooltip());
}

TEST_F(BookingCubitTest, OnePlacementAtATime) {
    config->promoCode.reset();
    const auto cubit = booked(2);
    // The first placement fails: taps while it runs do nothing.
    server->faults().add({.kind = Fault::Kind::Status, .status = 500, .pathPrefix = kCreate});
    seen.clear();
    cubit->onBookTap();
    // isPlacing is already set when onBookTap returns, so the two taps right after it are ignored
    // and only one creation is sent.
    EXPECT_TRUE(cubit->isPlacing());
    cubit->onBookTap();
    cubit->onBookTap();
    waitIdle();
    EXPECT_EQ(received(kCreate).size(), 1U);
    EXPECT_FALSE(cubit->isPlacing()) << "after a failure the rider can try again";

    // After the failure, the first of these two taps places the order and the second is ignored.
    // There are two creations in total and a single created state.
    cubit->onBookTap();
    cubit->onBookTap();
    waitIdle();
    EXPECT_EQ(received(kCreate).size(), 2U);
    EXPECT_EQ(std::ranges::count(seen, std::string("created")), 1);
    EXPECT_TRUE(cubit->isPlacing()) << "the order exists: no second placement";
    // Once an order exists, further taps send nothing.
    cubit->onBookTap();
    waitIdle();
    EXPECT_EQ(received(kCreate).size(), 2U);
}

TEST_F(BookingCubitTest, PlacingTheOrder) {
    config->promoCode.reset();
    const auto failing = booked(2);
    // A 400 answer with a description publishes a loading pair, then an error, and keeps the
    // draft.
    server->faults().add({.kind = Fault::Kind::Status,
                          .status = 400,
                          .body = R"({"description": "Tài xế đã hết"})",
                          .pathPrefix = kCreate});
    seen.clear();
    failing->onBookTap();
    waitIdle();
    EXPECT_THAT(seen, ElementsAre("loading:on", "loading:off", "error"));
    EXPECT_EQ(storedPendingOrders().size(), 1U) << "a failed placement keeps the draft";

    const auto cubit = booked(2);
    // Booking for another rider puts that rider's name and mobile on the first stop of the create
    // body only.
    cubit->updateForOtherBookingInfo(ForOtherBookingInfo{"Trần Thị Bình", "0912345678"});
    seen.clear();
    cubit->onBookTap();
    waitIdle();
    EXPECT_THAT(seen, ElementsAre("loading:on", "loading:off", "created"));
    // A successful placement removes the draft.
    EXPECT_THAT(storedPendingOrders(), IsEmpty());
    const auto body = nlohmann::json::parse(received(kCreate).back().body);
    EXPECT_EQ(body["path"][0]["mobile"], "0912345678");
    EXPECT_EQ(body["path"][0]["name"], "Trần Thị Bình");
    // The other rider went with that order only: the route keeps the user's own contact.
    EXPECT_NE(cubit->orderInfo()->path.front().name, std::optional<std::string>("Trần Thị Bình"));
    EXPECT_NE(cubit->orderInfo()->path.front().mobile, std::optional<std::string>("0912345678"));
}

TEST_F(BookingCubitTest, ThePlacedOrdersDraftIsGoneBeforeTheSuccessIsAnnounced) {
    config->promoCode.reset();
    const auto cubit = booked(2);
    ASSERT_EQ(storedPendingOrders().size(), 1U);
    // What the device holds at the moment the module would tell the host and close.
    std::optional<std::size_t> draftsWhenAnnounced;
    // This listener is added after the booking. It records how many drafts the store holds when
    // the first success state is published, so zero shows the draft was removed before the success
    // was announced.
    cubit->listen(cubit.get(), [&](const BookingCubit::State& s) {
        if (std::holds_alternative<CreateOrderSuccess>(s) && !draftsWhenAnnounced) {
            draftsWhenAnnounced = storedPendingOrders().size();
        }
    });
    cubit->onBookTap();
    ASSERT_TRUE(test::spinUntil([&] { return draftsWhenAnnounced.has_value(); }));
    EXPECT_EQ(*draftsWhenAnnounced, 0U);
}

TEST_F(BookingCubitTest, AnOrderCreatedWhoseAnswerWasLostIsTakenAsPlaced) {
    config->promoCode.reset();
    const auto cubit = booked(2);
    // The platform creates the order, and the answer never arrives.
    server->faults().add({.kind = Fault::Kind::LoseAnswer, .pathPrefix = kCreate});
    // Running-order lookups made during booking are counted first, so exactly one more lookup can
    // be tied to the lost answer.
    const auto runningOrderLooks = received(kRunningOrders).size();
    test::StateRecorder states(*cubit);
    cubit->onBookTap();
    // The wait ends on either outcome, so a wrong error state fails the checks below instead of
    // timing out.
    ASSERT_TRUE(states.waitUntil([&] {
        return states.count<CreateOrderSuccess>() == 1 || states.count<UIErrorState>() > 0;
    }));
    EXPECT_EQ(states.count<UIErrorState>(), 0) << "not a failure: the order exists";
    ASSERT_EQ(states.count<CreateOrderSuccess>(), 1);
    // The success carries a non-empty order id taken from the running orders, and no second
    // creation is sent.
    EXPECT_FALSE(states.last<CreateOrderSuccess>()->orderId.empty());
    EXPECT_EQ(received(kCreate).size(), 1U);
    EXPECT_EQ(received(kRunningOrders).size(), runningOrderLooks + 1)
        << "the order was found among the running orders, not in a create answer";
    EXPECT_TRUE(cubit->isPlacing()) << "no second placement";
}

TEST_F(BookingCubitTest, AnAnswerLostBeforeTheServerActedLetsTheRiderTryAgain) {
    config->promoCode.reset();
    const auto cubit = booked(2);
    // The connection drops before the platform does anything: no order runs afterwards.
    server->faults().add({.kind = Fault::Kind::DropConnection, .pathPrefix = kCreate});
    test::StateRecorder states(*cubit);
    cubit->onBookTap();
    ASSERT_TRUE(states.waitUntil([&] { return states.count<UIErrorState>() == 1; }));
    EXPECT_EQ(states.count<CreateOrderSuccess>(), 0);
    // The single error state clears isPlacing, unlike the lost answer, where an order was found
    // running.
    EXPECT_FALSE(cubit->isPlacing()) << "checked, nothing runs: the rider may try again";
}

TEST_F(BookingCubitTest, BookNowCodes) {
    const auto cubit = makeCubit();
    test::StateRecorder states(*cubit);
    // Both lookups are sent without waiting. One code succeeds, and the other fails with an HTTP
    // error whose response status is 404.
    cubit->getDriverInfoBookNow("1234", "");
    cubit->getDriverInfoBookNow("0000", "");
    ASSERT_TRUE(states.waitUntil([&] {
        return states.count<GetDriverInfoBookNowSuccess>() == 1 &&
               states.count<GetDriverInfoBookNowError>() == 1;
    }));
    const auto error = states.last<GetDriverInfoBookNowError>()->error;
    const auto* http = error->asHttpClientError();
    ASSERT_NE(http, nullptr);
    EXPECT_EQ(http->response()->statusCode, 404);
}

TEST_F(BookingCubitTest, TheSpecialRequestTooltipIsOfferedOnTenBookingsAtMost) {
    // Eleven bookings are opened in turn with one stop each. The tooltip is offered on the first
    // ten only, counting from the settings state SetUp left.
    for (int opened = 1; opened <= 11; ++opened) {
        const auto cubit = makeCubit();
        cubit->init(test::sampleRoute(1));
        // Waiting for the first state shows init has run before the tooltip is read.
        ASSERT_TRUE(test::spinUntil([&] { return !seen.empty(); }));
        seen.clear();
        EXPECT_EQ(cubit->showSpecialRequestTooltip(), opened <= 10) << opened;
        // Each holder is closed and left to settle, so its late states do not reach the next
        // iteration.
        cubit->close();
        waitIdle();
    }
}

TEST_F(BookingCubitTest, ClosedInTheMiddleOfTheFeeItPublishesAndAsksNothingMore) {
    // Estimate answers are delayed by 500 ms, so the holder can be closed while the fee request is
    // still in flight.
    server->faults().add({.kind = Fault::Kind::Slow, .delay = 500ms, .pathPrefix = kEstimate});
    const auto cubit = makeCubit();
    cubit->init(test::sampleRoute(2));
    ASSERT_TRUE(test::spinUntil([&] { return received(kEstimate).size() == 1; }));
    cubit->close();
    const auto before = seen.size();
    // Spinning 800 ms outlasts the 500 ms delay, so the estimate answer has arrived by now. Even
    // so, nothing more is published, and the arrival-time step is never requested.
    test::spin(800ms);
    waitIdle();
    EXPECT_EQ(seen.size(), before);
    EXPECT_THAT(received(kEta), IsEmpty());
}

}  // namespace
}  // namespace tindaro
