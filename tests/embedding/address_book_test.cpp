// The device's address book handed over through both public APIs, driven from the
// for-other-person screen as a rider meets it: contacts suggested as a name is typed, a
// permission refused for good leading to the dialog whose "allow" opens the app's settings.

#include "embedding/embedding_fixture.h"
#include "support/log_capture.h"

#include <gmock/gmock.h>
#include <mutex>
#include <thread>

namespace tindaro {
namespace {

using embed::Contact;
using embed::ContactsPermission;
using test::EmbeddingTest;
using ::testing::ElementsAre;

const std::vector<Contact> kContacts{
    {"Nguyễn Thị Mai", {"090 123 4567"}},
    {"Trần Minh Tuấn", {"+84 91 234 5678", "028 3822 1234"}},
    {"Bác sĩ Hạnh", {}},
};

/// A C++ host's address book that answers every request from a thread of its own, as a phone's
/// contacts provider does; or drops every request unanswered.
class ThreadedAddressBook : public embed::AddressBook {
public:
    ~ThreadedAddressBook() override {
        for (auto& thread : threads_) {
            thread.join();
        }
    }

    void permissionStatus(std::function<void(ContactsPermission)> done) override {
        answer(std::move(done), permission);
    }
    void requestPermission(std::function<void(ContactsPermission)> done) override {
        answer(std::move(done), permission);
    }
    void shouldShowRationale(std::function<void(bool)> done) override {
        answer(std::move(done), false);
    }
    void openAppSettings(std::function<void(bool)> done) override {
        ++settingsOpened;
        answer(std::move(done), true);
    }
    void contacts(std::function<void(std::vector<Contact>)> done) override {
        answer(std::move(done), kContacts);
    }

    ContactsPermission permission = ContactsPermission::granted;
    bool dropsEveryRequest = false;
    int settingsOpened = 0;
    int requests = 0;

private:
    template <typename T>
    void answer(std::function<void(T)> done, T value) {
        ++requests;
        if (dropsEveryRequest) {
            return;
        }
        threads_.emplace_back([done = std::move(done), value = std::move(value)] { done(value); });
    }

