// The saved-place list and the add-saved-place screen on an offscreen window against the
// stand-in platform and host: choosing a place, the empty list, adding a place (the form's
// rules, one save per tap, the new place first) and going back.

#include "domain/usecases/location/get_local_route_stops_use_case.h"
#include "domain/usecases/location/save_route_stop_use_case.h"
#include "presentation/view/screen_add_save_place/add_save_place_screen.h"
#include "presentation/view/screen_add_single_location/add_single_location_screen.h"
#include "presentation/view/screen_list_save_place/list_save_place_screen.h"
#include "support/address_screen_fixture.h"

#include <gmock/gmock.h>

namespace tindaro {
namespace {

using devserver::Fault;
using test::keepResult;
using test::tap;
using namespace std::chrono_literals;

// The saved-places path serves two purposes. It filters the requests the dev server received, and
// it is the path prefix every injected fault applies to. So the request counts and the faults
// always refer to the same route.
constexpr const char* kSavedPlaces = "/api/v3/private/user-place";

// Adds helpers to this fixture. They find the navigator's top controller, open either screen while
// storing what its route returns, fill the form, and read back the save POSTs and the host's
// tracked events.
class SavePlaceScreensTest : public test::AddressScreenTest {
protected:
    // Casts the top entry's controller to ScreenT. It returns null when the stack is empty or when
    // another screen is on top, because qobject_cast gives null on a type mismatch.
    template <typename ScreenT>
    ScreenT* topScreen() {
        auto* top = app->navigator().top();
        return top ? qobject_cast<ScreenT*>(top->controller()) : nullptr;
    }

    // Settling the window after the wait lays out the new screen's items, so taps that follow land
    // on them. The returned reference lets a test keep using a controller after other screens
    // cover it.
    template <typename ScreenT>
    ScreenT& waitForTop() {
        EXPECT_TRUE(test::spinUntil([&] { return topScreen<ScreenT>() != nullptr; }));
        test::settle(app->window());
        return *topScreen<ScreenT>();
    }

    /// Opens the list over the home screen and waits until it has loaded (or failed).
    ListSavePlaceScreen& openList() {
        // startDetached runs the push without awaiting it. keepResult writes the route's pop value
        // into listResult, and tests watch that value to see what the list closed with.
        startDetached(
            keepResult(app->navigator().pushNamed(AppRoutes::kSavePlaceList), &listResult));
        // Waiting for loading to end covers both a load that succeeded and one that failed, which
        // the empty-list rows depend on.
        auto& list = waitForTop<ListSavePlaceScreen>();
        EXPECT_TRUE(test::spinUntil([&] { return !list.loading(); }));
        test::settle(app->window());
        return list;
    }

    AddSavePlaceScreen& openAddScreen(std::any argument = {}) {
        // The argument is passed as the route argument. An empty std::any opens the form with no
        // proposed name. A std::string fills the name field, as the double-tap test checks.
        startDetached(keepResult(
            app->navigator().pushNamed(AppRoutes::kAddSavePlace, std::move(argument)), &addResult));
        return waitForTop<AddSavePlaceScreen>();
    }

    QQuickItem* fieldInput(const char* field) {
        // The named field is only a container. Its child "fieldInput" is the item that takes focus
        // and holds the text.
        return test::findItem(waitForItem(QString::fromLatin1(field)),
                              QStringLiteral("fieldInput"));
    }

    /// Types `text` into a form field, a key per character.
    void typeInto(const char* field, const QString& text) {
        auto* input = fieldInput(field);
        tap(input);
        // typeText sends keys to whatever holds focus. Without this check, a missed tap would send
        // the text somewhere else and the test would fail later with a confusing reason.
        ASSERT_TRUE(input->hasActiveFocus()) << field;
        typeText(text);
    }

    /// A tap on the page beside the form, which takes the focus out of any field.
    void tapOutside() {
        // The tap lands at half the window width and 600 down. processEvents then lets the focus
        // change run, so the form registers that the field was left before the next check.
        test::tapAt(app->window(), QPointF(app->window()->width() / 2.0, 600));
        test::processEvents();
    }

    /// Taps the address row and chooses the first recent stop on the address search.
    void pickRecentStop() {
        tap(waitForItem(QStringLiteral("placeAddressRow")));
        auto& search = waitForTop<AddSingleLocationScreen>();
        // Points the fixture's controller at the search screen before its row is looked up and
        // tapped.
        controller = &search;
        // Recent stops load asynchronously. Tapping before the list is filled would find no
        // "frequentUsed_0" row.
        ASSERT_TRUE(
            test::spinUntil([&] { return !search.search().frequentUsed().stops().empty(); }));
        tap(row(QStringLiteral("frequentUsed_0")));
        ASSERT_TRUE(test::spinUntil([&] { return topScreen<AddSavePlaceScreen>() != nullptr; }));
        test::settle(app->window());
    }

