// The map-pin state holder against the stand-in geo service: which stop a position gives,
// when the nearby places stand in for reverse geocoding, when a known candidate is reused
// without a request, and what is (not) published when the look-ups fail.

#include "presentation/blocs/pick_address/pick_address_cubit.h"

#include "presentation/blocs/pick_address/confirm_btn_state.h"
#include "presentation/blocs/pick_address/pick_address_state.h"
#include "support/async.h"
#include "support/module_fixture.h"
#include "support/state_recorder.h"

#include <gmock/gmock.h>
#include <cmath>

namespace tindaro {
namespace {

using devserver::Fault;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using ::testing::StartsWith;

// Path prefixes of the two geo look-ups, used both to inject faults and to count requests.
constexpr const char* kReversePath = "/stg/geo/v2/reverse";
constexpr const char* kNearbyPath = "/stg/geo/nearby";

/// Chợ Bến Thành as the gazetteer has it.
const MapPosition kBenThanh(10.772522, 106.698019);
/// Nội Bài airport, the only place within 13 km of it.
const MapPosition kNoiBai(21.214, 105.803);
/// 15 km north of the Củ Chi tunnels: no place within the 10 km of reverse geocoding, nor
/// within the 2 km of the nearby search.
const MapPosition kCountryside(11.28, 106.46);

/// `metres` due north of `from` (one degree of latitude is about 110.6 km there).
MapPosition northOf(const MapPosition& from, double metres) {
    // Degrees of latitude are metres divided by 110,600. For example, 150 m adds about 0.001356°
    // and leaves the longitude as it is.
    return {from.latitude() + metres / 110600.0, from.longitude()};
}

// Uses the same distance function the test compares against the holder's distance constants.
double metresBetween(const MapPosition& a, const MapPosition& b) {
    return MapUtil::distance(a.latitude(), a.longitude(), b.latitude(), b.longitude());
}

/// The published states, named for readable failure messages.
class Recorder : public test::StateRecorder<PickAddressCubit> {
public:
    using StateRecorder::StateRecorder;
    // Maps each published state to a short label: loading states by their flag, the button by
    // enabled, and picks by whether they carry a target.
    std::vector<std::string> kinds() const {
        std::vector<std::string> names;
        for (const auto& state : states) {
            names.push_back(std::visit(
                Overloaded{
                    [](const UILoadingState& loading) {
                        return std::string(loading.isLoading ? "loading on" : "loading off");
                    },
                    [](const ConfirmBtnState& button) {
                        return std::string(button.enabled ? "enabled" : "disabled");
                    },
                    [](const PickAddressState& pick) {
                        return std::string(pick.targetStop ? "target" : "no target");
                    },
                    [](const UIInitialState&) { return std::string("initial"); },
                },
                state));
        }
        return names;
    }

    // Throws rather than returning an empty state, so a test that expected a pick fails with a
    // clear message.
    PickAddressState lastPick() const {
        if (const auto pick = last<PickAddressState>()) {
            return *pick;
        }
        throw std::logic_error("no PickAddressState was published");
    }

    // Lets a test drop the states from its setup and check only what a later step publishes.
    void clear() { states.clear(); }
};

class PickAddressCubitTest : public test::ModuleTest {
protected:
    // Every test gets a fresh holder and recorder over the fixture's geo use cases.
    void SetUp() override {
        test::ModuleTest::SetUp();
        cubit = std::make_shared<PickAddressCubit>(registry.get<GetNearByLocationsUseCase>(),
                                                   registry.get<GetGeoLocationUseCase>());
        // The recorder keeps a reference to the holder, so it must be reset before the holder is.
        recorder = std::make_unique<Recorder>(*cubit);
    }

    void TearDown() override {
        // The holder keeps the geo client and its open connection; the stand-in platform
        // should not wait for that connection to time out when it stops.
        recorder.reset();
        cubit.reset();
        test::ModuleTest::TearDown();
    }

    /// Runs the event loop until no look-up holds the state holder any more.
    bool settle() const {
        // A use count of one means no look-up still holds the holder, so all its states are in.
        return test::spinUntil([&] { return cubit.use_count() == 1; });
    }

