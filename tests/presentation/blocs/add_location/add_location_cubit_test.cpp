// The address-picking state holder against the stand-in platform and host: resolving where
// the user is, lists, only the newest autocomplete answer, place detail, the pickup service
// check, and closing while a request is out.

#include "presentation/blocs/add_location/add_location_cubit.h"

#include "core/logger.h"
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
using ::testing::Contains;
using ::testing::IsEmpty;
using ::testing::Pair;

// Paths on the test server that the cubit's use cases call. Faults are aimed at them by path
// prefix, and received() returns the requests made to each one.
constexpr const char* kReverse = "/stg/geo/v2/reverse";
constexpr const char* kSavedPlaces = "/api/v3/private/user-place";
constexpr const char* kServiceTypes = "/v1/order/service_types";
constexpr const char* kAutocomplete = "/places/v2/autocomplete";
constexpr const char* kDetail = "/places/v2/detail";

using Recorder = test::StateRecorder<AddLocationCubit>;

// Builds the cubit from the registry's use cases and platform channel, so each request it makes
// reaches the fixture's server and host.
class AddLocationCubitTest : public test::ModuleTest {
protected:
    // A new cubit on each call, held by shared_ptr because idle() tells when operations end from
    // how many references remain.
    std::shared_ptr<AddLocationCubit> makeCubit() {
        return std::make_shared<AddLocationCubit>(
            registry.get<QueryAutoCompleteUsecase>(), registry.get<GetSavePlacesUseCase>(),
            registry.get<GetPlaceDetailUseCase>(), registry.get<SaveRouteStopUseCase>(),
            registry.get<GetLocalRouteStopsUseCase>(), registry.get<GetGeoLocationUseCase>(),
            registry.get<GetServiceListUseCase>(), registry.get<PlatformChannel>());
    }

    /// Waits until every operation started on `cubit` has ended: each one holds the holder.
    static void idle(const std::shared_ptr<AddLocationCubit>& cubit) {
        // The test's own pointer must be the only one left. Any extra copy kept by a test would
        // make this wait until spinUntil gives up, and then fail.
        ASSERT_TRUE(test::spinUntil([&] { return cubit.use_count() == 1; }));
    }

    static QueryAutoCompleteParam query(std::string text) {
        // Every query is asked from the same fixed position, so answers for one text stay
        // comparable between calls.
        return {.text = std::move(text), .lat = 10.772461, .lng = 106.698055};
    }

    /// What the platform suggests for `text`, asked directly.
    AutoComplete suggestionsFor(const std::string& text) {
        // Calls the use case directly, without the cubit, so a test can compare what the cubit
        // published with the server's own answer. This call also counts in received().
        auto answer = await(registry.get<QueryAutoCompleteUsecase>()->call(query(text)));
        EXPECT_TRUE(answer.data());
        // On failure the EXPECT records it, and an empty answer lets the caller go on.
        return answer.data() ? std::move(*answer.data()) : AutoComplete{};
    }

    /// The first suggestion the platform gives for `text`.
    Feature suggestion(const std::string& text) {
        const auto answer = suggestionsFor(text);
        EXPECT_FALSE(answer.features.empty());
        return answer.features.empty() ? Feature{} : answer.features.front();
    }
};

// --- Where the user is --------------------------------------------------------------------

const nlohmann::json kBarePosition = {
    {"current_location",
     {{"address", ""}, {"short_address", ""}, {"lat", 10.772461}, {"lng", 106.698055}}}};

// The stop a position case expects: none, the host's own stop with its address, or one named by
// reverse geocoding.
enum class Resolved { Nothing, HostStop, GeocodedStop };

// One position case. host is the JSON given to useHost, and geoFails adds a 500 fault on the
// reverse look-up.
struct PositionRow {
    const char* name;
    nlohmann::json host;
    bool geoFails;
    /// What `currentLocation` becomes; the one state published carries it.
    Resolved current;
    /// Without a position the pickup is published instead, and `currentLocation` stays.
    bool publishesPickup;
};

// Lets gtest print a row by its name in messages instead of its raw bytes.
void PrintTo(const PositionRow& row, std::ostream* out) {
    *out << row.name;
}

class AddLocationCurrentLocationTest : public AddLocationCubitTest,
                                       public ::testing::WithParamInterface<PositionRow> {};

