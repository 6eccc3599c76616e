// The saved-place list state holder against the stand-in platform: a load publishes the
// places between its loading states, a failed load publishes nothing after them.

#include "presentation/blocs/save_place/list_save_place_cubit.h"

#include "support/async.h"
#include "support/module_fixture.h"
#include "support/state_recorder.h"

#include <gmock/gmock.h>

namespace tindaro {
namespace {

using devserver::Fault;
using ::testing::ElementsAre;

// Faults are added with this path as their pathPrefix so they hit only the saved-place request,
// and received() counts requests on the same path.
constexpr const char* kUserPlacePath = "/api/v3/private/user-place";

/// The published states, named for readable failure messages.
class Recorder : public test::StateRecorder<ListSavePlaceCubit> {
public:
    using StateRecorder::StateRecorder;
    // Maps each recorded state, in publishing order, to a short label so that ElementsAre failures
    // print readable names. The visitor needs a case for every alternative of the state variant,
    // or std::visit does not compile.
    std::vector<std::string> kinds() const {
        std::vector<std::string> names;
        for (const auto& state : states) {
            names.push_back(std::visit(
                Overloaded{
                    [](const UILoadingState& loading) {
                        // Both edges of a load use the same UILoadingState type, so only the flag
                        // tells them apart; a load shows "loading on" and then "loading off".
                        return std::string(loading.isLoading ? "loading on" : "loading off");
                    },
                    [](const UIDataLoadedState<std::vector<SavePlace>>&) {
                        return std::string("places");
                    },
                    [](const UIInitialState&) { return std::string("initial"); },
                },
                state));
        }
        return names;
    }
};

class ListSavePlaceCubitTest : public test::ModuleTest {
protected:
    // Each call builds a fresh holder from the registry's use case, so recorded states never carry
    // over between tests or between the fault cases.
    std::shared_ptr<ListSavePlaceCubit> makeCubit() {
        return std::make_shared<ListSavePlaceCubit>(registry.get<GetSavePlacesUseCase>());
    }

    /// Runs the event loop until no load holds the state holder any more.
    static bool settle(const std::shared_ptr<ListSavePlaceCubit>& cubit) {
        // A use count of one means the test's own pointer is the only owner left, so the condition
        // holds once the load has let go of the holder. Callers assert on the result, which fails
        // the test if that never happens.
        return test::spinUntil([&] { return cubit.use_count() == 1; });
    }
};

TEST_F(ListSavePlaceCubitTest, PublishesTheUsersPlacesBetweenTheLoadingStates) {
    const auto cubit = makeCubit();
    Recorder recorder(*cubit);

    // Only one load is started, so exactly one loading pair and at most one data state can follow.
    cubit->getSavePlaces();
    ASSERT_TRUE(settle(cubit));

    ASSERT_THAT(recorder.kinds(), ElementsAre("loading on", "loading off", "places"));
    // The assertion above made the last state the data one, so std::get cannot throw here.
    const auto& places =
        std::get<UIDataLoadedState<std::vector<SavePlace>>>(recorder.states.back()).data;
    // The signed-in user's places as the platform starts with them, in its order.
    ASSERT_GE(places.size(), 2U);
    EXPECT_EQ(places[0].name, "Nhà");
    EXPECT_EQ(places[0].location.coordinates, (std::vector<double>{106.7021, 10.7765}));
    EXPECT_EQ(places[1].address, "Tòa nhà Bitexco, 2 Hải Triều, Bến Nghé, Quận 1, Hồ Chí Minh");
    // One load fetches once: exactly one request reaches the saved-place path.
    EXPECT_EQ(received(kUserPlacePath).size(), 1U);
}

// Every fault kind ends the same way: the loading pair and nothing after it, with no data state
// and no other state.
TEST_F(ListSavePlaceCubitTest, AFailedLoadPublishesNothingAfterTheLoadingStates) {
    struct Case {
        const char* name;
        Fault fault;
    };
    const std::vector<Case> cases{
        {"server error", {.kind = Fault::Kind::Status, .status = 500}},
        {"dropped connection", {.kind = Fault::Kind::DropConnection}},
        {"malformed answer", {.kind = Fault::Kind::MalformedBody}},
        {"answer that is not a list", {.kind = Fault::Kind::NonObjectBody, .body = "{}"}},
    };
    for (const auto& c : cases) {
        // All cases run in one test, so the trace names the failing case in its messages.
        SCOPED_TRACE(c.name);
        auto fault = c.fault;
        // Copying the case lets the shared path be set once here instead of in every row.
        fault.pathPrefix = kUserPlacePath;
        server->faults().add(fault);
        const auto cubit = makeCubit();
        Recorder recorder(*cubit);

        cubit->getSavePlaces();
        ASSERT_TRUE(settle(cubit));

        EXPECT_THAT(recorder.kinds(), ElementsAre("loading on", "loading off"));
    }
}

TEST_F(ListSavePlaceCubitTest, ClosingDuringASlowLoadPublishesNothingMore) {
    // The 300 ms delay keeps the answer pending long enough to close the holder while the request
    // is still in flight.
    server->faults().add({.kind = Fault::Kind::Slow,
                          .delay = std::chrono::milliseconds(300),
                          .pathPrefix = kUserPlacePath});
    auto cubit = makeCubit();
    Recorder recorder(*cubit);

    cubit->getSavePlaces();
    // Waiting until the platform has the request makes sure the close lands after the request went
    // out and before its answer arrives.
    ASSERT_TRUE(test::spinUntil([&] { return received(kUserPlacePath).size() == 1; }));
    cubit->close();
    // The weak pointer watches the holder without keeping it alive, so its expiry marks the moment
    // the load has released it.
    const std::weak_ptr<ListSavePlaceCubit> watched = cubit;
    cubit.reset();
    // The request still completes; the holder lives until then and is released after.
    ASSERT_TRUE(test::spinUntil([&] { return watched.expired(); }));

    // After close, neither "loading off" nor the places are published, even though the answer
    // still comes in.
    EXPECT_THAT(recorder.kinds(), ElementsAre("loading on"));
}

}  // namespace
}  // namespace tindaro