    /// Closes the address search that the address row opened with `stop`, as if chosen there.
    void pickStop(RouteStop stop) {
        tap(waitForItem(QStringLiteral("placeAddressRow")));
        waitForTop<AddSingleLocationScreen>();
        // Popping with the stop returns it as the search route's result, the same path a real
        // choice takes, without driving the search UI.
        app->navigator().pop(std::move(stop));
        ASSERT_TRUE(test::spinUntil([&] { return topScreen<AddSavePlaceScreen>() != nullptr; }));
        test::settle(app->window());
    }

    // Keeps only the POSTs on the saved-places path. This leaves out the GET loads from the list
    // and the home screen, so the count is the number of saves.
    std::vector<devserver::ReceivedRequest> saves() const {
        std::vector<devserver::ReceivedRequest> posts;
        for (auto& request : received(kSavedPlaces)) {
            if (request.method == "POST") {
                posts.push_back(request);
            }
        }
        return posts;
    }

    // Returns the first event with that action. An event without data gives a null JSON rather
    // than nullopt, so a test can tell "tracked without data" apart from "not tracked".
    std::optional<nlohmann::ordered_json> tracked(const std::string& action) const {
        for (const auto& event : host->events()) {
            if (event.action == action) {
                return event.data.value_or(nlohmann::ordered_json());
            }
        }
        return std::nullopt;
    }