    // Counts requests to both geo paths, showing whether a step asked the server at all.
    std::size_t geoRequests() const {
        return received(kReversePath).size() + received(kNearbyPath).size();
    }

    // Shared with the recorder, and with every look-up still running.
    std::shared_ptr<PickAddressCubit> cubit;
    std::unique_ptr<Recorder> recorder;
};

// --- A known stop ---

TEST_F(PickAddressCubitTest, AKnownStopIsTheOnlyCandidateAndTheTarget) {
    // A stop given directly, not found through a look-up.
    const auto stop = RouteStop("Chợ Bến Thành, Quận 1", kBenThanh.latitude(),
                                kBenThanh.longitude(), "Chợ Bến Thành");

    cubit->initTargetAddress(stop);

    // Only the button and the pick are published, with no loading states, because no request is
    // made.
    EXPECT_THAT(recorder->kinds(), ElementsAre("enabled", "target"));
    EXPECT_THAT(recorder->lastPick().nearbyStops, ElementsAre(stop));
    EXPECT_EQ(recorder->lastPick().targetStop, stop);
    EXPECT_EQ(geoRequests(), 0U);
}

// --- Looking a position up ---

struct LookUpRow {
    // One look-up case: the position to look up, the reverse-geocoding faults, the expected
    // labels, and how many nearby searches should follow.
    const char* name;
    MapPosition position;
    /// Faults on the reverse geocoding (the nearby search answers normally).
    std::vector<Fault> reverseFaults;
    std::vector<std::string> expected;
    std::size_t nearbyRequests;
};

void PrintTo(const LookUpRow& row, std::ostream* out) {
    *out << row.name;
}

class PickAddressLookUpTest : public PickAddressCubitTest,
                              public ::testing::WithParamInterface<LookUpRow> {};

TEST_P(PickAddressLookUpTest, PublishesTheCandidatesAndTheNearestWithinAHundredMetres) {
    const auto& row = GetParam();
    // Each fault is copied so its path can be set without changing the shared row.
    for (auto fault : row.reverseFaults) {
        fault.pathPrefix = kReversePath;
        server->faults().add(fault);
    }

    cubit->geoLocation(row.position);
    ASSERT_TRUE(settle());

    EXPECT_THAT(recorder->kinds(), ElementsAreArray(row.expected));
    // Reverse geocoding is always asked exactly once; the nearby search follows only when it gives
    // nothing usable.
    EXPECT_EQ(received(kReversePath).size(), 1U);
    EXPECT_EQ(received(kNearbyPath).size(), row.nearbyRequests);
    const auto pick = recorder->lastPick();
    // The published candidates must match what the holder itself reports.
    EXPECT_EQ(pick.nearbyStops, cubit->nearbyStops());
    // A target must lie within kMatchDistance of the position and be the nearest of all
    // candidates.
    if (pick.targetStop) {
        EXPECT_LT(MapUtil::distance(row.position.latitude(), row.position.longitude(),
                                    pick.targetStop->lat, pick.targetStop->lng),
                  PickAddressCubit::kMatchDistance);
        for (const auto& stop : pick.nearbyStops) {
            EXPECT_GE(MapUtil::distance(row.position.latitude(), row.position.longitude(), stop.lat,
                                        stop.lng),
                      MapUtil::distance(row.position.latitude(), row.position.longitude(),
                                        pick.targetStop->lat, pick.targetStop->lng))
                << stop.address;
        }
    }
}

// Two loading pairs mean reverse geocoding was tried and then the nearby search. In the 150 m row,
// reverse geocoding finds the airport but it is too far to become the target, and no nearby search
// follows.
INSTANTIATE_TEST_SUITE_P(
    Positions, PickAddressLookUpTest,
    ::testing::Values(
        LookUpRow{"reverse_geocoding_finds_the_place",
                  kBenThanh,
                  {},
                  {"loading on", "loading off", "enabled", "target"},
                  0},
        LookUpRow{"place_150_m_away_is_not_taken",
                  northOf(kNoiBai, 150),
                  {},
                  {"loading on", "loading off", "disabled", "no target"},
                  0},
        LookUpRow{"failed_reverse_geocoding_falls_back_to_nearby_places",
                  kBenThanh,
                  {{.kind = Fault::Kind::Status, .status = 500}},
                  {"loading on", "loading off", "loading on", "loading off", "enabled", "target"},
                  1},
        LookUpRow{"malformed_reverse_answer_falls_back_to_nearby_places",
                  kBenThanh,
                  {{.kind = Fault::Kind::MalformedBody}},
                  {"loading on", "loading off", "loading on", "loading off", "enabled", "target"},
                  1},
        LookUpRow{
            "nothing_anywhere_near_gives_no_candidate",
            kCountryside,
            {},
            {"loading on", "loading off", "loading on", "loading off", "disabled", "no target"},
            1}),
    [](const auto& info) { return std::string(info.param.name); });

// The only candidate comes from reverse geocoding, and its first entrance is selected by default.
TEST_F(PickAddressCubitTest, AReverseGeocodedPlaceBecomesTheTargetWithItsFirstEntrance) {
    cubit->geoLocation(kBenThanh);
    ASSERT_TRUE(settle());

    const auto pick = recorder->lastPick();
    ASSERT_EQ(pick.nearbyStops.size(), 1U);
    ASSERT_EQ(pick.targetStop, pick.nearbyStops.front());
    EXPECT_THAT(pick.targetStop->address, StartsWith("Chợ Bến Thành"));
    ASSERT_TRUE(pick.targetStop->entrances);
    ASSERT_GE(pick.targetStop->entrances->size(), 2U);
    EXPECT_TRUE(pick.targetStop->entrances->front().selected);
    EXPECT_FALSE((*pick.targetStop->entrances)[1].selected);
}

TEST_F(PickAddressCubitTest, TurningTheWheelChoosesAnEntranceOfTheTarget) {
    cubit->geoLocation(kBenThanh);
    ASSERT_TRUE(settle());
    const auto requests = geoRequests();
    recorder->clear();

    // Entrance indices start at zero, so this selects the second entrance.
    cubit->selectEntrance(1);

    EXPECT_THAT(recorder->kinds(), ElementsAre("target"));
    const auto pick = recorder->lastPick();
    ASSERT_TRUE(pick.targetStop && pick.targetStop->entrances);
    EXPECT_FALSE(pick.targetStop->entrances->front().selected);
    EXPECT_TRUE((*pick.targetStop->entrances)[1].selected);
    EXPECT_EQ(pick.nearbyStops.front(), *pick.targetStop) << "the candidate carries the choice";
    EXPECT_EQ(cubit->targetStop(), pick.targetStop);
    EXPECT_EQ(geoRequests(), requests) << "a choice is no new look-up";

    // An entrance the place does not have changes nothing.
    recorder->clear();
    // Both ends just outside the range, -1 and the entrance count, are ignored.
    cubit->selectEntrance(-1);
    cubit->selectEntrance(static_cast<int>(pick.targetStop->entrances->size()));
    EXPECT_TRUE(recorder->states.empty());
    EXPECT_EQ(cubit->targetStop(), pick.targetStop);
}

TEST_F(PickAddressCubitTest, TheNearbyPlacesKeepTheAnswersOrder) {
    // A 404 on reverse geocoding sends the holder to the nearby search.
    server->faults().add({.kind = Fault::Kind::Status, .status = 404, .pathPrefix = kReversePath});

    cubit->geoLocation(kBenThanh);
    ASSERT_TRUE(settle());

    // The order is checked against the same use case's own answer for the same position.
    const auto places = test::await(registry.get<GetNearByLocationsUseCase>()->call(
        LocationParams{.lat = kBenThanh.latitude(), .lng = kBenThanh.longitude()}));
    ASSERT_TRUE(places.isSuccess() && places.data());
    const auto stops = recorder->lastPick().nearbyStops;
    ASSERT_EQ(stops.size(), places.data()->size());
    ASSERT_GT(stops.size(), 1U);
    for (std::size_t i = 0; i < stops.size(); ++i) {
        EXPECT_EQ(stops[i].address, (*places.data())[i].properties.name) << i;
    }
}

// A GeoJSON Feature with coordinates in longitude, latitude order and no entrances.
nlohmann::json featureAt(const std::string& name, const MapPosition& position) {
    return {{"type", "Feature"},
            {"geometry",
             {{"type", "Point"}, {"coordinates", {position.longitude(), position.latitude()}}}},
            {"properties",
             {{"place_id", name},
              {"source", "tindaro"},
              {"name", name},
              {"entrances", nlohmann::json::array()}}}};
}

TEST_F(PickAddressCubitTest, OfTwoCandidatesEquallyNearTheFirstListedWins) {
    // 40 m north of both features, which sit on the same point, so both candidates are exactly as
    // near.
    const auto spot = northOf(kBenThanh, 40);
    server->faults().add({.kind = Fault::Kind::Status, .status = 500, .pathPrefix = kReversePath});
    server->faults().add(
        {.kind = Fault::Kind::Status,
         .status = 200,
         .body = nlohmann::json{{"source", "tindaro"},
                                {"items",
                                 {featureAt("Cổng A", kBenThanh), featureAt("Cổng B", kBenThanh)}}}
                     .dump(),
         .pathPrefix = kNearbyPath});

    cubit->geoLocation(spot);
    ASSERT_TRUE(settle());

    const auto pick = recorder->lastPick();
    ASSERT_EQ(pick.nearbyStops.size(), 2U);
    EXPECT_EQ(pick.targetStop, pick.nearbyStops.front());
    EXPECT_EQ(pick.targetStop->address, "Cổng A");
}

TEST_F(PickAddressCubitTest, WhenBothLookUpsFailNothingButLoadingIsPublished) {
    const auto stop = RouteStop("Chợ Bến Thành, Quận 1", kBenThanh.latitude(),
                                kBenThanh.longitude(), "Chợ Bến Thành");
    cubit->initTargetAddress(stop);
    // With both look-ups failing, the holder has no source for a new target.
    for (const char* path : {kReversePath, kNearbyPath}) {
        server->faults().add({.kind = Fault::Kind::Status, .status = 503, .pathPrefix = path});
    }

    // A drag far away: the button goes off and stays off, the old target stays shown.
    cubit->onMapCameraMoving();
    cubit->onMapCameraMoved(kNoiBai);
    ASSERT_TRUE(settle());

    // The known stop's button and target come first, then the button goes off for the drag, then
    // the two failed look-ups each publish a loading pair.
    EXPECT_THAT(recorder->kinds(), ElementsAre("enabled", "target", "disabled", "loading on",
                                               "loading off", "loading on", "loading off"));
    EXPECT_EQ(recorder->lastPick().targetStop, stop);
}

// --- The map coming to rest ---

TEST_F(PickAddressCubitTest, ACameraStopAtThePreviousCentreDoesNothing) {
    // The first stop at a centre looks it up. The second stop at the same centre must not.
    cubit->onMapCameraMoved(kBenThanh);
    ASSERT_TRUE(settle());
    const auto requests = geoRequests();
    recorder->clear();

    cubit->onMapCameraMoved(kBenThanh);
    ASSERT_TRUE(settle());

    EXPECT_THAT(recorder->states, IsEmpty());
    EXPECT_EQ(geoRequests(), requests);
}

// How far to move from the one known candidate, and whether the holder should reuse it.
struct ReuseRow {
    const char* name;
    double metres;
    bool reused;
};

void PrintTo(const ReuseRow& row, std::ostream* out) {
    *out << row.name;
}

class PickAddressReuseTest : public PickAddressCubitTest,
                             public ::testing::WithParamInterface<ReuseRow> {};

TEST_P(PickAddressReuseTest, AKnownCandidateCloserThanTenMetresIsTakenWithoutARequest) {
    const auto& row = GetParam();
    // Near the airport, the look-up finds exactly one candidate to move away from.
    cubit->onMapCameraMoved(kNoiBai);
    ASSERT_TRUE(settle());
    const auto candidates = cubit->nearbyStops();
    ASSERT_EQ(candidates.size(), 1U);
    const MapPosition place(candidates.front().lat, candidates.front().lng);
    const auto moved = northOf(place, row.metres);
    // Confirms that northOf lands on the intended side of kReuseDistance: 9 m inside it, 11 m
    // outside.
    ASSERT_EQ(metresBetween(place, moved) < PickAddressCubit::kReuseDistance, row.reused)
        << metresBetween(place, moved);
    const auto requests = geoRequests();
    recorder->clear();

    cubit->onMapCameraMoving();
    cubit->onMapCameraMoved(moved);
    ASSERT_TRUE(settle());

    if (row.reused) {
        // Reuse publishes the button and the target straight away, with no loading and no request.
        EXPECT_THAT(recorder->kinds(), ElementsAre("disabled", "enabled", "target"));
        EXPECT_EQ(recorder->lastPick().targetStop, candidates.front());
        EXPECT_EQ(geoRequests(), requests);
    } else {
        EXPECT_THAT(recorder->kinds(),
                    ElementsAre("disabled", "loading on", "loading off", "enabled", "target"));
        // Two reverse requests: the first look-up and this new one.
        EXPECT_EQ(received(kReversePath).size(), 2U);
    }
}

INSTANTIATE_TEST_SUITE_P(Distances, PickAddressReuseTest,
                         ::testing::Values(ReuseRow{"nine_metres", 9, true},
                                           ReuseRow{"eleven_metres", 11, false},
                                           ReuseRow{"fifty_metres", 50, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Overlapping look-ups ---

TEST_F(PickAddressCubitTest, ASlowAnswerForAnEarlierCentreNeverPullsTheTargetBack) {
    // The rider rests on the airport, then on the market before the airport's answer came.
    server->faults().add({.kind = Fault::Kind::Slow,
                          .delay = std::chrono::milliseconds(400),
                          .pathPrefix = kReversePath});
    // Rests first on the airport, then waits until that request has reached the server.
    cubit->onMapCameraMoved(kNoiBai);
    ASSERT_TRUE(test::spinUntil([&] { return received(kReversePath).size() == 1; }));
    // The second rest comes while the airport's answer is still held back for 400 ms.
    cubit->onMapCameraMoved(kBenThanh);
    ASSERT_TRUE(settle());

    // Both requests were answered, yet only the later centre's result may set the target.
    ASSERT_EQ(received(kReversePath).size(), 2U);
    const auto pick = recorder->lastPick();
    ASSERT_TRUE(pick.targetStop);
    EXPECT_THAT(pick.targetStop->address, StartsWith("Chợ Bến Thành"));
    EXPECT_EQ(cubit->targetStop(), pick.targetStop);
    // The airport's look-up published its start (the market's start is the same state, so
    // not published again) and nothing after: the market's own states end the list.
    EXPECT_THAT(recorder->kinds(), ElementsAre("loading on", "loading off", "enabled", "target"));
}

// --- Closing mid-request ---

TEST_F(PickAddressCubitTest, ClosingDuringASlowLookUpPublishesNothingMoreAndAsksNoMore) {
    // Slow, and then nothing found: an open holder would go on to ask for the nearby places.
    server->faults().add({.kind = Fault::Kind::Slow,
                          .delay = std::chrono::milliseconds(300),
                          .pathPrefix = kReversePath});

    // No place is near the countryside position, so an open holder would go on to the nearby
    // search.
    cubit->geoLocation(kCountryside);
    ASSERT_TRUE(test::spinUntil([&] { return received(kReversePath).size() == 1; }));
    // Closes while the first request has arrived and its answer is still delayed.
    cubit->close();
    // Waits until the late answer has been handled and the holder released.
    const std::weak_ptr<PickAddressCubit> watched = cubit;
    cubit.reset();
    ASSERT_TRUE(test::spinUntil([&] { return watched.expired(); }));

    // Only the start of loading was published; the late answer added nothing after close.
    EXPECT_THAT(recorder->kinds(), ElementsAre("loading on"));
    EXPECT_THAT(received(kNearbyPath), IsEmpty());
}

}  // namespace
}  // namespace tindaro