TEST_P(AddLocationCurrentLocationTest, ResolvesWhereTheUserIs) {
    const auto& row = GetParam();
    useHost(row.host);
    if (row.geoFails) {
        server->faults().add({.kind = Fault::Kind::Status, .status = 500, .pathPrefix = kReverse});
    }
    auto cubit = makeCubit();
    Recorder recorder(*cubit);

    cubit->getCurrentLocation();
    idle(cubit);

    // A look-up is expected whenever the host gave a bare position. That covers the geocoded row
    // and the failing one, which still asks once before failing.
    const auto geocoded = row.current == Resolved::GeocodedStop || row.geoFails;
    EXPECT_EQ(received(kReverse).size(), geocoded ? 1U : 0U);
    const auto stops = recorder.all<UIDataLoadedState<std::optional<RouteStop>>>();
    // Every row publishes one state, the failed look-up too, where it carries no stop.
    ASSERT_EQ(stops.size(), 1U) << "exactly one state, even after a successful look-up";
    EXPECT_EQ(recorder.states.size(), 1U);
    const auto& published = stops.front().data;

    // With no current position, the cubit publishes the scenario's pickup, or no stop when the
    // pickup is null as in the last row.
    if (row.publishesPickup) {
        EXPECT_FALSE(cubit->currentLocation().has_value());
        const auto& pickup = host->scenario().pickup();
        if (pickup.is_null()) {
            EXPECT_FALSE(published.has_value());
        } else {
            ASSERT_TRUE(published.has_value());
            EXPECT_EQ(published->address, pickup.at("address").get<std::string>());
        }
        return;
    }
    EXPECT_EQ(published, cubit->currentLocation());
    switch (row.current) {
        case Resolved::Nothing:
            EXPECT_FALSE(published.has_value());
            break;
        case Resolved::HostStop:
            ASSERT_TRUE(published.has_value());
            EXPECT_EQ(published->address,
                      host->scenario().currentLocation().at("address").get<std::string>());
            break;
        case Resolved::GeocodedStop: {
            ASSERT_TRUE(published.has_value());
            // The expected name comes from the geocoding use case at kBarePosition's coordinates,
            // so the test holds no copy of the server's answer.
            const auto place = await(registry.get<GetGeoLocationUseCase>()->call(
                GetGeoLocationParams{10.772461, 106.698055}));
            ASSERT_TRUE(place.data());
            EXPECT_EQ(published->address, place.data()->properties.name);
            EXPECT_FALSE(published->address.empty());
            break;
        }
    }
}

// The row with an empty host object expects the host's own current location, address included, and
// no look-up.
INSTANTIATE_TEST_SUITE_P(
    HostAnswers, AddLocationCurrentLocationTest,
    ::testing::Values(PositionRow{"position_with_address_needs_no_look_up",
                                  nlohmann::json::object(), false, Resolved::HostStop, false},
                      PositionRow{"bare_position_is_reverse_geocoded", kBarePosition, false,
                                  Resolved::GeocodedStop, false},
                      PositionRow{"bare_position_and_geocoding_fails", kBarePosition, true,
                                  Resolved::Nothing, false},
                      PositionRow{"no_position_publishes_the_pickup",
                                  {{"current_location", nullptr}},
                                  false,
                                  Resolved::Nothing,
                                  true},
                      PositionRow{"neither_position_nor_pickup",
                                  {{"current_location", nullptr}, {"pickup", nullptr}},
                                  false,
                                  Resolved::Nothing,
                                  true}),
    [](const auto& info) { return std::string(info.param.name); });

// The first call uses the host's default position, which needs no look-up. The second switches to
// a bare position with geocoding failing, and the cubit must keep the first stop.
TEST_F(AddLocationCubitTest, AFailedLookUpKeepsTheEarlierPosition) {
    auto cubit = makeCubit();
    Recorder recorder(*cubit);
    cubit->getCurrentLocation();
    idle(cubit);
    const auto first = cubit->currentLocation();
    ASSERT_TRUE(first.has_value());

    useHost(kBarePosition);
    server->faults().add({.kind = Fault::Kind::Status, .status = 500, .pathPrefix = kReverse});
    cubit->getCurrentLocation();
    idle(cubit);

    // A single reverse request, and it comes from the second call only.
    EXPECT_EQ(received(kReverse).size(), 1U);
    EXPECT_EQ(cubit->currentLocation(), first);
    // The state would carry the same stop as the one already shown, so it is not repeated.
    EXPECT_EQ(recorder.states.size(), 1U);
}

