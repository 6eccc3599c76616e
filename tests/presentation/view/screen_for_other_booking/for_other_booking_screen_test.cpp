// The for-another-person screen on an offscreen window against the stand-in host, which plays
// the phone's contacts and permission and checks the numbers: the earlier person, the name
// and phone rules, the contact suggestions and the permission dialog's flows.

#include "presentation/view/screen_for_other_booking/for_other_booking_screen.h"
#include "support/address_screen_fixture.h"

#include <gmock/gmock.h>

namespace tindaro {
namespace {

using namespace std::chrono_literals;
using test::keepResult;
using test::tap;
using ::testing::ElementsAre;

// Six contacts. One has an empty phone list and one has no phones key at all, so the screen is
// expected to keep four. The second contact holds two numbers, and only its first is used.
const nlohmann::json kContacts = nlohmann::json::array({
    {{"name", "Nguyễn Thị Mai"}, {"phones", {"090 123 4567"}}},
    {{"name", "Trần Minh Tuấn"}, {"phones", {"+84 91 234 5678", "028 3822 1234"}}},
    {{"name", "Bác sĩ Hạnh"}, {"phones", nlohmann::json::array()}},
    {{"name", "ANH HAI (xe ôm)"}, {"phones", {"0777 000 123"}}},
    {{"name", "Võ Thanh Hải"}, {"phones", {"0868 555 111"}}},
    {{"name", "Bác Hai"}},
});

class ForOtherBookingScreenTest : public test::AddressScreenTest {
protected:
    /// A phone whose address book `contacts` plays with the given permission answers.
    void usePhone(nlohmann::json contacts) {
        // A configuration without a "list" gets the six contacts above, so each row needs to pass
        // only its permission keys.
        if (!contacts.contains("list")) {
            contacts["list"] = kContacts;
        }
        useHost({{"contacts", contacts}});
    }

    // Pushes the screen with the given argument without awaiting it; keepResult stores whatever
    // the route is popped with into result. Returns once the screen is anywhere on the stack and
    // the window has settled.
    ForOtherBookingScreen& openScreen(std::any argument = {}) {
        startDetached(keepResult(
            app->navigator().pushNamed(AppRoutes::kForOtherBooking, std::move(argument)), &result));
        EXPECT_TRUE(test::spinUntil([&] { return openedScreen() != nullptr; }));
        test::settle(app->window());
        return *openedScreen();
    }

    /// The screen wherever it is on the stack: the permission dialog may already cover it.
    ForOtherBookingScreen* openedScreen() {
        // Searches every route, not just the top one, since the permission dialog may already
        // cover the screen.
        for (const auto& route : app->navigator().routes()) {
            if (auto* screen = qobject_cast<ForOtherBookingScreen*>(route->controller())) {
                return screen;
            }
        }
        return nullptr;
    }

    // Non-null only while the screen itself is on top, which shows that any dialog over it has
    // gone.
    ForOtherBookingScreen* topScreen() {
        auto* top = app->navigator().top();
        return top ? qobject_cast<ForOtherBookingScreen*>(top->controller()) : nullptr;
    }

    /// Waits until every phone check sent has been answered.
    void waitForChecks() {
        // Asserts that every host call has been answered, then processes events so the answers
        // reach the screen.
        ASSERT_TRUE(test::spinUntil([&] { return host->unansweredCalls() == 0; }));
        test::processEvents();
    }

    // Reads the named input's "text" property after waiting for the item to appear.
    QString inputText(const char* name) {
        return waitForItem(QString::fromLatin1(name))->property("text").toString();
    }

    // Names of the current suggestions, in the order the screen lists them.
    std::vector<std::string> suggestedNames(const ForOtherBookingScreen& screen) const {
        std::vector<std::string> names;
        for (const auto& row : screen.suggestions()) {
            names.push_back(row.toMap().value(QStringLiteral("name")).toString().toStdString());
        }
        return names;
    }

