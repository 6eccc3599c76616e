// The public C++ and C APIs, driven as a host would: real start-up against the stand-in
// platform over loopback, the host's answers given through the API.

#include "embedding/embedding_fixture.h"
#include "support/log_capture.h"

#include <tindaro/version.h>

#include <QKeyEvent>
#include <thread>

namespace tindaro {
namespace {

using embed::AnswerResult;
using nlohmann::json;

using test::EmbeddingTest;
using test::kConfig;

// Both entry points must report text equal to the build's TINDARO_VERSION macro; EXPECT_STREQ
// compares contents, so two different buffers holding the same text pass.
TEST_F(EmbeddingTest, TheVersionIsTheProjects) {
    EXPECT_STREQ(embed::version(), TINDARO_VERSION);
    EXPECT_STREQ(tindaro_version(), TINDARO_VERSION);
}

TEST_F(EmbeddingTest, AHostThatAnswersTheConfigurationGetsTheHomeScreenAndClosesIt) {
    // startModule builds its options with hostOptions and kConfig, so setConfig is answered inside
    // onCall and every other call gets notImplemented.
    startModule();
    // spinUntil keeps processing events until the predicate holds, because the window only appears
    // once start-up has gone far enough.
    ASSERT_TRUE(test::spinUntil([&] { return module->window() != nullptr; }));
    ASSERT_FALSE(calls.empty());
    // The first call a host ever sees is setConfig, and its argument text is "null" because it
    // carries no value.
    EXPECT_EQ(calls[0].method, "setConfig");
    EXPECT_EQ(calls[0].argumentJson, "null");
    // Start-up went on: the home screen asks for the prepared order and the pickup.
    ASSERT_TRUE(test::spinUntil([&] { return called("createOrderDeeplink"); }));
    // Every host call must have been made on the application's main thread, whichever thread
    // start-up work ran on.
    for (auto* thread : callThreads) {
        EXPECT_EQ(thread, QCoreApplication::instance()->thread());
    }
    // Each answer and notImplemented that hostOptions recorded must have been accepted as
    // delivered, neither late nor for an unknown id.
    for (const auto result : answers) {
        EXPECT_EQ(result, AnswerResult::delivered);
    }
    EXPECT_TRUE(module->isRunning());
    EXPECT_TRUE(PlatformBinding::isInstalled());

    // A close by the host takes effect before it returns: not running, no window and no binding
    // are checked right after it, without spinning.
    module->close();
    EXPECT_FALSE(module->isRunning());
    EXPECT_EQ(module->window(), nullptr);
    EXPECT_FALSE(PlatformBinding::isInstalled());
    // The 50 ms of event processing lets any queued onClosed fire, so a count still at 0 shows
    // that none was posted for later.
    test::spin(std::chrono::milliseconds(50));
    EXPECT_EQ(closedCount, 0) << "the host's own close is not reported back to it";
    // A second close on a closed module must neither throw nor change anything.
    module->close();  // twice: nothing
    // After close even a once-pending id is answered with closed, not with an unknown-call result.
    EXPECT_EQ(module->answer(calls[0].id, "{}"), AnswerResult::closed);
}

TEST_F(EmbeddingTest, AnArgumentHoldingJsonTextReachesTheHostAsJson) {
    startModule();
    // Waits for at least one trackEvent so the loop below has something to check.
    ASSERT_TRUE(test::spinUntil([&] { return called("trackEvent"); }));
    for (const auto& call : calls) {
        if (call.method == "trackEvent") {
            // json::parse throws on text that is not JSON, which fails the test; an object here
            // shows the argument was not passed on as a quoted JSON string.
            const auto argument = json::parse(call.argumentJson);
            ASSERT_TRUE(argument.is_object()) << call.argumentJson;
            EXPECT_TRUE(argument.contains("screen")) << call.argumentJson;
        }
    }
}

TEST_F(EmbeddingTest, AConfigurationErrorClosesTheModuleAndTellsTheHostOnce) {
    auto options = hostOptions();
    // This host fails every call, setConfig included, from inside onCall.
    options.onCall = [this](const embed::HostCall& call) {
        calls.push_back(call);
        module->fail(call.id, "NO_USER", "Nobody is signed in");
    };
    options.onClosed = [this] { ++closedCount; };
    module = embed::Module::start(std::move(options));
    // Waits for the first onClosed, then spins 50 ms more so a second report would have time to
    // arrive.
    ASSERT_TRUE(test::spinUntil([&] { return closedCount > 0; }));
    test::spin(std::chrono::milliseconds(50));
    EXPECT_EQ(closedCount, 1);
    EXPECT_FALSE(module->isRunning());
    EXPECT_FALSE(PlatformBinding::isInstalled());
    // methods() gives call names in arrival order; setConfig alone shows start-up stopped before
    // any screen called the host.
    EXPECT_EQ(methods(), std::vector<std::string>{"setConfig"});
}

TEST_F(EmbeddingTest, TheBackKeyOnTheFirstScreenHandsControlBack) {
    startModule();
    ASSERT_TRUE(test::spinUntil([&] { return module->window() != nullptr; }));
    auto* window = module->window();
    // The keys are sent only once the window is exposed, so they reach a shown scene.
    ASSERT_TRUE(test::spinUntil([&] { return window->isExposed(); }));
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // sendEvent delivers at once, so the press and its release are handled in order before the
    // wait below.
    QCoreApplication::sendEvent(window, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &release);
    // Unlike a close by the host, leaving through back is reported by onClosed, and the count must
    // be exactly 1.
    ASSERT_TRUE(test::spinUntil([&] { return closedCount == 1; }));
    EXPECT_FALSE(module->isRunning());
    EXPECT_FALSE(PlatformBinding::isInstalled());
}

TEST_F(EmbeddingTest, AnAnswerFromAnotherThreadReachesTheModuleOnItsThread) {
    auto options = hostOptions();
    // Captured by reference in onCall and joined after the wait, so the thread object outlives the
    // lambda's use of it.
    std::thread answering;
    options.onCall = [&](const embed::HostCall& call) {
        calls.push_back(call);
        callThreads.push_back(QThread::currentThread());
        if (call.method == "setConfig") {
            // The setConfig answer is given from a new std::thread while onCall is still on the
            // main thread, so the module must pass it across to its own thread.
            answering = std::thread(
                [this, id = call.id] { answers.push_back(module->answer(id, kConfig.dump())); });
        } else {
            // Every other call is answered inline, and those results are not recorded here.
            module->notImplemented(call.id);
        }
    };
    module = embed::Module::start(std::move(options));
    // Reaching the home screen's call shows that the answer given on the other thread was applied.
    ASSERT_TRUE(test::spinUntil([&] { return called("createOrderDeeplink"); }));
    // join comes before answers is read: the other thread pushed into it, and joining makes that
    // write visible here.
    answering.join();
    // Only the setConfig answer is pushed in this test, so exactly one entry is expected.
    ASSERT_EQ(answers.size(), 1U);
    EXPECT_EQ(answers[0], AnswerResult::delivered);
    for (auto* thread : callThreads) {
        EXPECT_EQ(thread, QCoreApplication::instance()->thread());
    }
}

TEST_F(EmbeddingTest, TheModuleDrawsInAnItemOfTheHostsWindowAndLeavesItThere) {
    QQuickWindow hostWindow;
    hostWindow.resize(360, 720);
    // The slot is parented to the host window's content item, so it is destroyed with hostWindow.
    auto* slot = new QQuickItem(hostWindow.contentItem());
    slot->setSize(QSizeF(360, 640));
    hostWindow.show();
    // Passing a parentItem makes the module draw into that item instead of opening its own window.
    startModule(kConfig, slot);
    ASSERT_TRUE(test::spinUntil([&] { return module->window() != nullptr; }));
    // window() then returns the host's window.
    EXPECT_EQ(module->window(), &hostWindow);
    // The module adds exactly one child to the slot, sized like it at 360 by 640.
    ASSERT_EQ(slot->childItems().size(), 1);
    EXPECT_EQ(slot->childItems()[0]->size(), QSizeF(360, 640));
    // Setting the height to 600 changes the child at once, with no event processing, so the child
    // follows the slot's geometry.
    slot->setHeight(600);
    EXPECT_EQ(slot->childItems()[0]->height(), 600);

    // close removes the child from the slot but leaves the host's window visible.
    module->close();
    EXPECT_TRUE(slot->childItems().isEmpty());
    EXPECT_TRUE(hostWindow.isVisible());
}

TEST_F(EmbeddingTest, OneModuleAtATimeAndANewOneAfterTheFirstClosed) {
    startModule();
    embed::ModuleOptions second;
    second.onCall = [](const embed::HostCall&) {};
    // The second options have an onCall, yet start still throws logic_error while the first module
    // runs.
    EXPECT_THROW(embed::Module::start(second), std::logic_error);
    // Default options are refused with invalid_argument, a different exception from the
    // one-at-a-time rule.
    EXPECT_THROW(embed::Module::start(embed::ModuleOptions{}), std::invalid_argument);
    module.reset();  // the destructor closes it
    // The services go once start-up, cut short, has ended: on a later turn.
    ASSERT_TRUE(test::spinUntil([] { return !PlatformBinding::isInstalled(); }));
    // Cleared so that index 0 refers to the second module's first call.
    calls.clear();
    startModule();
    ASSERT_TRUE(test::spinUntil([&] { return module->window() != nullptr; }));
    // at(0) throws instead of reading past the end if no call came.
    EXPECT_EQ(calls.at(0).method, "setConfig");
}

TEST_F(EmbeddingTest, AHostThatClosesFromInsideACallIsSafe) {
    auto options = hostOptions();
    options.onCall = [this](const embed::HostCall& call) {
        calls.push_back(call);
        if (call.method == "setConfig") {
            // Answering setConfig inline lets start-up go on to a second host call.
            module->answer(call.id, kConfig.dump());
        } else {
            // The module is destroyed while its own onCall is still on the stack.
            module.reset();  // drops the module from inside its own call
        }
    };
    module = embed::Module::start(std::move(options));
    // Passes only once a second call came and the module pointer is null.
    ASSERT_TRUE(test::spinUntil([&] { return calls.size() >= 2 && !module; }));
    ASSERT_TRUE(test::spinUntil([] { return !PlatformBinding::isInstalled(); }));
}

// --- The C API ---------------------------------------------------------------------------

struct CHost {
    // Written by tindaro_start through &host.module, and released either by TearDown or by
    // recordClose.
    tindaro_module* module = nullptr;
    // Call id and method name, in arrival order.
    std::vector<std::pair<std::uint64_t, std::string>> calls;
    int closed = 0;
    // When set, recordClose frees the handle inside on_closed and nulls it, so TearDown then frees
    // null.
    bool freeOnClose = false;
};

// Copies the method name into a std::string and ignores the argument.
void recordCall(void* data, uint64_t id, const char* method, const char* argument) {
    auto* host = static_cast<CHost*>(data);
    host->calls.emplace_back(id, method);
    (void)argument;
}

void recordClose(void* data) {
    auto* host = static_cast<CHost*>(data);
    ++host->closed;
    if (host->freeOnClose) {
        tindaro_free(host->module);
        host->module = nullptr;
    }
}

class CApiTest : public EmbeddingTest {
protected:
    // The C handle is freed before the base TearDown, whose checks expect no binding and no
    // services left; tindaro_free(nullptr) is accepted, which covers tests that already freed it.
    void TearDown() override {
        tindaro_free(host.module);
        EmbeddingTest::TearDown();
    }
    tindaro_start_options options() {
        // TINDARO_START_OPTIONS_INIT supplies a valid size field; zeroing it is refused in
        // StartOptionsTest.
        tindaro_start_options o = TINDARO_START_OPTIONS_INIT;
        // Points into settingsJson, which lives in the fixture for the whole test.
        o.settings_json = settingsJson.c_str();
        o.on_call = &recordCall;
        o.on_closed = &recordClose;
        o.user_data = &host;
        o.locale_name = "vi_VN";
        o.os = TINDARO_OS_ANDROID;
        return o;
    }
    /// Starts and waits for "setConfig"; gives its call id.
    std::uint64_t startAndAwaitConfig() {
        const auto o = options();
        EXPECT_EQ(tindaro_start(&o, &host.module), TINDARO_OK);
        EXPECT_TRUE(test::spinUntil([&] { return !host.calls.empty(); }));
        return host.calls.empty() ? 0 : host.calls[0].first;
    }
    CHost host;
};

TEST_F(CApiTest, BadInputIsRefusedWithACodeAndNeverAnswersAnotherCall) {
    const auto setConfig = startAndAwaitConfig();
    ASSERT_EQ(host.calls.at(0).second, "setConfig");
    // Captures log lines from here on so that the refused answers can be counted.
    test::LogCapture log;

    struct Row {
        const char* what;
        std::function<tindaro_result()> call;
        tindaro_result expected;
    };
    // Both strings are JSON string literals whose bytes are not valid UTF-8, so only the text
    // check can refuse them.
    const std::string invalidUtf8 = "\"caf\xC3\x28\"";
    const std::string overlong = "\"\xC0\xAF\"";
    // Null pointers give NULL_ARGUMENT, bad text gives INVALID_TEXT and ids that are not pending
    // give UNKNOWN_CALL; the last row pairs a null message with an unknown id and gets
    // UNKNOWN_CALL, so a null message passes the checks where a null code does not.
    const std::vector<Row> rows{
        {"null module", [&] { return tindaro_answer(nullptr, setConfig, "{}"); },
         TINDARO_ERROR_NULL_ARGUMENT},
        {"null value", [&] { return tindaro_answer(host.module, setConfig, nullptr); },
         TINDARO_ERROR_NULL_ARGUMENT},
        {"null error code",
         [&] { return tindaro_answer_error(host.module, setConfig, nullptr, "m"); },
         TINDARO_ERROR_NULL_ARGUMENT},
        {"null module, not implemented",
         [&] { return tindaro_answer_not_implemented(nullptr, setConfig); },
         TINDARO_ERROR_NULL_ARGUMENT},
        {"null close", [&] { return tindaro_close(nullptr); }, TINDARO_ERROR_NULL_ARGUMENT},
        {"not JSON", [&] { return tindaro_answer(host.module, setConfig, "{env: stg"); },
         TINDARO_ERROR_INVALID_TEXT},
        {"empty text", [&] { return tindaro_answer(host.module, setConfig, ""); },
         TINDARO_ERROR_INVALID_TEXT},
        {"invalid UTF-8",
         [&] { return tindaro_answer(host.module, setConfig, invalidUtf8.c_str()); },
         TINDARO_ERROR_INVALID_TEXT},
        {"overlong UTF-8", [&] { return tindaro_answer(host.module, setConfig, overlong.c_str()); },
         TINDARO_ERROR_INVALID_TEXT},
        {"invalid UTF-8 in an error message",
         [&] { return tindaro_answer_error(host.module, setConfig, "E", invalidUtf8.c_str()); },
         TINDARO_ERROR_INVALID_TEXT},
        {"unknown call id", [&] { return tindaro_answer(host.module, setConfig + 1000, "{}"); },
         TINDARO_ERROR_UNKNOWN_CALL},
        {"unknown id, error",
         [&] { return tindaro_answer_error(host.module, 987654, "E", nullptr); },
         TINDARO_ERROR_UNKNOWN_CALL},
    };
    for (const auto& row : rows) {
        // SCOPED_TRACE labels any failure with the row's description.
        SCOPED_TRACE(row.what);
        EXPECT_EQ(row.call(), row.expected);
    }
    // None of that answered "setConfig": the module still waits for it.
    test::spin(std::chrono::milliseconds(50));
    // No further call arrived, which shows setConfig is still pending after every refusal.
    EXPECT_EQ(host.calls.size(), 1U);
    EXPECT_EQ(tindaro_is_running(host.module), 1);
    // A lower bound: at least five refusals were logged under "Host answer ignored", not an exact
    // count.
    EXPECT_GE(log.errorLines(QStringLiteral("Host answer ignored")), 5);

    // The real answer; the same id a second time is refused.
    const auto config = kConfig.dump();
    EXPECT_EQ(tindaro_answer(host.module, setConfig, config.c_str()), TINDARO_OK);
    // Once answered, the id is no longer pending, so a repeated answer and a later notImplemented
    // both get UNKNOWN_CALL.
    EXPECT_EQ(tindaro_answer(host.module, setConfig, config.c_str()), TINDARO_ERROR_UNKNOWN_CALL);
    EXPECT_EQ(tindaro_answer_not_implemented(host.module, setConfig), TINDARO_ERROR_UNKNOWN_CALL);
    ASSERT_TRUE(test::spinUntil([&] { return host.calls.size() > 1; }));
    // The id of a call made after configuration, used below to show that closing refuses answers
    // to it.
    const auto later = host.calls.back().first;
    EXPECT_NE(later, setConfig);

    // After close, close itself and every answer form give CLOSED while the handle stays usable
    // until tindaro_free; a close by the host does not call on_closed.
    EXPECT_EQ(tindaro_close(host.module), TINDARO_OK);
    EXPECT_EQ(tindaro_is_running(host.module), 0);
    EXPECT_EQ(tindaro_close(host.module), TINDARO_ERROR_CLOSED);
    EXPECT_EQ(tindaro_answer(host.module, later, "null"), TINDARO_ERROR_CLOSED);
    EXPECT_EQ(tindaro_answer_error(host.module, later, "E", "m"), TINDARO_ERROR_CLOSED);
    EXPECT_EQ(tindaro_answer_not_implemented(host.module, later), TINDARO_ERROR_CLOSED);
    EXPECT_EQ(host.closed, 0);
}

TEST_F(CApiTest, StartIsRefusedWithoutACallbackOrWhileAModuleRuns) {
    // Seeded with a non-null value so the test can see a refused start write null through the out
    // pointer.
    tindaro_module* module = reinterpret_cast<tindaro_module*>(0x1);
    auto o = options();
    EXPECT_EQ(tindaro_start(nullptr, &module), TINDARO_ERROR_NULL_ARGUMENT);
    EXPECT_EQ(tindaro_start(&o, nullptr), TINDARO_ERROR_NULL_ARGUMENT);
    o.on_call = nullptr;
    // A missing on_call is refused like a missing pointer.
    EXPECT_EQ(tindaro_start(&o, &module), TINDARO_ERROR_NULL_ARGUMENT);
    o = options();
    const std::string badLocale = "vi\xFF";
    o.locale_name = badLocale.c_str();
    // A locale whose bytes are not valid UTF-8 is refused as INVALID_TEXT.
    EXPECT_EQ(tindaro_start(&o, &module), TINDARO_ERROR_INVALID_TEXT);
    EXPECT_EQ(module, nullptr);

    startAndAwaitConfig();
    o = options();
    tindaro_module* second = nullptr;
    // Only one module at a time: the second start is refused and its out pointer left null.
    EXPECT_EQ(tindaro_start(&o, &second), TINDARO_ERROR_ALREADY_RUNNING);
    EXPECT_EQ(second, nullptr);
    // Null handles are tolerated: is_running gives 0 and free does nothing.
    EXPECT_EQ(tindaro_is_running(nullptr), 0);
    tindaro_free(nullptr);
    EXPECT_STREQ(tindaro_result_name(TINDARO_ERROR_UNKNOWN_CALL), "unknown call");
}

TEST_F(CApiTest, AModuleThatClosesItselfIsFreedInsideTheCloseCallback) {
    host.freeOnClose = true;
    const auto setConfig = startAndAwaitConfig();
    // An error with a null message is accepted and ends the module, which then calls on_closed;
    // recordClose frees the handle there.
    EXPECT_EQ(tindaro_answer_error(host.module, setConfig, "NO_USER", nullptr), TINDARO_OK);
    ASSERT_TRUE(test::spinUntil([&] { return host.closed == 1; }));
    EXPECT_EQ(host.module, nullptr);
    // The extra 50 ms shows on_closed is not called a second time after the handle was freed.
    test::spin(std::chrono::milliseconds(50));
    EXPECT_EQ(host.closed, 1);
}

TEST_F(CApiTest, TheApplicationCallsAcceptTheRunningApplication) {
    int argc = 1;
    char name[] = "tests";
    char* argv[] = {name, nullptr};
    // The test program already has an application, so create returns OK and uses that one.
    EXPECT_EQ(tindaro_app_create(&argc, argv), TINDARO_OK) << "one runs already: it is used";
    EXPECT_EQ(tindaro_app_create(nullptr, argv), TINDARO_ERROR_NULL_ARGUMENT);
}

}  // namespace
}  // namespace tindaro