    // Both stay empty until the route closes. A route closed without a value leaves an engaged
    // optional holding an empty std::any.
    std::optional<std::any> listResult;
    std::optional<std::any> addResult;
};

TEST_F(SavePlaceScreensTest, ChoosingAPlaceClosesTheListWithItsStopAndKeepsItAsRecent) {
    startApp("en");
    auto& list = openList();
    // The list shows the server's two places in the server's order, with index 1 named "Công ty".
    ASSERT_EQ(list.places().size(), 2U);
    EXPECT_EQ(waitForItem(QStringLiteral("savePlace_1"))
                  ->findChild<QQuickItem*>(QStringLiteral("savePlaceName"))
                  ->property("text")
                  .toString(),
              QStringLiteral("Công ty"));
    EXPECT_TRUE(test::isShown(waitForItem(QStringLiteral("addNewSavePlace"))));

    // The stand-in's home is at [106.7021, 10.7765] (longitude first).
    tap(waitForItem(QStringLiteral("savePlace_0")));
    ASSERT_TRUE(test::spinUntil([&] { return listResult.has_value(); }));
    // The server sends the location as [lng, lat]. The stop swaps them into separate fields: lat
    // 10.7765, lng 106.7021.
    const auto* stop = std::any_cast<RouteStop>(&*listResult);
    ASSERT_TRUE(stop);
    EXPECT_DOUBLE_EQ(stop->lat, 10.7765);
    EXPECT_DOUBLE_EQ(stop->lng, 106.7021);
    EXPECT_EQ(stop->shortAddress, "Nhà");
    EXPECT_EQ(stop->address, "86 Lê Thánh Tôn, Bến Nghé, Quận 1, Hồ Chí Minh");

    std::vector<RouteStop> recent;
    // Storing the chosen place as a recent stop can finish after the list closes, so the local
    // store is polled. A failed read gives an empty vector, which keeps the loop going.
    ASSERT_TRUE(test::spinUntil([&] {
        recent = test::await(registry.get<GetLocalRouteStopsUseCase>()->call())
                     .data()
                     .value_or(std::vector<RouteStop>{});
        return !recent.empty();
    }));
    EXPECT_EQ(recent.back().shortAddress, "Nhà");
    // Choosing a place closes the list without the back event, which only the close button sends.
    EXPECT_FALSE(tracked("Tindaro_Home_saved_places_back").has_value());
}

// Each row is one server reply that must leave the list empty. The name labels the test instance.
struct EmptyListRow {
    const char* name;
    Fault fault;
};

class SavePlaceEmptyListTest : public SavePlaceScreensTest,
                               public ::testing::WithParamInterface<EmptyListRow> {};

TEST_P(SavePlaceEmptyListTest, InvitesTheRiderToAddAPlace) {
    startApp("vi");
    // The home screen's own load comes first and is left as it is.
    ASSERT_TRUE(test::spinUntil([&] { return !received(kSavedPlaces).empty(); }));
    // The fault is added only after the home screen's request has arrived, so it applies to the
    // list's own load.
    server->faults().add(GetParam().fault);
    auto& list = openList();
    EXPECT_TRUE(list.empty());
    EXPECT_TRUE(test::isShown(waitForItem(QStringLiteral("emptySavePlaces"))));
    EXPECT_FALSE(test::isShown(item(QStringLiteral("savePlaceScroller"))));
    tap(waitForItem(QStringLiteral("addAPlaceButton")));
    waitForTop<AddSavePlaceScreen>();
    // The empty-state button opens the form once and with no argument, so no name is proposed.
    EXPECT_EQ(requestsFor(AppRoutes::kAddSavePlace).size(), 1U);
    EXPECT_FALSE(requestsFor(AppRoutes::kAddSavePlace).front().arguments.has_value());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, SavePlaceEmptyListTest,
    ::testing::Values(EmptyListRow{"no_places", Fault{.kind = Fault::Kind::Status,
                                                      .status = 200,
                                                      .body = "[]",
                                                      .pathPrefix = kSavedPlaces}},
                      EmptyListRow{"server_error",
                                   Fault{.kind = Fault::Kind::Status, .pathPrefix = kSavedPlaces}},
                      EmptyListRow{"not_a_list", Fault{.kind = Fault::Kind::NonObjectBody,
                                                       .body = R"({"places": []})",
                                                       .pathPrefix = kSavedPlaces}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SavePlaceScreensTest, APlaceAddedFromTheListComesFirstWithoutReloading) {
    // Saving a stop before startup makes it the first recent stop, which pickRecentStop taps on
    // the address search.
    ASSERT_TRUE(test::await(registry.get<SaveRouteStopUseCase>()->call(
                                test::stopNamed("Nhà hát Thành phố", 10.7766, 106.7031)))
                    .isSuccess());
    startApp("en");
    auto& list = openList();
    // The count is taken after the list has loaded. If exactly one more request follows, the save
    // was the only request and the list inserted the new place itself.
    const auto loads = received(kSavedPlaces).size();
    tap(waitForItem(QStringLiteral("addNewSavePlace")));
    auto& form = waitForTop<AddSavePlaceScreen>();
    // The form puts focus on the name field when it opens, so typeText reaches it without a tap.
    EXPECT_TRUE(fieldInput("placeNameField")->hasActiveFocus()) << "the name is asked first";
    typeText(QStringLiteral("Phòng gym"));
    pickRecentStop();
    EXPECT_EQ(form.address(), QStringLiteral("Nhà hát Thành phố, Quận 1, Hồ Chí Minh"));
    EXPECT_TRUE(form.canSave());
    typeInto("addressDetailField", QStringLiteral("Cổng sau"));
    typeInto("contactNumberField", QStringLiteral("0909 123 456"));
    // Leaving the last field before saving makes the form take in its text. An unleft field does
    // not count, as the next test shows.
    tapOutside();

    tap(waitForItem(QStringLiteral("savePlaceButton")));
    ASSERT_TRUE(test::spinUntil([&] { return topScreen<ListSavePlaceScreen>() != nullptr; }));
    ASSERT_TRUE(test::spinUntil([&] { return list.places().size() == 3; }));
    EXPECT_EQ(list.places().front().name, "Phòng gym");
    EXPECT_EQ(list.places()[1].name, "Nhà");
    EXPECT_EQ(received(kSavedPlaces).size(), loads + 1) << "the save, and no reload";

    const auto body = nlohmann::json::parse(saves().at(0).body);
    EXPECT_EQ(body["name"], "Phòng gym");
    EXPECT_EQ(body["type"], "favorite_location");
    // The save body orders the location longitude first: 106.7031, then 10.7766.
    EXPECT_EQ(body["location"], nlohmann::json::array({106.7031, 10.7766}));
    EXPECT_EQ(body["address_detail"], "Cổng sau");
    EXPECT_EQ(body["contact_number"], "0909 123 456");
    ASSERT_TRUE(
        test::spinUntil([&] { return tracked("Tindaro_Home_new_saved_places").has_value(); }));
    // No contact name was entered, so contact_name is null. The contact number is sent as
    // phone_number.
    EXPECT_EQ(tracked("Tindaro_Home_new_saved_places"),
              (nlohmann::ordered_json{{"name", "Phòng gym"},
                                      {"address", "Nhà hát Thành phố, Quận 1, Hồ Chí Minh"},
                                      {"address_detail", "Cổng sau"},
                                      {"contact_name", nullptr},
                                      {"phone_number", "0909 123 456"}}));

    test::settle(app->window());
    EXPECT_EQ(waitForItem(QStringLiteral("savePlace_0"))
                  ->findChild<QQuickItem*>(QStringLiteral("savePlaceName"))
                  ->property("text")
                  .toString(),
              QStringLiteral("Phòng gym"));
}

// canSave needs a name that was committed by leaving its field, and a stop whose address has text.
TEST_F(SavePlaceScreensTest, TheSaveButtonWaitsForANameLeftAndAnAddressWithText) {
    startApp("en");
    auto& form = openAddScreen();
    typeText(QStringLiteral("Nhà ngoại"));
    // This stop's address fields are empty, so even with a name the form cannot save.
    pickStop(RouteStop("", 10.78, 106.69, ""));
    EXPECT_FALSE(form.canSave()) << "an address without text";

    pickStop(test::stopNamed("Chợ Tân Định", 10.7889, 106.6903));
    EXPECT_TRUE(form.canSave()) << "leaving for the address search took the name";

    // A name typed and not yet left does not count: emptied, it still enables the button
    // until the field is left.
    auto* name = fieldInput("placeNameField");
    tap(name);
    // Setting the text directly empties the field without leaving it, so the old committed name
    // still enables saving.
    name->setProperty("text", QString());
    EXPECT_TRUE(form.canSave());
    tapOutside();
    EXPECT_FALSE(form.canSave());
    // A tap on the disabled button must send nothing.
    tap(waitForItem(QStringLiteral("savePlaceButton")));
    test::processEvents();
    EXPECT_TRUE(saves().empty());
}

TEST_F(SavePlaceScreensTest, TappingSaveWhileTheFirstSaveRunsSavesOnce) {
    startApp("en");
    // A name passed as the route argument counts as committed without any edit.
    auto& form = openAddScreen(std::string("Nhà"));
    EXPECT_EQ(fieldInput("placeNameField")->property("text").toString(), QStringLiteral("Nhà"));
    pickStop(test::stopNamed("Chợ Tân Định", 10.7889, 106.6903));
    ASSERT_TRUE(form.canSave()) << "the proposed name counts without an edit";

    // Delaying the save by 400 ms keeps the first POST in flight. The second tap and the direct
    // onSaveTap call both arrive while it runs.
    server->faults().add({.kind = Fault::Kind::Slow, .delay = 400ms, .pathPrefix = kSavedPlaces});
    auto* save = waitForItem(QStringLiteral("savePlaceButton"));
    tap(save);
    EXPECT_FALSE(form.canSave()) << "greyed while the save runs";
    tap(save);
    form.onSaveTap();
    ASSERT_TRUE(test::spinUntil([&] { return addResult.has_value(); }));
    EXPECT_EQ(saves().size(), 1U);
    // On success the form closes with a SavePlace built from the proposed name and the stop's
    // location.
    const auto* place = std::any_cast<SavePlace>(&*addResult);
    ASSERT_NE(place, nullptr);
    EXPECT_EQ(place->name, "Nhà");
    EXPECT_DOUBLE_EQ(place->location.latitude(), 10.7889);
}

TEST_F(SavePlaceScreensTest, AFailedSaveLeavesTheFormOpenForAnotherTry) {
    startApp("vi");
    auto& form = openAddScreen(std::string("Công ty"));
    pickStop(test::stopNamed("Landmark 81", 10.7950, 106.7219));
    // Only the first save receives the 500 here, since the retry below succeeds.
    server->faults().add({.kind = Fault::Kind::Status, .status = 500, .pathPrefix = kSavedPlaces});
    tap(waitForItem(QStringLiteral("savePlaceButton")));
    ASSERT_TRUE(test::spinUntil([&] { return saves().size() == 1; }));
    // After the failure the button enables again. The form stays on top and the route returns no
    // result.
    ASSERT_TRUE(test::spinUntil([&] { return form.canSave(); }));
    EXPECT_FALSE(addResult.has_value());
    EXPECT_EQ(topScreen<AddSavePlaceScreen>(), &form);

    tap(waitForItem(QStringLiteral("savePlaceButton")));
    ASSERT_TRUE(test::spinUntil([&] { return addResult.has_value(); }));
    EXPECT_EQ(saves().size(), 2U);
}

// Each close button pops its route with an empty std::any. Only the list's close sends the back
// event, and it carries no data.
TEST_F(SavePlaceScreensTest, BackClosesEachScreenWithoutAResult) {
    startApp("en");
    openList();
    auto& form = openAddScreen();
    (void)form;
    tap(waitForItem(QStringLiteral("closeButton")));
    ASSERT_TRUE(test::spinUntil([&] { return addResult.has_value(); }));
    EXPECT_FALSE(addResult->has_value());
    EXPECT_FALSE(tracked("Tindaro_Home_saved_places_back").has_value());

    waitForTop<ListSavePlaceScreen>();
    tap(waitForItem(QStringLiteral("closeButton")));
    ASSERT_TRUE(test::spinUntil([&] { return listResult.has_value(); }));
    EXPECT_FALSE(listResult->has_value());
    // The host records an event once it has acted on it, on a later turn of its loop.
    ASSERT_TRUE(
        test::spinUntil([&] { return tracked("Tindaro_Home_saved_places_back").has_value(); }));
    EXPECT_EQ(tracked("Tindaro_Home_saved_places_back"), nlohmann::ordered_json());
    EXPECT_TRUE(saves().empty());
}

}  // namespace
}  // namespace tindaro