// --- Lists --------------------------------------------------------------------------------

TEST_F(AddLocationCubitTest, SavedPlacesArePublishedAndAFailureIsSilent) {
    auto cubit = makeCubit();
    Recorder recorder(*cubit);
    cubit->getSavePlaces();
    idle(cubit);
    // Read directly for comparison; this adds one request to the saved-places count.
    const auto stored = await(registry.get<GetSavePlacesUseCase>()->call());
    ASSERT_TRUE(stored.data());
    const auto places = recorder.all<UIDataLoadedState<std::vector<SavePlace>>>();
    ASSERT_EQ(places.size(), 1U);
    EXPECT_EQ(places.front().data, *stored.data());

    server->faults().add({.kind = Fault::Kind::Status, .status = 500, .pathPrefix = kSavedPlaces});
    cubit->getSavePlaces();
    idle(cubit);
    // Three requests: the cubit's first, the direct read above and the failing one. The failure
    // adds no state.
    EXPECT_EQ(received(kSavedPlaces).size(), 3U);
    EXPECT_EQ(recorder.states.size(), 1U);
}

TEST_F(AddLocationCubitTest, SavedStopsComeBackAsRecentStops) {
    auto cubit = makeCubit();
    Recorder recorder(*cubit);
    cubit->getLocalRouteStops();
    idle(cubit);

    // A one-stop sample route gives the stop to save.
    const auto stop = test::sampleRoute(1)[0];
    cubit->saveRouteStop(stop);
    idle(cubit);
    EXPECT_EQ(recorder.states.size(), 1U) << "saving publishes nothing";
    cubit->getLocalRouteStops();
    idle(cubit);

    // The list read before saving is empty, and the one read after holds the saved stop, so the
    // saved stop is kept between calls.
    const auto lists = recorder.all<GetLocalRouteStopsSuccess>();
    ASSERT_EQ(lists.size(), 2U);
    ASSERT_TRUE(lists[0].routeStops);
    EXPECT_THAT(*lists[0].routeStops, IsEmpty());
    ASSERT_TRUE(lists[1].routeStops);
    ASSERT_EQ(lists[1].routeStops->size(), 1U);
    EXPECT_EQ(lists[1].routeStops->front().address, stop.address);
}

// --- Autocomplete and place detail --------------------------------------------------------

TEST_F(AddLocationCubitTest, AnAnswerIsPublishedAndPrintedAFailureOnlyPrinted) {
    test::LogCapture log;
    auto cubit = makeCubit();
    Recorder recorder(*cubit);
    cubit->queryAutoComplete(query("cho ben thanh"));
    idle(cubit);
    // From here every autocomplete request fails, so the second query can only fail.
    server->faults().add({.kind = Fault::Kind::Status, .status = 500, .pathPrefix = kAutocomplete});
    cubit->queryAutoComplete(query("landmark 81"));
    idle(cubit);

    const auto answers = recorder.all<UIDataLoadedState<AutoComplete>>();
    ASSERT_EQ(answers.size(), 1U);
    EXPECT_EQ(recorder.states.size(), 1U);
    ASSERT_FALSE(answers.front().data.features.empty());
    EXPECT_THAT(answers.front().data.features.front().properties.name,
                ::testing::StartsWith("Chợ Bến Thành"));
    // Response lines are printed only while the logger is on. The answer and the failure print one
    // each, hence two.
    if (Logger::enabled()) {
        EXPECT_EQ(log.debugLines(QStringLiteral("DATA RESPONSE: ")), 2);
    }
}

