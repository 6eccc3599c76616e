#pragma once

// What the tests of the public APIs share: a stand-in platform over loopback, the device store
// on a private file, and a host that answers the configuration; the module's window found and
// driven as a user would.

#include "config/env/deployment_settings.h"
#include "data/datasources/local/app_database.h"
#include "dev_server.h"
#include "injector/injector.h"
#include "platform_channel/platform_binding.h"
#include "support/async.h"
#include "support/box_store_support.h"
#include "support/platform_fixture.h"
#include "support/settings_variable.h"
#include "support/window_support.h"

#include <tindaro/tindaro.h>
#include <tindaro/tindaro_c.h>

#include <gtest/gtest.h>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QQuickWindow>
#include <QThread>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace tindaro::test {

inline const nlohmann::json kConfig = {{"env", "stg"},
                                       {"token", "dev-access-token-1"},
                                       {"refresh_token", "dev-refresh-token-1"},
                                       {"user_id", "0901234567"},
                                       {"user_name", "Nguyễn Văn An"},
                                       {"language", "vi"}};

class EmbeddingTest : public ::testing::Test {
protected:
    void SetUp() override {
        injector().reset();
        server = std::make_unique<devserver::DevServer>(devserver::DevServer::Options{});
        server->start();
        settingsJson = settingsFor(server->baseUrl()).dump();
        AppDatabase::setDatabasePath(storeFolder.file());
    }
    void TearDown() override {
        module.reset();
        spin(std::chrono::milliseconds(20));
        EXPECT_FALSE(PlatformBinding::isInstalled()) << "a closed module left its binding";
        EXPECT_EQ(injector().size(), 0U) << "a closed module left its services";
        PlatformBinding::uninstall();
        injector().reset();
        AppDatabase::setDatabasePath({});
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        server->stop();
    }

    /// Options whose host records every call and answers "setConfig" from `config` (null:
    /// leaves it unanswered) and everything else with "not implemented", on the stand-in.
    embed::ModuleOptions hostOptions(nlohmann::json config = kConfig) {
        embed::ModuleOptions options;
        options.onCall = [this, config](const embed::HostCall& call) {
            calls.push_back(call);
            callThreads.push_back(QThread::currentThread());
            if (call.method == "setConfig" && !config.is_null()) {
                answers.push_back(module->answer(call.id, config.dump()));
            } else if (call.method != "setConfig") {
                answers.push_back(module->notImplemented(call.id));
            }
        };
        options.onClosed = [this] { ++closedCount; };
        options.device.localeName = "vi_VN";
        options.settingsJson = settingsJson;
        return options;
    }

    void startModule(nlohmann::json config = kConfig, QQuickItem* parentItem = nullptr) {
        auto options = hostOptions(std::move(config));
        options.parentItem = parentItem;
        module = embed::Module::start(std::move(options));
    }

    std::vector<std::string> methods() const {
        std::vector<std::string> names;
        for (const auto& call : calls) {
            names.push_back(call.method);
        }
        return names;
    }
    bool called(const std::string& method) const {
        const auto names = methods();
        return std::find(names.begin(), names.end(), method) != names.end();
    }

    std::unique_ptr<devserver::DevServer> server;
    /// Deployment settings with every endpoint on the stand-in.
    std::string settingsJson;
    StoreFolder storeFolder;
    std::unique_ptr<embed::Module> module;
    std::vector<embed::HostCall> calls;
    std::vector<QThread*> callThreads;
    std::vector<embed::AnswerResult> answers;
    int closedCount = 0;
};

/// The module's own window, which the C API does not hand out: the one top-level Qt Quick window.
inline QQuickWindow* moduleWindow() {
    for (auto* window : QGuiApplication::topLevelWindows()) {
        if (auto* quick = qobject_cast<QQuickWindow*>(window); quick && quick->isVisible()) {
            return quick;
        }
    }
    return nullptr;
}

/// The item of that name shown in the module's window once it is; null if it never is.
inline QQuickItem* waitForShown(const QString& name) {
    QQuickItem* found = nullptr;
    spinUntil([&] {
        auto* window = moduleWindow();
        found = window != nullptr ? findItem(window->contentItem(), name) : nullptr;
        return found != nullptr && isShown(found);
    });
    return found != nullptr && isShown(found) ? found : nullptr;
}

/// Types `text` into the focused field of `window`, a key per character, as a keyboard does.
inline void typeInto(QQuickWindow* window, const QString& text) {
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QGuiApplication::sendEvent(window, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QGuiApplication::sendEvent(window, &release);
    }
    processEvents();
}

/// The texts shown under `root`, in the order of its items.
inline QStringList shownTexts(QQuickItem* root) {
    QStringList texts;
    if (root == nullptr || !root->isVisible()) {
        return texts;
    }
    if (const auto text = root->property("text").toString(); !text.isEmpty()) {
        texts << text;
    }
    for (auto* child : root->childItems()) {
        texts << shownTexts(child);
    }
    return texts;
}

}  // namespace tindaro::test