    std::vector<std::thread> threads_;
};

class AddressBookTest : public EmbeddingTest {
protected:
    void startOnTheForOtherScreen(std::shared_ptr<embed::AddressBook> book) {
        auto options = hostOptions();
        options.addressBook = std::move(book);
        options.initialRoute = "/for-other-booking";
        module = embed::Module::start(std::move(options));
    }
};

/// Types `text` into the name field and gives the names of the suggestions shown.
QStringList suggestionsFor(const QString& text) {
    auto* name = test::waitForShown(QStringLiteral("nameInput"));
    if (name == nullptr) {
        return {};
    }
    test::tap(name);
    test::typeInto(test::moduleWindow(), text);
    auto* list = test::waitForShown(QStringLiteral("contactSuggestions"));
    return list == nullptr ? QStringList{} : test::shownTexts(list);
}

TEST_F(AddressBookTest, TheHostsContactsAreSuggestedWhateverThreadAnswers) {
    const auto book = std::make_shared<ThreadedAddressBook>();
    startOnTheForOtherScreen(book);
    const auto shown = suggestionsFor(QStringLiteral("Tu"));
    EXPECT_TRUE(shown.contains(QStringLiteral("Trần Minh Tuấn"))) << shown.join(u'|').toStdString();
    EXPECT_FALSE(shown.contains(QStringLiteral("Nguyễn Thị Mai")));
    test::tap(test::waitForShown(QStringLiteral("contactSuggestion_0")));
    auto* phone = test::waitForShown(QStringLiteral("phoneInput"));
    ASSERT_NE(phone, nullptr);
    EXPECT_EQ(phone->property("text").toString(), QStringLiteral("+84912345678"));
    EXPECT_EQ(book->settingsOpened, 0);
}

TEST_F(AddressBookTest, RequestsTheHostDropsEndAsOnADeviceWithoutContacts) {
    const auto book = std::make_shared<ThreadedAddressBook>();
    book->dropsEveryRequest = true;
    startOnTheForOtherScreen(book);
    // Restricted, as far as the module can tell: the permission dialog.
    ASSERT_NE(test::waitForShown(QStringLiteral("dialogPositiveButton")), nullptr);
    EXPECT_GE(book->requests, 1);
}

TEST_F(AddressBookTest, WithoutOneTheDeviceHasNoContactsToOffer) {
    startOnTheForOtherScreen(nullptr);
    EXPECT_NE(test::waitForShown(QStringLiteral("dialogPositiveButton")), nullptr);
}

// --- The C API -----------------------------------------------------------------------------

/// A C host's address book: its permission and its answers, and the requests it was asked.
struct CBook {
    tindaro_module* module = nullptr;
    tindaro_contacts_permission permission = TINDARO_CONTACTS_GRANTED;
    std::vector<std::pair<std::string, std::uint64_t>> requests;
    /// Answers at once inside the callback; otherwise the test answers.
    bool answersAtOnce = true;
};

const char* const kMaiPhones[] = {"090 123 4567"};
const char* const kTuanPhones[] = {"+84 91 234 5678", "028 3822 1234"};
const tindaro_contact kCContacts[] = {
    {"Nguyễn Thị Mai", kMaiPhones, 1},
    {"Trần Minh Tuấn", kTuanPhones, 2},
    {"Bác sĩ Hạnh", nullptr, 0},
};

void onPermissionStatus(void* data, uint64_t id) {
    auto* book = static_cast<CBook*>(data);
    book->requests.emplace_back("permission_status", id);
    if (book->answersAtOnce) {
        tindaro_answer_contacts_permission(book->module, id, book->permission);
    }
}

void onRequestPermission(void* data, uint64_t id) {
    auto* book = static_cast<CBook*>(data);
    book->requests.emplace_back("request_permission", id);
    if (book->answersAtOnce) {
        tindaro_answer_contacts_permission(book->module, id, book->permission);
    }
}

void onShouldShowRationale(void* data, uint64_t id) {
    auto* book = static_cast<CBook*>(data);
    book->requests.emplace_back("should_show_rationale", id);
    if (book->answersAtOnce) {
        tindaro_answer_contacts_flag(book->module, id, 0);
    }
}

void onOpenAppSettings(void* data, uint64_t id) {
    auto* book = static_cast<CBook*>(data);
    book->requests.emplace_back("open_app_settings", id);
    if (book->answersAtOnce) {
        tindaro_answer_contacts_flag(book->module, id, 1);
    }
}

void onListContacts(void* data, uint64_t id) {
    auto* book = static_cast<CBook*>(data);
    book->requests.emplace_back("list_contacts", id);
    if (book->answersAtOnce) {
        tindaro_answer_contacts_list(book->module, id, kCContacts, std::size(kCContacts));
    }
}

void answerCalls(void* data, uint64_t id, const char* method, const char*) {
    auto* book = static_cast<CBook*>(data);
    if (std::string(method) == "setConfig") {
        tindaro_answer(book->module, id, test::kConfig.dump().c_str());
    } else {
        tindaro_answer_not_implemented(book->module, id);
    }
}

class CAddressBookTest : public EmbeddingTest {
protected:
    void TearDown() override {
        tindaro_free(book.module);
        EmbeddingTest::TearDown();
    }

    tindaro_result start() {
        tindaro_address_book callbacks{};
        callbacks.size = sizeof callbacks;
        callbacks.user_data = &book;
        callbacks.permission_status = &onPermissionStatus;
        callbacks.request_permission = &onRequestPermission;
        callbacks.should_show_rationale = &onShouldShowRationale;
        callbacks.open_app_settings = &onOpenAppSettings;
        callbacks.list_contacts = &onListContacts;
        tindaro_start_options options = TINDARO_START_OPTIONS_INIT;
        options.on_call = &answerCalls;
        options.user_data = &book;
        options.settings_json = settingsJson.c_str();
        options.address_book = &callbacks;
        options.initial_route = "/for-other-booking";
        return tindaro_start(&options, &book.module);
    }

    std::vector<std::string> requestNames() const {
        std::vector<std::string> names;
        for (const auto& [name, id] : book.requests) {
            names.push_back(name);
        }
        return names;
    }

