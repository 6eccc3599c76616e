// The driver-code screen on an offscreen window against the stand-in platform (which knows
// drivers by their book-now codes) and host: the look-up on the fourth character, the driver
// sheet and its answers, the server's reason for a wrong code, pastes, and placing the order
// with the driver.

#include "presentation/view/screen_input_code/input_code_screen.h"

#include "presentation/blocs/booking/booking_cubit.h"
#include "presentation/navigation/arguments/booking_params.h"
#include "presentation/view/screen_booking/booking_screen.h"
#include "presentation/view/screen_input_code/driver_confirm_sheet.h"
#include "presentation/widget/loading_dialog.h"
#include "support/address_screen_fixture.h"
#include "support/module_fixture.h"

#include <gmock/gmock.h>

namespace tindaro {
namespace {

using devserver::Fault;
using namespace std::chrono_literals;
using test::tap;

// Prefix of every driver look-up path. lookedUpCodes strips it to recover the code that was asked,
// so a path of this prefix plus "1234" counts as the code "1234".
constexpr const char* kBookNow = "/api/v3/private/supplier/booknow-code/";
// Path that places the order. The tests count requests to it to show that confirming places
// exactly one order and that dismissing the sheet places none.
constexpr const char* kCreateOrder = "/api/v3/private/order/create";
// The stand-in's motorbike driver of code "1234".
constexpr const char* kDriverId = "65f2d0c0de00000000000001";

// Opens the code screen from a priced booking. It keeps the booking's holder and its draft so the
// tests can check what the code screen leaves behind on the booking.
class InputCodeScreenTest : public test::AddressScreenTest {
protected:
    // Releases the fixture's share of the booking holder before the base teardown, so this
    // reference does not keep the holder alive past the app's teardown.
    void TearDown() override {
        bookingCubit.reset();
        AddressScreenTest::TearDown();
    }

    /// Opens the booking screen on a two-stop motorbike ride, waits until it is priced and
    /// taps its Brisko button: the code screen opens over it, on the booking's own holder.
    InputCodeScreen& openScreen() {
        // The push is not awaited, because its result comes only when the route finishes and the
        // test must drive the screen while it is open.
        startDetached(app->navigator().pushNamed(
            AppRoutes::kBooking, BookingParams{.routeStops = test::sampleRoute(2)}));
        // bookEnabled turning true marks the booking as priced. It gets a longer limit than the
        // other waits.
        EXPECT_TRUE(test::spinUntil([&] { return booking() && booking()->bookEnabled(); }, 15s));
        // The holder comes from the booking route's own scope. The check further down proves the
        // code screen's route resolves this same instance.
        bookingCubit = routeOf(booking())->scope().get<BookingCubit>();
        // Waits until none of the holder's operations run, so the snapshot below is the settled
        // draft rather than one still being priced.
        EXPECT_TRUE(test::spinUntil([&] { return bookingCubit->runningOperations() == 0; }));
        // Snapshot that a failed placement must leave equal.
        draftBefore = bookingCubit->orderInfo();
        // The map's start-up overlay takes every tap while it shows.
        EXPECT_TRUE(test::spinUntil([] { return !LoadingDialog::isShowing(); }));
        test::settle(app->window());
        tap(waitForItem(QStringLiteral("briskoButton")));
        EXPECT_TRUE(test::spinUntil([&] { return screen() != nullptr; }));
        EXPECT_EQ(routeOf(screen())->scope().get<BookingCubit>(), bookingCubit)
            << "one holder for the booking and its code screen";
        test::settle(app->window());
        return *screen();
    }

    // Scans every route, not just the top one, so the booking screen is still found while the code
    // screen is above it. Returns null once no route holds it.
    BookingScreen* booking() {
        for (const auto& route : app->navigator().routes()) {
            if (auto* found = qobject_cast<BookingScreen*>(route->controller())) {
                return found;
            }
        }
        return nullptr;
    }

    // Same scan for the code screen. A null result is how the failed-placement test sees that the
    // screen was popped.
    InputCodeScreen* screen() {
        for (const auto& route : app->navigator().routes()) {
            if (auto* found = qobject_cast<InputCodeScreen*>(route->controller())) {
                return found;
            }
        }
        return nullptr;
    }

    // Maps a controller back to its route so the route's scope can be reached. Returns null when
    // no route holds that controller.
    Route* routeOf(QObject* controller) {
        for (const auto& route : app->navigator().routes()) {
            if (route->controller() == controller) {
                return route.get();
            }
        }
        return nullptr;
    }

    // Returns the codes of all requests whose path starts with kBookNow, in the order they
    // arrived. rfind at position 0 acts as a starts-with test.
    std::vector<std::string> lookedUpCodes() const {
        std::vector<std::string> codes;
        for (const auto& request : server->requests().all()) {
            if (request.path.rfind(kBookNow, 0) == 0) {
                codes.push_back(request.path.substr(std::string(kBookNow).size()));
            }
        }
        return codes;
    }