TEST_F(AddLocationCubitTest, AnAnswerToAnOlderTextNeverReplacesTheNewerList) {
    // The older query is held up at the platform; the newer one overtakes it.
    server->faults().add(
        {.kind = Fault::Kind::Slow, .delay = 2000ms, .pathPrefix = kAutocomplete, .times = 1});
    auto cubit = makeCubit();
    Recorder recorder(*cubit);
    cubit->queryAutoComplete(query("landmark 81"));
    // The fault is taken up by the first request, so that request is surely held at the server
    // before the second query starts.
    ASSERT_TRUE(test::spinUntil([&] { return server->faults().pending() == 0; }));
    cubit->queryAutoComplete(query("cho ben thanh"));
    idle(cubit);

    // Both were answered; only the newer text's answer was published.
    EXPECT_EQ(received(kAutocomplete).size(), 2U);
    const auto answers = recorder.all<UIDataLoadedState<AutoComplete>>();
    ASSERT_EQ(answers.size(), 1U);
    // The cubit's current state is that single answer, so the late reply neither published a state
    // nor replaced this one.
    EXPECT_EQ(cubit->state(), AddLocationCubit::State(answers[0]));
    // Answers are told apart by the place ids of their features, in order.
    const auto placeIds = [](const AutoComplete& answer) {
        std::vector<std::optional<std::string>> ids;
        for (const auto& feature : answer.features) {
            ids.push_back(feature.properties.placeId);
        }
        return ids;
    };
    const auto newer = placeIds(suggestionsFor("cho ben thanh"));
    ASSERT_FALSE(newer.empty());
    // Guard: if both texts gave the same ids, the comparison below could not tell which answer was
    // published.
    ASSERT_NE(newer, placeIds(suggestionsFor("landmark 81")));
    EXPECT_EQ(placeIds(answers[0].data), newer);
}

TEST_F(AddLocationCubitTest, APlaceDetailTakesTheSuggestionsName) {
    auto chosen = suggestion("cho ben thanh");
    ASSERT_TRUE(chosen.properties.placeId);
    // A name the server does not return, so it can reach the detail only through the cubit.
    chosen.properties.name = "Cổng Nam chợ Bến Thành, Quận 1";
    auto cubit = makeCubit();
    Recorder recorder(*cubit);

    cubit->getPlaceDetail(chosen);
    idle(cubit);

    const auto details = recorder.all<UIDataLoadedState<PlaceDetail>>();
    ASSERT_EQ(details.size(), 1U);
    const auto& detail = details.front().data;
    // The published detail takes its formatted address from the suggestion's name, and the route
    // stop built from it carries that name too.
    EXPECT_EQ(detail.formattedAddress, chosen.properties.name);
    ASSERT_TRUE(detail.lat && detail.lng);
    const auto stop = detail.mapToRouteStop();
    EXPECT_EQ(stop.address, chosen.properties.name);
    EXPECT_EQ(stop.lat, *detail.lat);

    const auto requests = received(kDetail);
    ASSERT_EQ(requests.size(), 1U);
    const auto& sent = requests.front().query;
    // The request carries the suggestion's place id and session token, a fixed field list, and the
    // suggestion's name as address.
    EXPECT_THAT(sent, Contains(Pair("place_id", *chosen.properties.placeId)));
    EXPECT_THAT(sent, Contains(Pair("sessiontoken", *chosen.properties.sessiontoken)));
    EXPECT_THAT(sent, Contains(Pair("fields", "name,formatted_address,types,geometry")));
    EXPECT_THAT(sent, Contains(Pair("address", chosen.properties.name)));
}

TEST_F(AddLocationCubitTest, ASuggestionWithoutPlaceIdAsksWithAnEmptyId) {
    auto chosen = suggestion("cho ben thanh");
    // Clearing the id shows what is sent when a suggestion has none.
    chosen.properties.placeId.reset();
    auto cubit = makeCubit();
    Recorder recorder(*cubit);

    cubit->getPlaceDetail(chosen);
    idle(cubit);

    const auto requests = received(kDetail);
    ASSERT_EQ(requests.size(), 1U);
    // A missing id is sent as an empty place_id rather than being left out.
    EXPECT_THAT(requests.front().query, Contains(Pair("place_id", "")));
    // The stand-in platform refuses an empty id; a failed look-up shows nothing.
    EXPECT_THAT(recorder.states, IsEmpty());
}

// --- Pickup service check -----------------------------------------------------------------

struct ServiceRow {
    // One service-check case: the pickup coordinates, whether the service-types request fails, the
    // expected verdict, and the log line that names the outcome.
    const char* name;
    double lat;
    double lng;
    bool failsWithError;
    bool supported;
    const char* logLine;
};

// Lets gtest print a row by its name in messages.
void PrintTo(const ServiceRow& row, std::ostream* out) {
    *out << row.name;
}

class AddLocationServiceCheckTest : public AddLocationCubitTest,
                                    public ::testing::WithParamInterface<ServiceRow> {};

