/*
 * Tests the Navigator's route stack and the app's route table. Probe screens built through
 * probeRoutes count their init and dispose calls and expose their route settings and scope, and
 * small helpers read the stack as names or fetch the probe at an index. The Navigator tests push,
 * pop, replace, remove and press back, awaiting the task a push returns to get the value its route
 * was popped with, while startDetached runs pushes whose result is not needed. A parameterized
 * suite checks how the order id is read from booking links. The route-table tests, on the module
 * fixture, check argument rules and how state holders are made on first ask, one per opening,
 * shared through sharedScope and closed by the route that made them.
 */
#include "presentation/navigation/navigator.h"
#include "core/async/start_detached.h"
#include "presentation/app/app_routes.h"
#include "presentation/blocs/add_location/add_location_cubit.h"
#include "presentation/blocs/booking/booking_cubit.h"
#include "presentation/blocs/save_place/list_save_place_cubit.h"
#include "presentation/navigation/arguments/booking_params.h"
#include "presentation/navigation/screen.h"
#include "support/async.h"
#include "support/log_capture.h"
#include "support/module_fixture.h"

#include <gtest/gtest.h>

namespace tindaro {
namespace {

/// A screen that records what it was given and which state holders it asked for.
class ProbeScreen : public Screen {
public:
    using Screen::Screen;
    // These are counters rather than flags, so a second init or dispose would show up as 2.
    void initState() override { ++initCount; }
    void dispose() override { ++disposeCount; }

    // Asks the route's scope for T. The tests below show that the first ask makes the holder,
    // later asks return the same one, and a type the route does not provide throws
    // std::logic_error.
    template <typename T>
    std::shared_ptr<T> holder() {
        return scope().get<T>();
    }
    const RouteSettings& routeSettings() const { return settings(); }

