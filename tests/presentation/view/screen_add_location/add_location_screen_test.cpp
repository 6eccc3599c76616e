// The route composition screens on an offscreen window, driven with real key and mouse
// events against the stand-in platform and host (a rider at Chợ Bến Thành).
#include "presentation/view/screen_add_location/add_location_screen.h"

#include "core/async/start_detached.h"
#include "domain/usecases/location/get_local_route_stops_use_case.h"
#include "domain/usecases/location/save_route_stop_use_case.h"
#include "presentation/app/app_routes.h"
#include "presentation/blocs/add_location/add_location_cubit.h"
#include "presentation/navigation/arguments/booking_params.h"
#include "presentation/view/screen_add_single_location/add_single_location_screen.h"
#include "presentation/view/screen_confirm_destination/confirm_destination_screen.h"
#include "presentation/widget/address/search_text.h"
#include "support/address_screen_fixture.h"
#include "support/async.h"
#include "support/window_support.h"

#include <gtest/gtest.h>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>
#include <set>

namespace tindaro {
namespace {

using namespace std::chrono_literals;
using devserver::Fault;
using test::tap;

using test::AddressScreenTest;
using test::kAutocomplete;
using test::kDetail;
using test::queryValue;
using test::stopNamed;

using AddLocationScreenTest = AddressScreenTest;

TEST_F(AddLocationScreenTest, FourCharactersKeepTheDefaultListsTheFifthSearchesExactlyWhatIsTyped) {
    startApp();
    // Empty parameters give no stops, so the pickup is taken from the rider's position.
    auto& screen = openAddLocation({});
    // The rider's position becomes the pickup and row 1 takes the keyboard.
    ASSERT_TRUE(test::spinUntil([&] { return screen.routeStopList()[0].has_value(); }));
    ASSERT_TRUE(test::spinUntil([&] { return stopPart(1, "stopField")->hasActiveFocus(); }));
    // Once the pickup is filled, the first drop-off row is selected.
    EXPECT_EQ(screen.selectedIndex(), 1);
    EXPECT_EQ(waitForItem(QStringLiteral("screenTitle"))->property("text").toString(),
              qtTrId("destination"));
    // Called only to require that the saved-places header is shown.
    row(QStringLiteral("savePlacesHeader"));

    // "Chợ " is four characters with its blank, so no query is sent and the default lists stay in
    // place.
    typeText(QStringLiteral("Chợ "));
    EXPECT_TRUE(queriedTexts().empty());
    EXPECT_FALSE(screen.isSearching());
    row(QStringLiteral("savePlacesHeader"));

    // The fifth character switches the screen to searching and sends one query for the whole text,
    // "Chợ B".
    typeText(QStringLiteral("B"));
    EXPECT_TRUE(screen.isSearching());
    ASSERT_TRUE(test::spinUntil([&] { return queriedTexts().size() == 1; }));
    EXPECT_EQ(queriedTexts().front(), "Chợ B");

    // Each of these eight characters is a keystroke with its own query, so 1 + 8 = 9 queries in
    // all.
    typeText(QStringLiteral("ến Thành"));
    ASSERT_TRUE(test::spinUntil([&] { return queriedTexts().size() == 9; }))
        << ::testing::PrintToString(queriedTexts());
    // One search per keystroke, each for the whole text (they may reach the platform in
    // another order than they were sent).
    const std::set<std::string> expected{"Chợ B",       "Chợ Bế",       "Chợ Bến",
                                         "Chợ Bến ",    "Chợ Bến T",    "Chợ Bến Th",
                                         "Chợ Bến Thà", "Chợ Bến Thàn", "Chợ Bến Thành"};
    // They are compared as a set because arrival order may differ; the size check above catches
    // any duplicates the set would merge.
    const auto texts = queriedTexts();
    EXPECT_EQ(std::set<std::string>(texts.begin(), texts.end()), expected);
    const auto& last = received(kAutocomplete).back();
    // The last request has no source parameter, so it is the default search and not the google
    // one.
    EXPECT_EQ(queryValue(last, "source"), std::nullopt);
    // The focus point is the rider's position, known by then.
    EXPECT_EQ(queryValue(last, "focus.point.lat"), "10.772461");
    // The market has four entrances: its group shows three and a toggle; the answer's
    // source list names Google, so the attribution closes the list.
    row(QStringLiteral("entrance_0_2"));
    // The fourth entrance stays hidden until the group's toggle is tapped.
    EXPECT_EQ(drawnRow(QStringLiteral("entrance_0_3")), nullptr);
    // Our own places answered: the rider is offered Google's, no attribution yet.
    row(QStringLiteral("searchByGoogle"));
    EXPECT_EQ(drawnRow(QStringLiteral("attribution")), nullptr);
    // Expanding group 0 draws the fourth entrance; choosing it fills the drop-off, and with both
    // rows filled the route is confirmed.
    tap(row(QStringLiteral("entranceShowAll_0")));
    tap(row(QStringLiteral("entrance_0_3")));
    ASSERT_TRUE(test::spinUntil([&] { return confirmedRoutes().size() == 1; }));
    const auto drop = confirmedRoutes().front()[1];
    EXPECT_EQ(drop.shortAddress, "Chợ Bến Thành");
    // The chosen entrance is carried on the stop, not only its market name.
    EXPECT_EQ(drop.entranceName(), std::optional<std::string>("Cửa Tây"));
}

TEST_F(AddLocationScreenTest, ChoosingASuggestionWithAPositionStoresItAndConfirmsTheRoute) {
    startApp();
    auto& screen = openAddLocation({});
    ASSERT_TRUE(test::spinUntil([&] { return screen.routeStopList()[0].has_value(); }));
    ASSERT_TRUE(test::spinUntil([&] { return stopPart(1, "stopField")->hasActiveFocus(); }));
    typeText(QStringLiteral("Chợ Tân Định"));
    // The first suggestion of the default search is taken, not a google one.
    ASSERT_TRUE(test::spinUntil([&] { return !screen.search().suggestions().empty(); }));
    const auto chosen = screen.search().suggestions().front();
    // The suggestion already has a position and no entrances, so choosing it should need no
    // further request.
    ASSERT_TRUE(AddressSearch::hasPosition(chosen));
    ASSERT_FALSE(chosen.haveEntrance());

    // With the pickup filled, choosing the drop-off confirms a two-stop route at once.
    tap(row(QStringLiteral("suggestion_0")));
    ASSERT_TRUE(test::spinUntil([&] { return confirmedRoutes().size() == 1; }));
    const auto stops = confirmedRoutes().front();
    ASSERT_EQ(stops.size(), 2U);
    EXPECT_EQ(stops[0].shortAddress, "Chợ Bến Thành");
    EXPECT_EQ(stops[1].address, chosen.properties.name);
    // No place-detail request: the suggestion's own position is used.
    EXPECT_TRUE(received(kDetail).empty());
    // Stored among the recent stops.
    waitForIdle();
    // The newest stored stop comes last in the recent list.
    const auto recent = test::await(registry.get<GetLocalRouteStopsUseCase>()->call());
    ASSERT_TRUE(recent.data());
    ASSERT_FALSE(recent.data()->empty());
    EXPECT_EQ(recent.data()->back().address, chosen.properties.name);
}

TEST_F(AddLocationScreenTest, AGoogleSuggestionIsResolvedThroughItsPlaceDetail) {
    startApp();
    // Both rows are given empty, so the pickup is not filled from the rider's position.
    auto& screen = openAddLocation(
        {.routeStops = std::vector<std::optional<RouteStop>>{std::nullopt, std::nullopt},
         .selectedIndex = 1});
    ASSERT_TRUE(test::spinUntil([&] { return stopPart(1, "stopField")->hasActiveFocus(); }));
    typeText(QStringLiteral("Dinh Độc Lập"));
    waitForIdle();
    // The same text is searched again with source=google.
    tap(row(QStringLiteral("searchByGoogle")));
    ASSERT_TRUE(test::spinUntil([&] {
        return !received(kAutocomplete).empty() &&
               queryValue(received(kAutocomplete).back(), "source") == "google";
    }));
    EXPECT_EQ(queryValue(received(kAutocomplete).back(), "text"), "Dinh Độc Lập");
    EXPECT_TRUE(screen.isSearchByGoogle());
    ASSERT_TRUE(test::spinUntil([&] {
        return !screen.search().suggestions().empty() &&
               screen.search().suggestions().front().properties.source == "google";
    }));
    const auto chosen = screen.search().suggestions().front();
    // A google suggestion has no position, so choosing it needs a place-detail request keyed by
    // its placeId.
    ASSERT_FALSE(AddressSearch::hasPosition(chosen));
    row(QStringLiteral("searchByGoogleAttribution"));

    tap(row(QStringLiteral("suggestion_0")));
    // Row 1 is filled only once the detail answer arrives.
    ASSERT_TRUE(test::spinUntil([&] { return screen.routeStopList()[1].has_value(); }));
    ASSERT_EQ(received(kDetail).size(), 1U);
    EXPECT_EQ(queryValue(received(kDetail).front(), "place_id"), chosen.properties.placeId);
    const auto& stop = *screen.routeStopList()[1];
    EXPECT_EQ(stop.address, chosen.properties.name);
    // The position comes from the detail answer and is checked within 0.01 degrees.
    EXPECT_NEAR(stop.lat, 10.777, 0.01);
    EXPECT_NEAR(stop.lng, 106.695, 0.01);
    // Row 0 is still to fill: it takes the selection, nothing opens.
    EXPECT_EQ(screen.selectedIndex(), 0);
    EXPECT_TRUE(requestsFor(AppRoutes::kConfirmDestination).empty());
    ASSERT_TRUE(test::spinUntil([&] { return stopPart(0, "stopField")->hasActiveFocus(); }));
    // The title follows the selected row: the pickup label for row 0.
    EXPECT_EQ(waitForItem(QStringLiteral("screenTitle"))->property("text").toString(),
              qtTrId("pickup_point"));
}

TEST_F(AddLocationScreenTest, ASecondDropOffIsAddedSwappedAndRemoved) {
    const auto pickup = stopNamed("Chợ Bến Thành", 10.7725, 106.6980);
    const auto first = stopNamed("Dinh Độc Lập", 10.7770, 106.6953);
    const auto second = stopNamed("Landmark 81", 10.7950, 106.7219);
    // The stop is stored beforehand so it shows as the first recent stop.
    ASSERT_TRUE(test::await(registry.get<SaveRouteStopUseCase>()->call(second)).isSuccess());
    startApp();
    auto& screen = openAddLocation(
        {.routeStops = std::vector<std::optional<RouteStop>>{pickup, first}, .selectedIndex = 1});
    // Only drop-off rows have a right button; the pickup's is hidden.
    EXPECT_EQ(stopPart(0, "stopRightButton")->isVisible(), false) << "a pickup has no button";

    // On the last drop-off row, the right button adds an empty third row and leaves the selection
    // where it was.
    tap(stopPart(1, "stopRightButton"));
    ASSERT_EQ(screen.stopCount(), 3);
    EXPECT_FALSE(screen.routeStopList()[2].has_value());
    EXPECT_EQ(screen.selectedIndex(), 1);
    // Keeps only the file name of each row's left image, so the checks do not depend on the image
    // directory.
    const auto markers = [&] {
        QStringList images;
        for (const auto& entry : screen.stopRows()) {
            images << entry.toMap().value(QStringLiteral("leftImage")).toString().section('/', -1);
        }
        return images;
    };
    EXPECT_EQ(markers(),
              (QStringList{QStringLiteral("ic_pickup.png"), QStringLiteral("ic_one_drop_off.png"),
                           QStringLiteral("ic_two_drop_off.png")}));

    // Row 2 filled from the recent stops.
    tap(stopPart(2, "stopField"));
    EXPECT_EQ(screen.selectedIndex(), 2);
    ASSERT_TRUE(test::spinUntil([&] { return !screen.search().frequentUsed().stops().empty(); }));
    // Choosing the recent stop fills row 2; with every row filled, the route is confirmed.
    tap(row(QStringLiteral("frequentUsed_0")));
    ASSERT_TRUE(test::spinUntil([&] { return confirmedRoutes().size() == 1; }));
    EXPECT_EQ(confirmedRoutes().front().size(), 3U);
    EXPECT_EQ(confirmedRoutes().front()[2].address, second.address);
    EXPECT_TRUE(queriedTexts().empty()) << "a recent stop is chosen without a search";
    // Back from the confirm step with the system gesture: the pickup stays, row 0 selected.
    ASSERT_TRUE(test::spinUntil([&] { return screen.isNavigating(); }));
    ASSERT_TRUE(test::spinUntil([&] {
        return app->navigator().top() &&
               qobject_cast<ConfirmDestinationScreen*>(app->navigator().top()->controller());
    }));
    // The confirm screen is not the last route, so back closes it and returns to this screen.
    ASSERT_TRUE(app->navigator().maybePop());
    ASSERT_TRUE(test::spinUntil([&] { return !screen.isNavigating(); }));
    EXPECT_EQ(screen.selectedIndex(), 0);
    EXPECT_EQ(screen.routeStopList()[0], pickup);

    // Swap with row 2 selected: row 1 is selected, holding the same stop.
    tap(stopPart(2, "stopField"));
    const auto atTwo = screen.routeStopList()[2];
    // With row 2 selected, its right button swaps rows 1 and 2 and moves the selection up to row
    // 1.
    tap(stopPart(2, "stopRightButton"));
    EXPECT_EQ(screen.routeStopList()[1], atTwo);
    EXPECT_EQ(screen.routeStopList()[2], first);
    EXPECT_EQ(screen.selectedIndex(), 1);

    // Remove from the first drop-off row: the second moves up and row 1 is selected.
    tap(stopPart(1, "stopRightButton"));
    // A lone drop-off uses the plain marker, not the numbered one.
    ASSERT_EQ(screen.stopCount(), 2);
    EXPECT_EQ(screen.routeStopList()[1], first);
    EXPECT_EQ(screen.selectedIndex(), 1);
    EXPECT_EQ(markers(),
              (QStringList{QStringLiteral("ic_pickup.png"), QStringLiteral("ic_drop_off.png")}));
}

TEST_F(AddLocationScreenTest, AStopGivenWithoutARowOpensTheConfirmStepOnceThePickupIsSupported) {
    const auto drop = stopNamed("Dinh Độc Lập", 10.7770, 106.6953);
    startApp();
    // Only a stop is given and no row, so the pickup comes from the rider's position and the
    // confirm step opens once the pickup passes the check.
    openAddLocation({.routeStop = drop});
    ASSERT_TRUE(test::spinUntil([&] { return confirmedRoutes().size() == 1; }));
    const auto stops = confirmedRoutes().front();
    ASSERT_EQ(stops.size(), 2U);
    EXPECT_EQ(stops[0].shortAddress, "Chợ Bến Thành");
    EXPECT_EQ(stops[1], drop);
    bool tracked = false;
    // Any one event with this action is enough; the scan does not count them.
    for (const auto& event : host->events()) {
        tracked = tracked || event.action == "Screen_Tindaro_Location";
    }
    EXPECT_TRUE(tracked);
}

TEST_F(AddLocationScreenTest, AnUnsupportedPickupIsEmptiedAfterTheDialog) {
    // Cà Mau: no ride service there.
    useHost({{"current_location",
              {{"address", "Chợ Cà Mau, Phường 2, Cà Mau"},
               {"short_address", "Chợ Cà Mau"},
               {"lat", 9.1769},
               {"lng", 105.1524}}}});
    startApp();
    auto& screen = openAddLocation({});
    // An unsupported area raises a dialog; its positive button is what empties the pickup.
    auto* change = waitForItem(QStringLiteral("dialogPositiveButton"));
    EXPECT_EQ(screen.routeStopList()[0]->shortAddress, "Chợ Cà Mau")
        << "written while it is checked";
    // Tapping it clears row 0, selects it and focuses its field, and no confirm step opens.
    tap(change);
    ASSERT_TRUE(test::spinUntil([&] { return !screen.routeStopList()[0].has_value(); }));
    EXPECT_EQ(screen.selectedIndex(), 0);
    ASSERT_TRUE(test::spinUntil([&] { return stopPart(0, "stopField")->hasActiveFocus(); }));
    EXPECT_TRUE(requestsFor(AppRoutes::kConfirmDestination).empty());
}

TEST_F(AddLocationScreenTest, AnAnswerToAnOlderTextNeverReplacesTheNewerList) {
    startApp();
    auto& screen = openAddLocation(
        {.routeStops = std::vector<std::optional<RouteStop>>{std::nullopt, std::nullopt},
         .selectedIndex = 1});
    ASSERT_TRUE(test::spinUntil([&] { return stopPart(1, "stopField")->hasActiveFocus(); }));
    waitForIdle();
    // The first query is held up at the platform: the next ones overtake it.
    server->faults().add(
        {.kind = Fault::Kind::Slow, .delay = 1500ms, .pathPrefix = kAutocomplete, .times = 1});
    // With times = 1, only this first query is slowed, by 1500 ms.
    paste(QStringLiteral("Chợ Bến Thành"));
    // No pending faults means the slowed request has reached the platform, so the next query is
    // sent after it.
    ASSERT_TRUE(test::spinUntil([&] { return server->faults().pending() == 0; }));
    // Ctrl+A selects the whole field so the next paste replaces the text instead of adding to it.
    sendKey(Qt::Key_A, Qt::ControlModifier, {});
    paste(QStringLiteral("Landmark 81"));
    ASSERT_TRUE(test::spinUntil([&] { return queriedTexts().size() == 2; }));
    // Queries are sent in typing order, even though the older answer arrives last.
    EXPECT_EQ(queriedTexts(), (std::vector<std::string>{"Chợ Bến Thành", "Landmark 81"}));
    waitForIdle();
    // Once idle, the suggestions are still the newer text's, so the late answer was dropped.
    ASSERT_FALSE(screen.search().suggestions().empty());
    EXPECT_NE(screen.search().suggestions().front().properties.name.find("Landmark 81"),
              std::string::npos);
    // And the list drawn is the newer one.
    const auto& rows = screen.suggestionModel()->rows();
    // Looks for the drawn row of suggestion 0, skipping its entrance rows, to check its title.
    const auto first = std::find_if(rows.begin(), rows.end(), [](const SuggestionRow& r) {
        return r.target.index == 0 && r.target.kind != SuggestionTarget::Kind::entrance;
    });
    ASSERT_NE(first, rows.end());
    EXPECT_EQ(first->title, QStringLiteral("Landmark 81"));
}

struct PasteRow {
    const char* name;
    QString pasted;
    /// The text of the one search sent, or none.
    std::optional<QString> searched;
};

void PrintTo(const PasteRow& row, std::ostream* out) {
    *out << row.name;
}

class AddLocationPasteTest : public AddressScreenTest,
                             public ::testing::WithParamInterface<PasteRow> {};

TEST_P(AddLocationPasteTest, APasteSearchesOnceForExactlyWhatTheFieldHolds) {
    const auto& c = GetParam();
    startApp();
    openAddLocation(
        {.routeStops = std::vector<std::optional<RouteStop>>{std::nullopt, std::nullopt},
         .selectedIndex = 1});
    ASSERT_TRUE(test::spinUntil([&] { return stopPart(1, "stopField")->hasActiveFocus(); }));
    paste(c.pasted);
    waitForIdle();
    const auto texts = queriedTexts();
    // A paste of blanks only sends no query at all.
    if (!c.searched) {
        EXPECT_TRUE(texts.empty());
        return;
    }
    // One paste means one query, whatever the length of the text.
    ASSERT_EQ(texts.size(), 1U);
    EXPECT_EQ(QString::fromStdString(texts.front()), *c.searched);
    // The field holds exactly the searched text, so any cutting also shows in the field.
    EXPECT_EQ(stopPart(1, "stopField")->property("text").toString(), *c.searched);
}

QString longPaste() {
    // The 14-character phrase repeated 36 times gives 504 characters, which are then cut to 500.
    return QStringLiteral("Chợ Bến Thành ").repeated(36).left(500);
}

// The long row expects the pasted text cut to SearchText::kMaxLength, both in the query and in the
// field.
INSTANTIATE_TEST_SUITE_P(
    Rows, AddLocationPasteTest,
    ::testing::Values(
        PasteRow{"composed", QStringLiteral("Chợ Bến Thành"), QStringLiteral("Chợ Bến Thành")},
        // Letters with combining marks are sent as they are, not rewritten.
        PasteRow{"decomposed", QString::fromUtf8("Cho\xcc\x9b\xcc\xa3 Be\xcc\x82\xcc\x81n"),
                 QString::fromUtf8("Cho\xcc\x9b\xcc\xa3 Be\xcc\x82\xcc\x81n")},
        PasteRow{"blanks_only", QStringLiteral("          "), std::nullopt},
        PasteRow{"five_hundred_characters", longPaste(), longPaste().left(SearchText::kMaxLength)}),
    [](const auto& info) { return std::string(info.param.name); });

// --- The single address --------------------------------------------------------------------

using AddSingleLocationScreenTest = AddressScreenTest;

TEST_F(AddSingleLocationScreenTest, AGoogleSuggestionClosesTheScreenOnlyWithItsPosition) {
    startApp();
    auto& screen = open<AddSingleLocationScreen>(AppRoutes::kAddSingleLocation, {});
    auto* field = waitForItem(QStringLiteral("addressField"));
    ASSERT_TRUE(test::spinUntil([&] { return field->hasActiveFocus(); }));
    // "Dinh " is five characters with its trailing blank, yet it starts no search here; searching
    // begins once "Độc Lập" follows.
    typeText(QStringLiteral("Dinh "));
    EXPECT_FALSE(screen.isSearching());
    typeText(QStringLiteral("Độc Lập"));
    EXPECT_TRUE(screen.isSearching());
    // The clear button empties the field and leaves the list until the next keystroke.
    ASSERT_TRUE(test::spinUntil([&] { return !screen.search().suggestions().empty(); }));
    const auto queries = queriedTexts().size();
    // The clear button empties the field and sends no query, while the screen stays in search
    // mode.
    tap(waitForItem(QStringLiteral("addressClearButton")));
    EXPECT_EQ(field->property("text").toString(), QString());
    EXPECT_TRUE(screen.isSearching());
    EXPECT_EQ(queriedTexts().size(), queries);
    typeText(QStringLiteral("Dinh Độc Lập"));
    waitForIdle();
    // The google search runs on the retyped text.
    tap(row(QStringLiteral("searchByGoogle")));
    ASSERT_TRUE(test::spinUntil([&] {
        return !screen.search().suggestions().empty() &&
               screen.search().suggestions().front().properties.source == "google";
    }));
    const auto chosen = screen.search().suggestions().front();
    // The detail is held up at the platform: the screen waits for it.
    server->faults().add(
        {.kind = Fault::Kind::Slow, .delay = 500ms, .pathPrefix = kDetail, .times = 1});
    tap(row(QStringLiteral("suggestion_0")));
    // The screen stays open while the slowed detail request is still pending.
    EXPECT_FALSE(route->isFinished()) << "still waiting for the place's position";
    // The route's result, awaited for up to 10 s, is the chosen stop with the position from the
    // detail answer.
    const std::any result = test::await(std::move(opened), 10s);
    ASSERT_EQ(received(kDetail).size(), 1U);
    const auto stop = std::any_cast<RouteStop>(result);
    EXPECT_EQ(stop.address, chosen.properties.name);
    EXPECT_NEAR(stop.lat, 10.777, 0.01);
}

TEST_F(AddSingleLocationScreenTest, ARecentStopIsReturnedWithoutARequest) {
    const auto recent = stopNamed("Nhà hát Thành phố", 10.7766, 106.7031);
    // The stop is stored first so it appears among the recent stops.
    ASSERT_TRUE(test::await(registry.get<SaveRouteStopUseCase>()->call(recent)).isSuccess());
    startApp();
    auto& screen = open<AddSingleLocationScreen>(AppRoutes::kAddSingleLocation, {});
    ASSERT_TRUE(test::spinUntil([&] { return !screen.search().frequentUsed().stops().empty(); }));
    // A recent stop is returned as stored, with no search and no detail request.
    tap(row(QStringLiteral("frequentUsed_0")));
    const std::any result = test::await(std::move(opened), 10s);
    const auto stop = std::any_cast<RouteStop>(result);
    EXPECT_EQ(stop.address, recent.address);
    EXPECT_TRUE(queriedTexts().empty());
    EXPECT_TRUE(received(kDetail).empty());
}

}  // namespace
}  // namespace tindaro