    // Waits for the holder to go idle, then settles the window, so the sheet or error text from
    // the look-up's answer is drawn before anything is asserted.
    void waitForLookUps() {
        ASSERT_TRUE(test::spinUntil([&] { return bookingCubit->runningOperations() == 0; }));
        test::settle(app->window());
    }

    // Reads the sheet's state without waiting, so callers settle the window first.
    bool sheetShown() { return test::isShown(item(QStringLiteral("driverConfirmSheet"))); }

    // Shared with the booking route's scope and reset in TearDown.
    std::shared_ptr<BookingCubit> bookingCubit;
    std::optional<OrderInfo> draftBefore;
};

TEST_F(InputCodeScreenTest, TheFourthCharacterFindsTheDriverAndConfirmingPlacesOneOrderWithHim) {
    startApp("en");
    auto& code = openScreen();
    EXPECT_TRUE(waitForItem(QStringLiteral("codeInput"))->hasActiveFocus());
    typeText(QStringLiteral("123"));
    waitForLookUps();
    EXPECT_TRUE(lookedUpCodes().empty()) << "three characters send nothing";

    typeText(QStringLiteral("4"));
    waitForLookUps();
    // ElementsAre proves there was exactly one look-up, so the fourth character alone set it off.
    EXPECT_THAT(lookedUpCodes(), ::testing::ElementsAre("1234"));
    ASSERT_TRUE(sheetShown());
    ASSERT_TRUE(code.driver());
    EXPECT_EQ(waitForItem(QStringLiteral("driverName"))->property("text").toString(),
              QStringLiteral("Nguyễn Văn Hùng"));
    EXPECT_EQ(waitForItem(QStringLiteral("driverRatingText"))->property("text").toString(),
              QStringLiteral("4.9"));
    EXPECT_EQ(waitForItem(QStringLiteral("driverPlate"))->property("text").toString(),
              QStringLiteral("59-X3 123.45"));

    // Neither a tap beside the sheet nor the back gesture closes it.
    tap(waitForItem(QStringLiteral("sheetBarrier")));
    // maybePop stands for the back gesture.
    app->navigator().maybePop();
    test::settle(app->window());
    EXPECT_TRUE(sheetShown());

    tap(waitForItem(QStringLiteral("thisIsMyDriver")));
    // The create requests are read only after the module closes, so any second request sent on the
    // way out would also be counted.
    ASSERT_TRUE(test::spinUntil([&] { return host->moduleClosed(); }));
    const auto created = received(kCreateOrder);
    ASSERT_EQ(created.size(), 1U);
    EXPECT_EQ(nlohmann::json::parse(created[0].body)["booknow_supplier_id"], kDriverId);
    // The host acts on its message on a later turn of its event loop.
    ASSERT_TRUE(test::spinUntil([&] { return host->createdOrders().size() == 1; }));
    // The driver's id goes into the placed order's body only, never into the booking's draft.
    EXPECT_FALSE(bookingCubit->orderInfo()->booknowSupplierId) << "the booking's draft is not his";
}

TEST_F(InputCodeScreenTest, NotMyDriverEmptiesTheFieldAndGivesItTheKeyboard) {
    startApp("en");
    auto& code = openScreen();
    typeText(QStringLiteral("1234"));
    waitForLookUps();
    ASSERT_TRUE(sheetShown());
    tap(waitForItem(QStringLiteral("notMyDriver")));
    test::settle(app->window());
    EXPECT_FALSE(sheetShown());
    EXPECT_EQ(code.code(), QString());
    auto* input = waitForItem(QStringLiteral("codeInput"));
    EXPECT_EQ(input->property("text").toString(), QString());
    EXPECT_TRUE(input->hasActiveFocus());

    // The sheet's close button does the same; the same code asks again.
    typeText(QStringLiteral("1234"));
    waitForLookUps();
    ASSERT_TRUE(sheetShown());
    tap(waitForItem(QStringLiteral("driverSheetClose")));
    test::settle(app->window());
    EXPECT_FALSE(sheetShown());
    // Two look-ups of the same code show that a dismissed sheet keeps no found driver. The empty
    // create list shows that neither way of dismissing placed an order.
    EXPECT_EQ(lookedUpCodes().size(), 2U);
    EXPECT_TRUE(received(kCreateOrder).empty());
}

TEST_F(InputCodeScreenTest, AWrongCodeShowsTheServersReasonUntilTheFieldChanges) {
    startApp("vi");
    auto& code = openScreen();
    typeText(QStringLiteral("9999"));
    waitForLookUps();
    EXPECT_FALSE(sheetShown());
    // The reason is shown as the server sent it, with the code and its quotes included.
    EXPECT_EQ(code.description(), QStringLiteral("Mã tài xế \"9999\" không tồn tại"));
    EXPECT_TRUE(test::isShown(waitForItem(QStringLiteral("codeError"))));

    // Removing the fourth character clears the reason at once, before any new look-up.
    sendKey(Qt::Key_Backspace, Qt::NoModifier, {});
    test::processEvents();
    EXPECT_EQ(code.description(), QString());
    typeText(QStringLiteral("9"));
    waitForLookUps();
    EXPECT_EQ(lookedUpCodes().size(), 2U) << "the fourth character again asks again";

    // A failure without a description shows nothing.
    server->faults().add({.kind = Fault::Kind::Status,
                          .status = 500,
                          .body = R"({"message": "internal"})",
                          .pathPrefix = kBookNow});
    // This look-up fails with a body that has a "message" but no "description", so the reason
    // shown stays empty.
    sendKey(Qt::Key_Backspace, Qt::NoModifier, {});
    typeText(QStringLiteral("8"));
    waitForLookUps();
    EXPECT_EQ(code.description(), QString());
    EXPECT_FALSE(sheetShown());
}

TEST_F(InputCodeScreenTest, APasteKeepsTheFirstFourCodeCharacters) {
    startApp("en");
    auto& code = openScreen();
    // Dashes are dropped and only the first four remaining characters are kept, so "12-34-56"
    // becomes "1234" and "56" is discarded.
    paste(QStringLiteral("12-34-56"));
    waitForLookUps();
    EXPECT_EQ(code.code(), QStringLiteral("1234"));
    EXPECT_THAT(lookedUpCodes(), ::testing::ElementsAre("1234"));
    EXPECT_TRUE(sheetShown());

    // "+" belongs to codes and goes out as it is.
    tap(waitForItem(QStringLiteral("notMyDriver")));
    // "+123ab" keeps "+123", because "+" counts as a code character.
    paste(QStringLiteral("+123ab"));
    waitForLookUps();
    EXPECT_THAT(lookedUpCodes(), ::testing::ElementsAre("1234", "+123"));
    // The booking's map fetches its tiles meanwhile: the last look-up is the one to read.
    std::string lastLookUp;
    // Compares rawPath so the check sees the code exactly as it went out in the request.
    for (const auto& request : server->requests().all()) {
        if (request.path.rfind(kBookNow, 0) == 0) {
            lastLookUp = request.rawPath;
        }
    }
    EXPECT_EQ(lastLookUp, std::string(kBookNow) + "+123");
}

TEST_F(InputCodeScreenTest, AFailedPlacementEndsOnTheBookingScreenWithoutTheDriver) {
    startApp("en");
    openScreen();
    typeText(QStringLiteral("1234"));
    waitForLookUps();
    // Placing the order now fails with a 422 whose description the dialog must show.
    server->faults().add({.kind = Fault::Kind::Status,
                          .status = 422,
                          .body = R"({"description": "Tài xế đang bận"})",
                          .pathPrefix = kCreateOrder});
    tap(waitForItem(QStringLiteral("thisIsMyDriver")));
    auto* agree = waitForItem(QStringLiteral("dialogPositiveButton"));
    EXPECT_EQ(waitForItem(QStringLiteral("dialogMessage"))->property("text").toString(),
              QStringLiteral("Tài xế đang bận"));
    // Only its button closes the dialog.
    app->navigator().maybePop();
    test::settle(app->window());
    EXPECT_TRUE(test::isShown(agree));
    tap(agree);
    // Agreeing pops the code screen, which leaves the booking screen on top.
    ASSERT_TRUE(test::spinUntil([&] { return screen() == nullptr; }));
    test::settle(app->window());
    EXPECT_EQ(app->navigator().top()->controller(), booking());
    EXPECT_FALSE(sheetShown());
    // The module stays open, unlike after a successful placement.
    EXPECT_FALSE(host->moduleClosed());
    EXPECT_FALSE(bookingCubit->orderInfo()->booknowSupplierId)
        << "a later booking does not go to that driver";
    EXPECT_EQ(bookingCubit->orderInfo(), draftBefore) << "the booking's draft is untouched";
    EXPECT_FALSE(bookingCubit->isPlacing()) << "the rider may book again from the booking screen";
}

TEST(DriverConfirmSheetTest, ADriverWithoutPictureOrRatingGetsTheDefaults) {
    // A driver with only an id falls back to kDefaultAvatar and a dash for the rating. A missing
    // name gives an empty string.
    const DriverConfirmSheet bare({.id = "x"}, {});
    EXPECT_EQ(bare.avatarUrl(), QString::fromLatin1(DriverConfirmSheet::kDefaultAvatar));
    EXPECT_EQ(bare.rating(), QStringLiteral("–"));
    EXPECT_EQ(bare.name(), QString());
    // An empty avatar string also counts as missing. A rating of 5 is drawn with one decimal as
    // "5.0", the same form as the "4.9" on the live sheet.
    const DriverConfirmSheet rated({.driverAvatar = "", .driverRating = 5}, {});
    EXPECT_EQ(rated.avatarUrl(), QString::fromLatin1(DriverConfirmSheet::kDefaultAvatar));
    EXPECT_EQ(rated.rating(), QStringLiteral("5.0"));
}

}  // namespace
}  // namespace tindaro