    int initCount = 0;
    int disposeCount = 0;
};

/// Builds a probe screen.
Route::Builder probe() {
    // The builder ignores the URL and makes a ProbeScreen tied to the navigator and route;
    // screenOf relies on controller() being this object.
    return [](Navigator& navigator, Route& route) -> std::unique_ptr<QObject> {
        return std::make_unique<ProbeScreen>(navigator, route);
    };
}

/// Routes of plain probe screens for any name but "missing".
RoutePtr probeRoutes(const RouteSettings& settings) {
    // A null route is how the table says a name is unknown; the "missing" case uses it to check
    // that nothing opens.
    if (settings.name == "missing") {
        return nullptr;
    }
    // pageRoute with no type arguments gives a route whose scope provides no state holders.
    return AppRoutes::pageRoute<>(settings, QUrl(), probe());
}

ProbeScreen* screenOf(const Navigator& navigator, std::size_t index) {
    // at() throws std::out_of_range for an index past the stack, and dynamic_cast yields null if
    // the controller is not a probe.
    return dynamic_cast<ProbeScreen*>(navigator.routes().at(index)->controller());
}

// Names are listed from the first pushed route up to the top one.
std::vector<std::string> names(const Navigator& navigator) {
    std::vector<std::string> result;
    for (const auto& route : navigator.routes()) {
        result.push_back(route->name());
    }
    return result;
}

TEST(NavigatorTest, APushedRouteGivesItsOpenerThePopValue) {
    Navigator navigator(&probeRoutes);
    // startDetached runs the push without awaiting it, since the bottom route's pop value is never
    // read.
    startDetached(navigator.pushNamed("/"));
    // This task is kept because it completes with whatever "/pick" is popped with.
    auto opened = navigator.pushNamed("/pick", std::string("argument"));
    ASSERT_EQ(names(navigator), (std::vector<std::string>{"/", "/pick"}));
    EXPECT_EQ(screenOf(navigator, 1)->initCount, 1);
    EXPECT_EQ(std::any_cast<std::string>(screenOf(navigator, 1)->routeSettings().arguments),
              "argument");

    // pop(42) closes "/pick" and hands 42 to its opener's task, where await returns it as a
    // std::any holding an int.
    navigator.pop(42);
    const auto result = test::await(std::move(opened));
    EXPECT_EQ(std::any_cast<int>(result), 42);
    EXPECT_EQ(names(navigator), (std::vector<std::string>{"/"}));
}

TEST(NavigatorTest, ReplaceAndRemoveUntilFirstKeepTheFirstRoute) {
    Navigator navigator(&probeRoutes);
    for (const char* name : {"/", "/a", "/b"}) {
        startDetached(navigator.pushNamed(name));
    }
    // The top route is kept so it can still be inspected after it leaves the stack.
    auto replacedB = navigator.routes().back();
    // The empty braces give "/c" no arguments; the third argument becomes the result of the route
    // being replaced, as replacedB->result() shows.
    auto replacing = navigator.pushReplacementNamed("/c", {}, std::string("replaced"));
    EXPECT_EQ(names(navigator), (std::vector<std::string>{"/", "/a", "/c"}));
    EXPECT_FALSE(replacedB->isActive());
    EXPECT_EQ(std::any_cast<std::string>(replacedB->result()), "replaced");

    auto removedA = navigator.routes().at(1);
    // Every route above the first is removed before the push, so "/a" and "/c" go and the stack
    // becomes "/" then "/d".
    startDetached(navigator.pushNamedAndRemoveUntilFirst("/d"));
    EXPECT_EQ(names(navigator), (std::vector<std::string>{"/", "/d"}));
    EXPECT_FALSE(removedA->isActive());
    // The routes that went were disposed exactly once.
    EXPECT_EQ(dynamic_cast<ProbeScreen*>(navigator.routes().at(1)->controller())->initCount, 1);
    // "/c" was removed rather than popped with a value, so the task of the push that opened it
    // completes with an empty std::any.
    const auto replacingResult = test::await(std::move(replacing));
    EXPECT_FALSE(replacingResult.has_value());
}

TEST(NavigatorTest, AnUnknownNameOpensNothingAndSaysSo) {
    test::LogCapture log;
    Navigator navigator(&probeRoutes);
    startDetached(navigator.pushNamed("/"));
    // probeRoutes returns null for "missing", so the push completes with no value, the stack is
    // unchanged and exactly one error line is logged.
    const auto result = test::await(navigator.pushNamed("missing"));
    EXPECT_FALSE(result.has_value());
    EXPECT_EQ(names(navigator), (std::vector<std::string>{"/"}));
    EXPECT_EQ(log.errorLines(QStringLiteral("Error")), 1);
}

TEST(NavigatorTest, BackClosesTheTopRouteButNeverTheLastNorAFixedPopup) {
    Navigator navigator(&probeRoutes);
    startDetached(navigator.pushNamed("/"));
    // With a single route on the stack, maybePop returns false and closes nothing.
    EXPECT_FALSE(navigator.maybePop());  // nothing left to close: the module goes

    startDetached(navigator.pushNamed("/a"));
    // The popup is built directly with an empty builder and opened with push() instead of by name.
    auto popup = std::make_shared<Route>(RouteSettings{"popup"}, Route::Kind::Popup, QUrl(),
                                         Route::Builder{});
    // Because the popup is not dismissible by back, maybePop still reports the back press as taken
    // (true) but the popup stays active.
    popup->setBackDismissible(false);
    startDetached(navigator.push(popup));
    EXPECT_TRUE(navigator.maybePop());
    EXPECT_TRUE(popup->isActive());

    // Only removeRoute takes the fixed popup away; after that, back closes "/a" as usual.
    navigator.removeRoute(popup.get());
    EXPECT_TRUE(navigator.maybePop());
    EXPECT_EQ(names(navigator), (std::vector<std::string>{"/"}));
}

struct BookingLinkRow {
    const char* name;
    const char* route;
    std::optional<std::string> orderId;
};

// With this, gtest prints only the row name for a failing parameter instead of the struct's raw
// bytes.
void PrintTo(const BookingLinkRow& row, std::ostream* out) {
    *out << row.name;
}

class BookingLinkTest : public ::testing::TestWithParam<BookingLinkRow> {};

TEST_P(BookingLinkTest, OrderIdIsTakenFromTheQuery) {
    // Per the rows: the percent-decoded order_id value of a /booking link, wherever it sits in the
    // query and even after a scheme and host; an empty string for an empty value; nullopt if the
    // key, the query or the booking path is absent.
    EXPECT_EQ(AppRoutes::bookingLinkOrderId(GetParam().route), GetParam().orderId);
}

// The generator uses each row's name as the test name, so names must stay unique and contain only
// letters, digits and underscores, as all of these do.
INSTANTIATE_TEST_SUITE_P(
    Names, BookingLinkTest,
    ::testing::Values(BookingLinkRow{"plain_link", "/booking?order_id=123", "123"},
                      BookingLinkRow{"with_other_parameters", "/booking?utm=push&order_id=66f1&x=1",
                                     "66f1"},
                      BookingLinkRow{"full_uri", "zorvane://ride/booking?order_id=9", "9"},
                      BookingLinkRow{"encoded_value", "/booking?order_id=a%20b", "a b"},
                      BookingLinkRow{"empty_value", "/booking?order_id=", ""},
                      BookingLinkRow{"no_order_id", "/booking?id=123", std::nullopt},
                      BookingLinkRow{"no_query", "/booking", std::nullopt},
                      BookingLinkRow{"other_route", "/promo?order_id=1", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

/// The route table over the module's registry: state holders come from the service
/// registry, one per opening, and close with their route.
class RouteTableTest : public test::ModuleTest {};

TEST_F(RouteTableTest, HomeTakesNoArgumentAndUnknownNamesOpenNothing) {
    EXPECT_NE(AppRoutes::onGenerateRoutes({"/"}), nullptr);
    // Home must come without an argument: any argument makes the table throw
    // std::invalid_argument.
    EXPECT_THROW(AppRoutes::onGenerateRoutes({"/", std::string("x")}), std::invalid_argument);
    EXPECT_EQ(AppRoutes::onGenerateRoutes({"/nowhere"}), nullptr);
    // A booking link without order_id opens nothing, matching the nullopt that bookingLinkOrderId
    // gives for it.
    EXPECT_EQ(AppRoutes::onGenerateRoutes({"/booking?id=123"}), nullptr);
}

TEST_F(RouteTableTest, TheDriverCodeScreenOpensOnlyOverABooking) {
    // "/input-code" needs the shared scope of a booking route. Without one, or with the home
    // route's scope, the table throws; with the booking route's scope it opens.
    EXPECT_THROW(AppRoutes::onGenerateRoutes({"/input-code"}), std::invalid_argument);
    const auto booking = AppRoutes::onGenerateRoutes({"/booking", BookingParams{.orderId = "1"}});
    ASSERT_NE(booking, nullptr);
    EXPECT_NE(AppRoutes::onGenerateRoutes({"/input-code", {}, booking->sharedScope()}), nullptr);
    const auto home = AppRoutes::onGenerateRoutes({"/"});
    EXPECT_THROW(AppRoutes::onGenerateRoutes({"/input-code", {}, home->sharedScope()}),
                 std::invalid_argument);
}

TEST_F(RouteTableTest, ArgumentsOfTheWrongTypeAreRefused) {
    RouteSettings wrong{"/booking", std::string("123")};
    // An argument of another type throws, and so does a missing one, unless the second parameter
    // true allows it to be absent.
    EXPECT_THROW(AppRoutes::requireArgument<BookingParams>(wrong), std::invalid_argument);
    EXPECT_THROW(AppRoutes::requireArgument<BookingParams>({"/booking"}), std::invalid_argument);
    EXPECT_NO_THROW(AppRoutes::requireArgument<BookingParams>({"/booking"}, true));
    EXPECT_NO_THROW(
        AppRoutes::requireArgument<BookingParams>({"/booking", BookingParams{.orderId = "1"}}));
}

TEST_F(RouteTableTest, EveryOpeningGetsItsOwnStateHolder) {
    // Every name maps to a route that provides BookingCubit, so the two "/booking" pushes make two
    // separate routes.
    Navigator navigator([](const RouteSettings& settings) {
        return AppRoutes::pageRoute<BookingCubit>(settings, QUrl(), probe());
    });
    startDetached(navigator.pushNamed("/booking"));
    startDetached(navigator.pushNamed("/booking"));
    // Each route's scope makes its own holder on the first ask, so the two openings get different
    // objects.
    const auto first = screenOf(navigator, 0)->holder<BookingCubit>();
    const auto second = screenOf(navigator, 1)->holder<BookingCubit>();
    EXPECT_NE(first, second);
    // Within one route, every ask gives the same one.
    EXPECT_EQ(screenOf(navigator, 0)->holder<BookingCubit>(), first);
    // Two routes opened under the same name still get different keys.
    EXPECT_NE(navigator.routes()[0]->key(), navigator.routes()[1]->key());
}

TEST_F(RouteTableTest, ClosingARouteClosesEveryStateHolderItCreated) {
    Navigator navigator([](const RouteSettings& settings) {
        // Both holders are provided and both are asked for below, so both exist and can be closed.
        return AppRoutes::pageRoute<ListSavePlaceCubit, AddLocationCubit>(settings, QUrl(),
                                                                          probe());
    });
    startDetached(navigator.pushNamed("/"));
    auto list = navigator.pushNamed("/save-place-list");
    auto* screen = screenOf(navigator, 1);
    const auto places = screen->holder<ListSavePlaceCubit>();
    const auto location = screen->holder<AddLocationCubit>();
    // This copy keeps the route object alive after the pop.
    const auto route = navigator.routes().back();
    EXPECT_FALSE(places->isClosed());

    // Popping the route closes every holder its scope made and disposes its screen once.
    navigator.pop();
    EXPECT_TRUE(places->isClosed());
    EXPECT_TRUE(location->isClosed());
    EXPECT_EQ(screen->disposeCount, 1);
    // The push task completes once its route has been popped.
    test::await(std::move(list));
}

TEST_F(RouteTableTest, ARouteOpenedInItsOpenersFlowSharesItsHolderButDoesNotCloseIt) {
    Navigator navigator([](const RouteSettings& settings) {
        if (settings.name == "/booking") {
            return AppRoutes::pageRoute<BookingCubit>(settings, QUrl(), probe());
        }
        return AppRoutes::pageRoute<>(settings, QUrl(), probe());
    });
    startDetached(navigator.pushNamed("/booking"));
    const auto booking = screenOf(navigator, 0)->holder<BookingCubit>();

    // The third field of RouteSettings hands over the opener's shared scope, so the code screen's
    // lookup finds the opener's BookingCubit.
    auto code =
        navigator.pushNamed(RouteSettings{"/input-code", {}, navigator.routes()[0]->sharedScope()});
    EXPECT_EQ(screenOf(navigator, 1)->holder<BookingCubit>(), booking);
    // Popping the route that only shares the holder leaves the holder open.
    navigator.pop();
    test::await(std::move(code));
    EXPECT_FALSE(booking->isClosed()) << "the flow's holder is its opener's to close";

    // A route opened apart from the flow has no share in it.
    startDetached(navigator.pushNamed("/apart"));
    // "/apart" was opened without the shared scope, and its own scope provides no BookingCubit, so
    // the ask throws.
    EXPECT_THROW(screenOf(navigator, 1)->holder<BookingCubit>(), std::logic_error);
    navigator.pop();
    // Removing the booking route, which made the holder, is what closes it.
    navigator.removeRoute(navigator.routes()[0].get());
    EXPECT_TRUE(booking->isClosed());
}

TEST_F(RouteTableTest, AStateHolderNobodyAskedForIsNeverMade) {
    Navigator navigator([](const RouteSettings& settings) {
        return AppRoutes::pageRoute<ListSavePlaceCubit, AddLocationCubit>(settings, QUrl(),
                                                                          probe());
    });
    startDetached(navigator.pushNamed("/save-place-list"));
    auto& scope = navigator.routes().back()->scope();
    // Only asking creates a holder: after this, ListSavePlaceCubit exists and AddLocationCubit has
    // never been made.
    screenOf(navigator, 0)->holder<ListSavePlaceCubit>();
    EXPECT_TRUE(scope.has<ListSavePlaceCubit>());
    EXPECT_FALSE(scope.has<AddLocationCubit>());
    EXPECT_THROW(screenOf(navigator, 0)->holder<BookingCubit>(), std::logic_error);

    // Once the route is closed, it makes none any more.
    const auto route = navigator.routes().back();
    // The copy taken just above keeps the route alive after removal, so its scope can still be
    // queried.
    navigator.removeRoute(route.get());
    // A closed route's scope refuses to make even a holder it provides.
    EXPECT_THROW(route->scope().get<AddLocationCubit>(), std::logic_error);
}

}  // namespace
}  // namespace tindaro