// Each check publishes loading on, then loading off, then the verdict. A failed request also ends
// in not supported, and only the log line tells it from an empty answer.
TEST_P(AddLocationServiceCheckTest, LoadingOnOffThenTheVerdict) {
    const auto& row = GetParam();
    if (row.failsWithError) {
        server->faults().add(
            {.kind = Fault::Kind::Status, .status = 500, .pathPrefix = kServiceTypes});
    }
    test::LogCapture log;
    auto cubit = makeCubit();
    Recorder recorder(*cubit);
    // Builds the pickup from the row's coordinates, with the same text as both address and fourth
    // argument.
    const RouteStop pickup("Điểm đón", row.lat, row.lng, "Điểm đón");

    cubit->checkLocationNotSupport(pickup);
    idle(cubit);

    ASSERT_EQ(recorder.states.size(), 3U);
    using State = AddLocationCubit::State;
    EXPECT_EQ(recorder.states[0], State(UILoadingState{true}));
    EXPECT_EQ(recorder.states[1], State(UILoadingState{false}));
    if (row.supported) {
        EXPECT_EQ(recorder.states[2], State(PickupLocationIsSupport{pickup}));
    } else {
        EXPECT_EQ(recorder.states[2], State(PickupLocationNotSupport{}));
    }
    EXPECT_EQ(received(kServiceTypes).size(), 1U);
    if (Logger::enabled()) {
        // Log lines read "tindaro|debug|" followed by the message; the start message and the
        // outcome message must both appear.
        EXPECT_TRUE(log.lines().contains(QStringLiteral("tindaro|debug|checkLocationNotSupport")));
        EXPECT_TRUE(log.lines().contains(QStringLiteral("tindaro|debug|") +
                                         QString::fromUtf8(row.logLine)));
    }
}

// The first and last rows share a position, so the error fault alone turns a supported pickup into
// not supported.
INSTANTIATE_TEST_SUITE_P(
    Pickups, AddLocationServiceCheckTest,
    ::testing::Values(ServiceRow{"services_offered", 10.772461, 106.698055, false, true,
                                 "checkLocationNotSupport SUCCESS"},
                      // The Spratly Islands are far from every city the platform serves.
                      ServiceRow{"no_service_here", 8.644, 111.92, false, false,
                                 "checkLocationNotSupport EMPTY"},
                      ServiceRow{"request_fails", 10.772461, 106.698055, true, false,
                                 "checkLocationNotSupport FAIL"}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Closing while a request is out -------------------------------------------------------

TEST_F(AddLocationCubitTest, ClosingWhileRequestsAreOutPublishesNothingMore) {
    // One case per slow request: the path to hold up and the cubit call that sends a request to
    // it.
    struct Case {
        const char* name;
        const char* slowPath;
        std::function<void(AddLocationCubit&)> start;
    };
    const auto pickup = test::sampleRoute(1)[0];
    const std::vector<Case> cases{
        {"service check", kServiceTypes,
         [&](AddLocationCubit& cubit) { cubit.checkLocationNotSupport(pickup); }},
        {"autocomplete", kAutocomplete,
         [](AddLocationCubit& cubit) { cubit.queryAutoComplete(query("cho ben thanh")); }},
        {"saved places", kSavedPlaces, [](AddLocationCubit& cubit) { cubit.getSavePlaces(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case slows the path it is about to call.
        server->faults().add(
            {.kind = Fault::Kind::Slow, .delay = 1500ms, .pathPrefix = c.slowPath});
        auto cubit = makeCubit();
        Recorder recorder(*cubit);
        std::optional<std::size_t> publishedBeforeClose;
        // Records how many states existed when closed fired, so any state published later shows as
        // a difference.
        QObject::connect(cubit.get(), &CubitBase::closed,
                         [&] { publishedBeforeClose = recorder.states.size(); });

        c.start(*cubit);
        // Waits until the server has taken up the fault, so close() comes while the request is
        // still in flight.
        ASSERT_TRUE(test::spinUntil([&] { return server->faults().pending() == 0; }));
        cubit->close();
        std::weak_ptr<AddLocationCubit> watched = cubit;
        // Dropping the test's pointer leaves the pending operation as the cubit's last owner, so
        // the weak pointer expires only when that operation ends after the close.
        cubit.reset();
        ASSERT_TRUE(test::spinUntil([&] { return watched.expired(); }));

        // Closing must have fired closed, or there is no count to compare.
        ASSERT_TRUE(publishedBeforeClose.has_value());
        EXPECT_EQ(recorder.states.size(), *publishedBeforeClose)
            << "a state was published after close";
    }
}

}  // namespace
}  // namespace tindaro
