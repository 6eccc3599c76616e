// The add-saved-place state holder against the stand-in platform: a saved place comes back
// as the platform stored it, a refused one publishes nothing, and no loading state is shown.

#include "presentation/blocs/save_place/add_save_place_cubit.h"

#include "core/error/http_client_error.h"
#include "support/async.h"
#include "support/module_fixture.h"
#include "support/state_recorder.h"

#include <gmock/gmock.h>

namespace tindaro {
namespace {

using devserver::Fault;
using ::testing::IsEmpty;

// Saving a place POSTs to this path, and faults are keyed on it.
constexpr const char* kUserPlacePath = "/api/v3/private/user-place";

using Recorder = test::StateRecorder<AddSavePlaceCubit>;

// A valid place, so each case can change exactly one field. The location's first value,
// 106.698055, comes back first in the stored coordinates.
AddSavePlaceParams benThanhMarket() {
    AddSavePlaceParams params;
    params.name = "Chợ";
    params.address = "Chợ Bến Thành, Quận 1, Hồ Chí Minh";
    params.location = {106.698055, 10.772461};
    params.addressDetail = "Cửa Nam";
    return params;
}

class AddSavePlaceCubitTest : public test::ModuleTest {
protected:
    std::shared_ptr<AddSavePlaceCubit> makeCubit() {
        return std::make_shared<AddSavePlaceCubit>(registry.get<AddSavePlaceUseCase>());
    }

    /// Runs the event loop until no save holds the state holder any more.
    static bool settle(const std::shared_ptr<AddSavePlaceCubit>& cubit) {
        // A count of 1 means no save still holds a copy of the pointer.
        return test::spinUntil([&] { return cubit.use_count() == 1; });
    }
};

TEST_F(AddSavePlaceCubitTest, PublishesOnlyTheSavedPlaceAsThePlatformStoredIt) {
    const auto cubit = makeCubit();
    Recorder recorder(*cubit);

    cubit->addSavePlace(benThanhMarket());
    ASSERT_TRUE(settle(cubit));

    // Exactly one state is published, with no loading states before it.
    ASSERT_EQ(recorder.states.size(), 1U);
    const auto* loaded = std::get_if<UIDataLoadedState<SavePlace>>(&recorder.states.front());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->data.name, "Chợ");
    EXPECT_EQ(loaded->data.address, "Chợ Bến Thành, Quận 1, Hồ Chí Minh");
    EXPECT_EQ(loaded->data.location.coordinates, (std::vector<double>{106.698055, 10.772461}));

    const auto requests = received(kUserPlacePath);
    ASSERT_EQ(requests.size(), 1U);
    EXPECT_EQ(requests.front().method, "POST");
    // The body's address_detail comes from addressDetail.
    EXPECT_EQ(nlohmann::json::parse(requests.front().body)["address_detail"], "Cửa Nam");
}

TEST_F(AddSavePlaceCubitTest, ARefusedOrFailedSavePublishesNothing) {
    struct Case {
        const char* name;
        std::function<void(AddSavePlaceParams&)> change;
        std::optional<Fault> fault;
    };
    // The three invalid places are still sent and refused by the platform. None of the five cases
    // publishes anything.
    const std::vector<Case> cases{
        {"no name", [](AddSavePlaceParams& p) { p.name.clear(); }, std::nullopt},
        {"empty address", [](AddSavePlaceParams& p) { p.address = ""; }, std::nullopt},
        {"no location", [](AddSavePlaceParams& p) { p.location.clear(); }, std::nullopt},
        {"server error", [](AddSavePlaceParams&) {},
         Fault{.kind = Fault::Kind::Status, .status = 500}},
        {"dropped connection", [](AddSavePlaceParams&) {},
         Fault{.kind = Fault::Kind::DropConnection}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.fault) {
            auto fault = *c.fault;
            fault.pathPrefix = kUserPlacePath;
            server->faults().add(fault);
        }
        auto params = benThanhMarket();
        c.change(params);
        // Measured per case, so each case must add exactly one request on top of earlier ones.
        const auto sent = received(kUserPlacePath).size();
        const auto cubit = makeCubit();
        Recorder recorder(*cubit);

        cubit->addSavePlace(params);
        ASSERT_TRUE(settle(cubit));

        EXPECT_THAT(recorder.states, IsEmpty());
        EXPECT_EQ(received(kUserPlacePath).size(), sent + 1);
    }
}

TEST_F(AddSavePlaceCubitTest, ASecondSaveWhileOneRunsIsIgnoredAndALaterOneIsNot) {
    // A 200 ms delay keeps the first save running while the second call is made.
    server->faults().add({.kind = Fault::Kind::Slow,
                          .delay = std::chrono::milliseconds(200),
                          .pathPrefix = kUserPlacePath});
    const auto cubit = makeCubit();
    Recorder recorder(*cubit);

    cubit->addSavePlace(benThanhMarket());
    // isSaving turns true synchronously on the call.
    EXPECT_TRUE(cubit->isSaving());
    // Made while the first save runs, so it sends nothing and publishes nothing.
    cubit->addSavePlace(benThanhMarket());
    ASSERT_TRUE(settle(cubit));
    EXPECT_FALSE(cubit->isSaving());
    EXPECT_EQ(received(kUserPlacePath).size(), 1U) << "one place, stored once";
    EXPECT_EQ(recorder.states.size(), 1U);

    // Once the save ended, the screen may save again (another place, or after a failure).
    cubit->addSavePlace(benThanhMarket());
    ASSERT_TRUE(settle(cubit));
    EXPECT_EQ(received(kUserPlacePath).size(), 2U);
}

TEST_F(AddSavePlaceCubitTest, TheSilenceOfAnInvalidPlaceHidesARefusalWithADescription) {
    // What the cubit leaves unpublished is a real refusal that a screen could have shown.
    auto params = benThanhMarket();
    params.name.clear();
    // Calls the use case directly, bypassing the holder, to inspect the refusal it does not
    // publish.
    const auto place = test::await(registry.get<AddSavePlaceUseCase>()->call(params));
    ASSERT_TRUE(place.isFailed());
    const auto* http = dynamic_cast<const HttpClientError*>(place.error().get());
    ASSERT_NE(http, nullptr);
    // The failure carries the HTTP response, with a 400 status and a JSON body whose description
    // is a string.
    ASSERT_TRUE(http->response() && http->response()->json);
    EXPECT_EQ(http->response()->statusCode, 400);
    EXPECT_TRUE((*http->response()->json)["description"].is_string());
}

TEST_F(AddSavePlaceCubitTest, ClosingDuringASlowSavePublishesNothing) {
    server->faults().add({.kind = Fault::Kind::Slow,
                          .delay = std::chrono::milliseconds(300),
                          .pathPrefix = kUserPlacePath});
    auto cubit = makeCubit();
    Recorder recorder(*cubit);

    cubit->addSavePlace(benThanhMarket());
    // Closes only once the POST has arrived, then waits until the pending save releases the
    // holder.
    ASSERT_TRUE(test::spinUntil([&] { return received(kUserPlacePath).size() == 1; }));
    cubit->close();
    const std::weak_ptr<AddSavePlaceCubit> watched = cubit;
    cubit.reset();
    ASSERT_TRUE(test::spinUntil([&] { return watched.expired(); }));

    // Neither the stored place nor anything else is published after close().
    EXPECT_THAT(recorder.states, IsEmpty());
}

}  // namespace
}  // namespace tindaro
