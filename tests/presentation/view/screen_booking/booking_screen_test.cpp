// The booking screen: its panel's rules as tables, and the whole road of a booking on an
// offscreen window with real taps and typing against the stand-in platform and host.
#include "presentation/view/screen_booking/booking_screen.h"

#include "config/translation_loader.h"
#include "presentation/blocs/booking/booking_cubit.h"
#include "presentation/view/screen_confirm_destination/confirm_destination_screen.h"
#include "presentation/view/screen_home/home_screen.h"
#include "support/address_screen_fixture.h"
#include "utils/number_utils.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace tindaro {
namespace {

using namespace std::chrono_literals;
using devserver::Fault;
using test::tap;

// Path of the order-creation request. The tests count the requests received under it, and the
// injected server fault is aimed at it as a path prefix.
constexpr const char* kCreate = "/api/v3/private/order/create";
// Path of the fee-estimate request. Applying a special request is expected to send one more of
// these than were sent before.
constexpr const char* kEstimate = "/api/v3/private/order/estimate";

// --- Panel rules ---------------------------------------------------------------------------

struct SubtitleRow {
    // Row label, used both as the generated case name and by PrintTo in failure output.
    const char* name;
    // A count of -1 is expected to drop the seat part entirely, as the
    // no_vehicle_has_that_many_seats row shows: only the ETA text remains.
    std::optional<std::int64_t> seats;
    // An ETA of 2.5 is expected to be written "2.5", so fractions are kept rather than rounded to
    // a whole number.
    std::optional<double> eta;
    /// How each number is written into its translated part; none when the part is absent.
    std::optional<QString> seatsWritten;
    std::optional<QString> etaWritten;
};

// Lets gtest print a row as its label instead of a dump of its bytes when a case fails.
void PrintTo(const SubtitleRow& row, std::ostream* out) {
    *out << row.name;
}

/// The panel's texts in Vietnamese, whatever ran before.
class VietnameseTexts {
protected:
    // Switches the shared translation loader to Vietnamese before each test body runs. The qtTrId
    // calls in the expectations and the texts the panel builds then resolve to the same language,
    // whatever locale an earlier test left behind.
    VietnameseTexts() { TranslationLoader::instance().use({QLocale(QStringLiteral("vi"))}); }
};

// The texts class is a base so that its constructor runs for every case. It is inherited
// privately, since the tests need only the constructor's side effect.
class BookingSubtitleTest : public ::testing::TestWithParam<SubtitleRow>, VietnameseTexts {};
class BookingPanelTest : public ::testing::Test, VietnameseTexts {};

// The expectation is built from the same pieces as the panel: a seat part and an ETA part, joined
// by " ● ". With only one part present no separator appears. With neither, the join is an empty
// string, which the "neither" row requires subtitleOf to return.
TEST_P(BookingSubtitleTest, SeatsAndArrivalTimeJoinedWhenBothAreKnown) {
    const auto& c = GetParam();
    QStringList parts;
    if (c.seatsWritten) {
        // Vietnamese has one form for any count.
        parts << *c.seatsWritten + QString::fromUtf8(" chỗ");
    }
    if (c.etaWritten) {
        // The "eta" text has one placeholder, which takes the written number, such as "3" for the
        // row with eta 3.0.
        parts << qtTrId("eta").arg(*c.etaWritten);
    }
    // The static subtitleOf is called directly, so no screen or window is needed for these rows.
    EXPECT_EQ(BookingPanel::subtitleOf(c.seats, c.eta), parts.join(QStringLiteral(" ● ")));
}

// The name generator turns each row's label into the case name. The labels hold only letters and
// underscores, as gtest requires.
INSTANTIATE_TEST_SUITE_P(
    Rows, BookingSubtitleTest,
    ::testing::Values(
        SubtitleRow{"both", 4, 3.0, QStringLiteral("4"), QStringLiteral("3")},
        SubtitleRow{"seats_only", 7, std::nullopt, QStringLiteral("7"), std::nullopt},
        SubtitleRow{"no_vehicle_has_that_many_seats", -1, 3.0, std::nullopt, QStringLiteral("3")},
        SubtitleRow{"eta_with_a_fraction", std::nullopt, 2.5, std::nullopt, QStringLiteral("2.5")},
        SubtitleRow{"neither", std::nullopt, std::nullopt, std::nullopt, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// Names over twelve characters are cut to their first twelve, followed by "...". The
// thirteen-character first name loses its last letter. The second name is exactly twelve long and
// stays whole, so twelve is still within the limit. The two-letter name is untouched.
TEST_F(BookingPanelTest, TheChipCutsANameLongerThanTwelveCharacters) {
    // The name as the chip shows it, within the translated text.
    struct Row {
        QString name;
        QString cut;
    };
    for (const auto& row : {Row{QStringLiteral("Nguyễn Văn An"), QStringLiteral("Nguyễn Văn A...")},
                            Row{QStringLiteral("Trần Thị Bìn"), QStringLiteral("Trần Thị Bìn")},
                            Row{QStringLiteral("An"), QStringLiteral("An")}}) {
        // The cut name is compared inside the translated chip format, so only the cutting is
        // checked here, not the format's wording.
        EXPECT_EQ(BookingPanel::forOtherTextOf(row.name),
                  qtTrId("for_other_booking_format").arg(row.cut));
    }
}

// The struck price is expected only when the subtotal is positive and differs from the total.
// 52000 against 41600 shows it; equal prices, a zero subtotal and a negative one all hide it.
TEST_F(BookingPanelTest, ThePriceBeforeTheDiscountIsStruckOnlyWhenItDiffers) {
    struct Row {
        const char* name;
        std::int64_t subtotal;
        double total;
        bool shown;
    };
    for (const auto& row :
         {Row{"discounted", 52000, 41600, true}, Row{"no_discount", 52000, 52000, false},
          Row{"no_subtotal", 0, 41600, false}, Row{"negative_subtotal", -5, 41600, false}}) {
        // Only the currency and the two prices are set; every other fee field keeps its default.
        EstimatedFee fee;
        fee.currency = "VND";
        fee.subtotalPrice = row.subtotal;
        fee.totalPrice = row.total;
        // subtotalOf returns an empty string when nothing is to be struck, so emptiness is the
        // shown/hidden signal.
        const auto shown = BookingPanel::subtotalOf(fee);
        EXPECT_EQ(!shown.isEmpty(), row.shown) << row.name;
        if (row.shown) {
            // The fixed 52000 works because the discounted row is the only one with shown set.
            EXPECT_EQ(shown, QString::fromStdString(NumberUtils::formatCurrency(52000, "VND")));
        }
    }
}

// tooltipOf returns the bubble text paired with its action label. One request with a price and a
// known currency is named with its formatted price and offers "add_now". A missing price or
// currency leaves the name alone. Two or more requests give the generic text and "see_all".
TEST_F(BookingPanelTest, TheBubbleNamesTheOneRequestOrInvitesToSeeThemAll) {
    const SpecialRequest pet{.id = "r1", .name = "Thú cưng", .price = 20000};
    // No price is set here, so this request checks the name-only case while currency is still
    // given.
    const SpecialRequest seat{.id = "r2", .name = "Ghế trẻ em"};
    const auto one = BookingPanel::tooltipOf({pet}, "VND");
    EXPECT_EQ(one.first,
              qtTrId("special_request_desc")
                  .arg(QStringLiteral("Thú cưng"),
                       QString::fromStdString(NumberUtils::formatCurrency(20000, "VND"))));
    EXPECT_EQ(one.second, qtTrId("add_now"));
    EXPECT_EQ(BookingPanel::tooltipOf({seat}, "VND").first, QStringLiteral("Ghế trẻ em"))
        << "no price: the name alone";
    EXPECT_EQ(BookingPanel::tooltipOf({pet}, std::nullopt).first, QStringLiteral("Thú cưng"))
        << "no currency: the name alone";
    const auto several = BookingPanel::tooltipOf({pet, seat}, "VND");
    EXPECT_EQ(several.first, qtTrId("special_request_tooltip"));
    EXPECT_EQ(several.second, qtTrId("see_all"));
}

// --- The whole road ------------------------------------------------------------------------

class BookingRoadTest : public test::AddressScreenTest {
protected:
    // Null when no route is on top or when the top route's controller is not the booking screen.
    // That lets it be polled inside spinUntil.
    BookingScreen* bookingScreen() {
        auto* top = app->navigator().top();
        return top ? qobject_cast<BookingScreen*>(top->controller()) : nullptr;
    }

    /// Home → add-location → confirm-destination → booking, as a rider taps and types, with
    /// `note` typed for the driver on the confirm screen when there is one.
    BookingScreen& driveToBooking(const QString& note = {}) {
        // The destination box on the home screen opens the add-location screen; the wait below
        // holds until that screen is on top.
        tap(waitForItem(QStringLiteral("destinationBox")));
        EXPECT_TRUE(test::spinUntil([&] {
            return app->navigator().top() &&
                   qobject_cast<AddLocationScreen*>(app->navigator().top()->controller());
        }));
        // The add-location route, its controller and its cubit are kept in the fixture's fields
        // for the stop-field and result-row lookups that follow.
        route = app->navigator().routes().back();
        controller = route->controller();
        cubit = route->scope().get<AddLocationCubit>();
        auto& compose = *qobject_cast<AddLocationScreen*>(controller.data());
        // Typing waits until the pickup stop is filled and the destination field has focus, so the
        // text lands in stop 1.
        EXPECT_TRUE(test::spinUntil([&] { return compose.routeStopList()[0].has_value(); }));
        EXPECT_TRUE(test::spinUntil([&] { return stopPart(1, "stopField")->hasActiveFocus(); }));
        typeText(QStringLiteral("Dinh Độc Lập"));
        // Lets the search for the typed name finish before the first result row is tapped.
        waitForIdle();
        tap(row(QStringLiteral("entrancePlace_0")));

        EXPECT_TRUE(test::spinUntil([&] {
            return app->navigator().top() &&
                   qobject_cast<ConfirmDestinationScreen*>(app->navigator().top()->controller());
        }));
        // Releases the add-location cubit once the confirm screen is on top.
        cubit.reset();
        auto* confirm = waitForItem(QStringLiteral("confirmButton"));
        // The confirm button may stay disabled for a while after the screen opens, so the wait
        // allows up to 15 seconds.
        EXPECT_TRUE(test::spinUntil([&] { return confirm->isEnabled(); }, 15s));
        // The note field is only touched for a non-empty note, so the default call books without a
        // driver note.
        if (!note.isEmpty()) {
            tap(waitForItem(QStringLiteral("noteField")));
            typeText(note);
        }
        tap(confirm);

        EXPECT_TRUE(test::spinUntil([&] { return bookingScreen() != nullptr; }));
        auto& booking = *bookingScreen();
        // The booking screen is handed back only once its book action is enabled, so callers can
        // tap straight away.
        EXPECT_TRUE(test::spinUntil([&] { return booking.bookEnabled(); }, 15s));
        return booking;
    }

    // Copies out the host calls with the given method name, in the order the host recorded them.
    std::vector<host::StandInHost::Call> hostCalls(const std::string& method) const {
        std::vector<host::StandInHost::Call> found;
        for (const auto& call : host->calls()) {
            if (call.method == method) {
                found.push_back(call);
            }
        }
        return found;
    }
};

TEST_F(BookingRoadTest, FromTheHomeScreenToAPlacedOrderTheHostIsToldAndTheModuleCloses) {
    startApp();
    auto& booking = driveToBooking();
    // Two stops are expected: the pickup from the current position and the destination chosen by
    // typing.
    ASSERT_EQ(booking.routeStops().size(), 2U);
    EXPECT_EQ(booking.routeStops()[1].shortAddress, "Dinh Độc Lập");
    EXPECT_FALSE(booking.totalText().isEmpty());
    // The payment method selected on the booking screen is captured before booking, to compare
    // with what the host is told.
    const auto method = booking.order()->paymentMethod;
    ASSERT_TRUE(method);

    auto* book = waitForItem(QStringLiteral("bookButton"));
    tap(book);
    // The module closing marks the end of the placement; only then are the requests and host calls
    // counted.
    ASSERT_TRUE(test::spinUntil([&] { return host->moduleClosed(); }, 15s));
    EXPECT_EQ(received(kCreate).size(), 1U);
    const auto told = hostCalls("onCreateOrderSuccess");
    ASSERT_EQ(told.size(), 1U);
    // Parsing without exceptions yields a discarded value on bad JSON, so the object check below
    // fails with the raw argument described instead of throwing.
    const auto message =
        nlohmann::json::parse(std::get<std::string>(told.front().argument), nullptr, false);
    ASSERT_TRUE(message.is_object()) << describe(told.front().argument);
    EXPECT_FALSE(message.value("order_id", std::string()).empty());
    // The method code is expected twice in the message: at the top level and under payment.code.
    EXPECT_EQ(message["payment_method"], method->code);
    EXPECT_EQ(message["payment"]["code"], method->code);
}

// A note for the driver belongs to the booking it was typed for: backing out of that booking
// to the home screen and booking again without one sends no note.
TEST_F(BookingRoadTest, ANoteTypedForAnAbandonedBookingDoesNotReachTheNextOrder) {
    startApp();
    auto& noted = driveToBooking(QStringLiteral("Cổng số 2"));
    ASSERT_FALSE(noted.routeStops().empty());
    // The typed note is carried as the remarks of the first stop.
    EXPECT_EQ(noted.routeStops().front().remarks, std::optional<std::string>("Cổng số 2"));

    // Pops one route at a time until the home screen is on top. Each pop must be accepted, and
    // events are processed so that it completes before the loop checks the top again.
    while (!qobject_cast<HomeScreen*>(app->navigator().top()->controller())) {
        ASSERT_TRUE(app->navigator().maybePop());
        test::processEvents();
    }
    auto& plain = driveToBooking();
    ASSERT_FALSE(plain.routeStops().empty());
    // The second booking starts fresh from the home screen with no note, so its first stop must
    // carry no remarks.
    EXPECT_EQ(plain.routeStops().front().remarks, std::nullopt);

    tap(waitForItem(QStringLiteral("bookButton")));
    ASSERT_TRUE(test::spinUntil([&] { return host->moduleClosed(); }, 15s));
    const auto created = received(kCreate);
    ASSERT_EQ(created.size(), 1U);
    const auto body = nlohmann::json::parse(created.front().body, nullptr, false);
    ASSERT_TRUE(body.is_object()) << created.front().body;
    ASSERT_FALSE(body["path"].empty());
    // Every stop in the create body must either lack remarks or hold null. An empty string would
    // still fail this check.
    for (const auto& stop : body["path"]) {
        EXPECT_TRUE(!stop.contains("remarks") || stop["remarks"].is_null()) << stop.dump();
    }
}

TEST_F(BookingRoadTest, AFailedPlacementCanBeRetriedAndPlacesExactlyOneOrder) {
    startApp();
    driveToBooking();
    // The failure comes late, so the second tap surely lands while the placement runs.
    server->faults().add({.kind = Fault::Kind::Status,
                          .status = 500,
                          .body = R"({"description": "Hệ thống đang bận"})",
                          .delay = 500ms,
                          .pathPrefix = kCreate});
    auto* book = waitForItem(QStringLiteral("bookButton"));
    tap(book);
    // A second tap while the first placement runs does nothing.
    tap(book);
    // Only one create request reaches the server while the first placement waits on its delayed
    // 500 answer.
    ASSERT_TRUE(test::spinUntil([&] { return received(kCreate).size() == 1; }));
    // After the failure the module stays open and a toast appears. The button is enabled again
    // within 10 seconds.
    ASSERT_TRUE(test::spinUntil([&] { return book->isEnabled(); }, 10s))
        << "after the failure the button is back";
    EXPECT_FALSE(host->moduleClosed());
    waitForItem(QStringLiteral("toast"));

    // The retry's double tap adds exactly one more create request and succeeds, two in all. The
    // test therefore counts on the fault answering only the first create request.
    tap(book);
    tap(book);
    ASSERT_TRUE(test::spinUntil([&] { return host->moduleClosed(); }, 15s));
    EXPECT_EQ(received(kCreate).size(), 2U) << "one failed, then exactly one order";
    EXPECT_EQ(hostCalls("onCreateOrderSuccess").size(), 1U);
}

TEST_F(BookingRoadTest, SpecialRequestsAreTickedOnTheSheetAndAppliedToTheOrder) {
    startApp();
    auto& booking = driveToBooking();
    // Both the entry and its bubble are shown before any request is applied.
    ASSERT_TRUE(booking.showSpecialRequests());
    EXPECT_TRUE(booking.showTooltip());
    // The estimate count before applying, so that a fresh estimate sent afterwards can be told
    // apart.
    const auto before = received(kEstimate).size();

    tap(waitForItem(QStringLiteral("specialRequestsEntry")));
    auto* sheet = waitForItem(QStringLiteral("specialRequestSheet"));
    ASSERT_NE(sheet, nullptr);
    auto* first = waitForItem(QStringLiteral("specialRequest_0"));
    // The toggle is looked up inside the first request's row, since each row holds its own toggle.
    tap(test::findItem(first, QStringLiteral("specialRequestToggle")));
    tap(waitForItem(QStringLiteral("applyRequestButton")));

    ASSERT_TRUE(test::spinUntil(
        [&] { return booking.order()->requests && booking.order()->requests->size() == 1; }));
    EXPECT_TRUE(booking.requestsApplied());
    EXPECT_FALSE(booking.showTooltip()) << "the bubble goes once a request is applied";
    // Applying a request sends a new estimate, detected as the count rising above the earlier one.
    ASSERT_TRUE(test::spinUntil([&] { return received(kEstimate).size() > before; }));

    // Dismissing the sheet with the back gesture changes nothing.
    tap(waitForItem(QStringLiteral("specialRequestsEntry")));
    waitForItem(QStringLiteral("specialRequestSheet"));
    // maybePop removes the sheet, which is the top route. The wait below holds until no route
    // named "special-requests" remains on the stack.
    EXPECT_TRUE(app->navigator().maybePop());
    ASSERT_TRUE(test::spinUntil([&] {
        return std::ranges::none_of(app->navigator().routes(), [](const RoutePtr& r) {
            return r->name() == "special-requests";
        });
    }));
    // The request applied earlier is still there after the dismissal.
    EXPECT_EQ(booking.order()->requests->size(), 1U);
}

}  // namespace
}  // namespace tindaro