    CBook book;
};

TEST_F(CAddressBookTest, TheHostsContactsAreSuggested) {
    ASSERT_EQ(start(), TINDARO_OK);
    const auto shown = suggestionsFor(QStringLiteral("Mai"));
    EXPECT_TRUE(shown.contains(QStringLiteral("Nguyễn Thị Mai"))) << shown.join(u'|').toStdString();
    EXPECT_THAT(requestNames(), ElementsAre("permission_status", "list_contacts"));
}

TEST_F(CAddressBookTest, APermissionRefusedForGoodShowsTheDialogWhoseAllowOpensTheSettings) {
    book.permission = TINDARO_CONTACTS_PERMANENTLY_DENIED;
    ASSERT_EQ(start(), TINDARO_OK);
    auto* allow = test::waitForShown(QStringLiteral("dialogPositiveButton"));
    ASSERT_NE(allow, nullptr);
    EXPECT_THAT(requestNames(), ElementsAre("permission_status")) << "no prompt, no list";
    test::tap(allow);
    ASSERT_TRUE(test::spinUntil([&] { return book.requests.size() == 2; }));
    EXPECT_EQ(book.requests.back().first, "open_app_settings");
}

TEST_F(CAddressBookTest, EachRequestTakesOneAnswerOfItsKind) {
    book.answersAtOnce = false;
    ASSERT_EQ(start(), TINDARO_OK);
    ASSERT_TRUE(test::spinUntil([&] { return !book.requests.empty(); }));
    const auto status = book.requests.at(0).second;
    test::LogCapture log;
    EXPECT_EQ(tindaro_answer_contacts_flag(book.module, status, 1), TINDARO_ERROR_UNKNOWN_CALL)
        << "a permission request takes a permission";
    EXPECT_EQ(
        tindaro_answer_contacts_permission(book.module, status + 100, TINDARO_CONTACTS_GRANTED),
        TINDARO_ERROR_UNKNOWN_CALL);
    EXPECT_EQ(tindaro_answer_contacts_permission(nullptr, status, TINDARO_CONTACTS_GRANTED),
              TINDARO_ERROR_NULL_ARGUMENT);
    EXPECT_EQ(tindaro_answer_contacts_permission(book.module, status, TINDARO_CONTACTS_GRANTED),
              TINDARO_OK);
    EXPECT_EQ(tindaro_answer_contacts_permission(book.module, status, TINDARO_CONTACTS_GRANTED),
              TINDARO_ERROR_UNKNOWN_CALL)
        << "answered already";
    EXPECT_EQ(log.errorLines(QStringLiteral("Host call refused")), 3);

    // A contact with a name that is not UTF-8 is left out; the others arrive.
    ASSERT_TRUE(test::spinUntil([&] { return book.requests.size() == 2; }));
    ASSERT_EQ(book.requests.back().first, "list_contacts");
    const std::string broken = "Ph\xE1\xBB";
    std::vector<tindaro_contact> listed(std::begin(kCContacts), std::end(kCContacts));
    listed.push_back({broken.c_str(), kMaiPhones, 1});
    EXPECT_EQ(tindaro_answer_contacts_list(book.module, book.requests.back().second, nullptr, 2),
              TINDARO_ERROR_NULL_ARGUMENT);
    EXPECT_EQ(tindaro_answer_contacts_list(book.module, book.requests.back().second, listed.data(),
                                           listed.size()),
              TINDARO_ERROR_INVALID_TEXT);
    EXPECT_TRUE(suggestionsFor(QStringLiteral("Mai")).contains(QStringLiteral("Nguyễn Thị Mai")));

    EXPECT_EQ(tindaro_close(book.module), TINDARO_OK);
    EXPECT_EQ(tindaro_answer_contacts_flag(book.module, 1, 1), TINDARO_ERROR_CLOSED);
}

TEST_F(CAddressBookTest, AnAddressBookNeedsItsSizeAndEveryCallback) {
    tindaro_address_book callbacks{};
    callbacks.size = sizeof callbacks;
    callbacks.permission_status = &onPermissionStatus;
    tindaro_start_options options = TINDARO_START_OPTIONS_INIT;
    options.on_call = &answerCalls;
    options.settings_json = settingsJson.c_str();
    options.address_book = &callbacks;
    EXPECT_EQ(tindaro_start(&options, &book.module), TINDARO_ERROR_NULL_ARGUMENT);
    callbacks.size = 0;
    EXPECT_EQ(tindaro_start(&options, &book.module), TINDARO_ERROR_INVALID_SIZE);
    EXPECT_EQ(book.module, nullptr);
    EXPECT_FALSE(PlatformBinding::isInstalled());
}

}  // namespace
}  // namespace tindaro