    // Empty until the screen's route is popped. After that it holds the result, which is itself
    // empty when the screen closes with nothing.
    std::optional<std::any> result;
};

TEST_F(ForOtherBookingScreenTest, AnEarlierPersonIsShownAndConfirmedOnceTheHostAcceptsThePhone) {
    usePhone({{"permission", "granted"}});
    // With the 200 ms delay, the check of the prefilled number is still pending when the first
    // expectations run.
    host->setDelay("validatePhoneNumber", 200ms);
    startApp("en");
    auto& screen = openScreen(ForOtherBookingInfo{.name = "Nguyễn Thị Mai", .phone = "0901234567"});
    EXPECT_EQ(inputText("nameInput"), QStringLiteral("Nguyễn Thị Mai"));
    EXPECT_EQ(inputText("phoneInput"), QStringLiteral("0901234567"));
    EXPECT_FALSE(screen.canConfirm()) << "not before the host has answered";
    EXPECT_FALSE(screen.showPhoneError()) << "no error while the number is being checked";

    waitForChecks();
    ASSERT_TRUE(screen.canConfirm());
    tap(waitForItem(QStringLiteral("confirmButton")));
    ASSERT_TRUE(test::spinUntil([&] { return result.has_value(); }));
    const auto* info = std::any_cast<ForOtherBookingInfo>(&*result);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(*info, (ForOtherBookingInfo{.name = "Nguyễn Thị Mai", .phone = "0901234567"}));
    // The prefilled number is checked exactly once.
    EXPECT_EQ(host->callsTo("validatePhoneNumber").size(), 1U);
}

TEST_F(ForOtherBookingScreenTest, ANameOfBlanksOrAnEmptyPhoneKeepsConfirmOff) {
    usePhone({{"permission", "granted"}});
    startApp("en");
    auto& screen = openScreen();
    tap(waitForItem(QStringLiteral("phoneInput")));
    // An empty phone is not shown as an error, even with focus in the field.
    EXPECT_FALSE(test::isShown(item(QStringLiteral("phoneError")))) << "an empty phone is no error";
    typeText(QStringLiteral("0901234567"));
    waitForChecks();
    EXPECT_FALSE(test::isShown(item(QStringLiteral("phoneError"))));

    tap(waitForItem(QStringLiteral("nameInput")));
    typeText(QStringLiteral("   "));
    // A name of blanks only counts as no name at all.
    EXPECT_FALSE(screen.canConfirm()) << "blanks only";
    tap(waitForItem(QStringLiteral("confirmButton")));
    // Tapping the disabled button produces no result.
    EXPECT_FALSE(result.has_value());

    // The tap on the greyed button fell through to the page, which took the keyboard away.
    tap(waitForItem(QStringLiteral("nameInput")));
    typeText(QStringLiteral(" Mai "));
    EXPECT_TRUE(screen.canConfirm());
    tap(waitForItem(QStringLiteral("confirmButton")));
    ASSERT_TRUE(test::spinUntil([&] { return result.has_value(); }));
    // The surrounding blanks are trimmed from the name handed back.
    EXPECT_EQ(std::any_cast<ForOtherBookingInfo>(*result).name, "Mai") << "trimmed";
}

TEST_F(ForOtherBookingScreenTest, ThePhoneFieldKeepsDigitsAndPlusUpToTwenty) {
    usePhone({{"permission", "granted"}});
    startApp("en");
    auto& screen = openScreen();
    tap(waitForItem(QStringLiteral("phoneInput")));
    // Everything but digits and the plus sign is dropped, so the pasted text keeps only
    // "+84901234567".
    paste(QStringLiteral("+84 (90) 123-4567 ext"));
    EXPECT_EQ(inputText("phoneInput"), QStringLiteral("+84901234567"));
    EXPECT_EQ(screen.phone(), QStringLiteral("+84901234567"));
    // Ctrl+A selects the field so the paste replaces its text. Of the 25 nines pasted, only 20 are
    // kept.
    sendKey(Qt::Key_A, Qt::ControlModifier, {});
    paste(QString(25, u'9'));
    EXPECT_EQ(inputText("phoneInput"), QString(20, u'9'));
    waitForChecks();
    EXPECT_TRUE(screen.showPhoneError()) << "the host refuses twenty nines";
    EXPECT_TRUE(test::isShown(waitForItem(QStringLiteral("phoneError"))));
}

TEST_F(ForOtherBookingScreenTest, OnlyTheAnswerForThePhoneAsItIsNowCounts) {
    usePhone({{"permission", "granted"}});
    startApp("en");
    auto& screen = openScreen();
    // A name no contact holds, so no suggestion covers the phone field.
    tap(waitForItem(QStringLiteral("nameInput")));
    typeText(QStringLiteral("Bé Na"));
    // The host is slow on a number it accepts, quick on the next one it refuses.
    host->setDelay("validatePhoneNumber", 300ms);
    tap(waitForItem(QStringLiteral("phoneInput")));
    paste(QStringLiteral("0901234567"));
    host->setDelay("validatePhoneNumber", 0ms);
    typeText(QStringLiteral("8"));
    waitForChecks();
    // Two checks are made: one for the pasted number and one after the added digit.
    ASSERT_EQ(host->callsTo("validatePhoneNumber").size(), 2U);
    EXPECT_EQ(screen.phone(), QStringLiteral("09012345678"));
    // The refusal of the longer number arrives first. The later acceptance belongs to the shorter
    // number and must not enable confirm.
    EXPECT_FALSE(screen.canConfirm()) << "the late yes was for the earlier number";
    EXPECT_TRUE(screen.showPhoneError());
}

TEST_F(ForOtherBookingScreenTest, TwoCapitalsSuggestContactsInAnyCaseAndFillTheirNumber) {
    usePhone({{"permission", "granted"}});
    startApp("en");
    auto& screen = openScreen();
    ASSERT_TRUE(test::spinUntil([&] { return !screen.contacts().empty(); }));
    // Of the six contacts, the four with a number are kept. The contacts icon is hidden once they
    // are read.
    EXPECT_EQ(screen.contacts().size(), 4U) << "contacts without a number are left out";
    EXPECT_FALSE(test::isShown(item(QStringLiteral("contactsIcon"))));

    tap(waitForItem(QStringLiteral("nameInput")));
    typeText(QStringLiteral("HA"));
    // "HA" brings two contacts, in list order and regardless of case; the other two numbered
    // contacts are left out.
    EXPECT_THAT(suggestedNames(screen), ElementsAre("ANH HAI (xe ôm)", "Võ Thanh Hải"));
    EXPECT_TRUE(test::isShown(waitForItem(QStringLiteral("contactSuggestions"))));

    sendKey(Qt::Key_A, Qt::ControlModifier, {});
    typeText(QStringLiteral("TU"));
    EXPECT_THAT(suggestedNames(screen), ElementsAre("Trần Minh Tuấn"));
    tap(waitForItem(QStringLiteral("contactSuggestion_0")));
    EXPECT_EQ(inputText("nameInput"), QStringLiteral("Trần Minh Tuấn"));
    // Picking a suggestion fills the name and the contact's first number with its blanks removed,
    // then hides the list.
    EXPECT_EQ(inputText("phoneInput"), QStringLiteral("+84912345678"))
        << "the first number, blanks removed";
    EXPECT_FALSE(test::isShown(item(QStringLiteral("contactSuggestions"))));
    waitForChecks();
    EXPECT_TRUE(screen.canConfirm());

    // The keyboard picks a suggestion too: down to the second, then enter.
    sendKey(Qt::Key_A, Qt::ControlModifier, {});
    typeText(QStringLiteral("h"));
    // After "h", two Downs and Return are expected to pick the contact with two numbers, as the
    // name check below shows.
    sendKey(Qt::Key_Down, Qt::NoModifier, {});
    sendKey(Qt::Key_Down, Qt::NoModifier, {});
    sendKey(Qt::Key_Return, Qt::NoModifier, {});
    test::processEvents();
    EXPECT_EQ(screen.name(), QStringLiteral("Trần Minh Tuấn"));
}

struct PermissionRow {
    const char* name;
    // Host contacts configuration for the row; usePhone adds the default list to it.
    nlohmann::json contacts;
    // How many times the system permission prompt is expected to have been shown by the time the
    // dialog appears.
    int requests;
};

class ForOtherPermissionTest : public ForOtherBookingScreenTest,
                               public ::testing::WithParamInterface<PermissionRow> {};

TEST_P(ForOtherPermissionTest, ARefusalShowsTheDialogWhoseAllowOpensTheSettings) {
    usePhone(GetParam().contacts);
    startApp("vi");
    auto& screen = openScreen();
    auto* allow = waitForItem(QStringLiteral("dialogPositiveButton"));
    // A refusal at the prompt and a restricted device each prompt once. A refusal made earlier and
    // a permanent refusal prompt zero times.
    EXPECT_EQ(host->permissionRequests(), GetParam().requests);
    // No contacts are read while permission is refused.
    EXPECT_TRUE(screen.contacts().empty());
    tap(allow);
    // "Allow" opens the system settings exactly once and closes the dialog.
    ASSERT_TRUE(test::spinUntil([&] { return host->settingsOpened() == 1; }));
    EXPECT_EQ(topScreen(), &screen) << "the dialog is gone";

    // Typing still works, and the contacts icon tries again (and asks again).
    EXPECT_TRUE(test::isShown(waitForItem(QStringLiteral("contactsIcon"))));
    // The icon brings the dialog back. Its negative button only closes it, so the settings count
    // stays at one.
    tap(waitForItem(QStringLiteral("contactsIcon")));
    tap(waitForItem(QStringLiteral("dialogNegativeButton")));
    test::processEvents();
    EXPECT_EQ(host->settingsOpened(), 1) << "\"do not allow\" only closes";

    // Granted in the settings meanwhile: the icon now reads the contacts.
    host->setContactsPermission(ContactsPermission::granted);
    tap(waitForItem(QStringLiteral("contactsIcon")));
    ASSERT_TRUE(test::spinUntil([&] { return !screen.contacts().empty(); }));
    test::settle(app->window());
    EXPECT_FALSE(test::isShown(item(QStringLiteral("contactsIcon"))));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ForOtherPermissionTest,
    ::testing::Values(PermissionRow{"refused_at_the_prompt", {{"after_request", "denied"}}, 1},
                      PermissionRow{"refused_before", {{"rationale", true}}, 0},
                      PermissionRow{"refused_for_good", {{"permission", "permanently_denied"}}, 0},
                      PermissionRow{"restricted_device", {{"permission", "restricted"}}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ForOtherBookingScreenTest, AFirstPromptAcceptedReadsTheContactsAtOnce) {
    // An empty configuration leaves everything to the host's defaults. This test expects that to
    // be a first prompt that is accepted: one request, contacts read, and no dialog.
    usePhone(nlohmann::json::object());
    startApp("en");
    auto& screen = openScreen();
    ASSERT_TRUE(test::spinUntil([&] { return !screen.contacts().empty(); }));
    EXPECT_EQ(host->permissionRequests(), 1);
    EXPECT_EQ(item(QStringLiteral("dialogPositiveButton")), nullptr);
}

TEST_F(ForOtherBookingScreenTest, BackClosesWithNothing) {
    usePhone({{"permission", "granted"}});
    startApp("en");
    openScreen(ForOtherBookingInfo{.name = "Mai", .phone = "0901234567"});
    // The screen opens with a person already filled in, yet closing still hands back nothing.
    tap(waitForItem(QStringLiteral("closeButton")));
    ASSERT_TRUE(test::spinUntil([&] { return result.has_value(); }));
    // result is set, so the route did pop, but the value inside it is empty.
    EXPECT_FALSE(result->has_value());
}

}  // namespace
}  // namespace tindaro
