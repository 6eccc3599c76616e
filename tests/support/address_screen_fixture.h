#pragma once

// The address screens as a rider meets them: opened over the home screen on an offscreen
// window, typed into with key events, their suggestion rows found as drawn and tapped.

#include "core/async/start_detached.h"
#include "presentation/app/app_routes.h"
#include "presentation/blocs/add_location/add_location_cubit.h"
#include "presentation/navigation/arguments/booking_params.h"
#include "presentation/view/screen_add_location/add_location_screen.h"
#include "presentation/view/screen_pick_address/map_address_screen.h"
#include "support/async.h"
#include "support/window_support.h"

#include <gtest/gtest.h>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>
#include <algorithm>
#include <functional>

namespace tindaro::test {

using namespace std::chrono_literals;

// The test settings use the staging environment: both places sources live under "/places".
constexpr const char* kAutocomplete = "/places/v2/autocomplete";
constexpr const char* kDetail = "/places/v2/detail";

inline std::optional<std::string> queryValue(const devserver::ReceivedRequest& request,
                                             const std::string& key) {
    for (const auto& [name, value] : request.query) {
        if (name == key) {
            return value;
        }
    }
    return std::nullopt;
}

inline RouteStop stopNamed(const std::string& name, double lat, double lng) {
    return RouteStop(name + ", Quận 1, Hồ Chí Minh", lat, lng, name);
}

class AddressScreenTest : public test::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        // The confirm step opens a map: no loading dialog over it in these tests.
        savedMapTimings = MapAddressScreen::timings();
        MapAddressScreen::timings().startLoading = 0ms;
    }

    void TearDown() override {
        MapAddressScreen::timings() = savedMapTimings;
        // The state holder holds the HTTP client: kept, its open connections would hold
        // the stand-in's stop until they time out.
        cubit.reset();
        route.reset();
        opened = QCoro::Task<std::any>();
        AppTest::TearDown();
    }

    /// Opens `name` over the home screen and waits until its list is drawn.
    template <typename ScreenT>
    ScreenT& open(const std::string& name, std::any arguments) {
        opened = app->navigator().pushNamed(name, std::move(arguments));
        EXPECT_TRUE(test::spinUntil([&] {
            return app->navigator().top() &&
                   qobject_cast<ScreenT*>(app->navigator().top()->controller()) != nullptr;
        }));
        route = app->navigator().routes().back();
        controller = route->controller();
        cubit = route->scope().get<AddLocationCubit>();
        waitForItem(QStringLiteral("suggestionList"));
        return *qobject_cast<ScreenT*>(controller.data());
    }

    AddLocationScreen& openAddLocation(AddLocationArguments arguments) {
        return open<AddLocationScreen>(AppRoutes::kAddLocation, std::move(arguments));
    }

    /// Waits until every operation of the screen's state holder has ended.
    void waitForIdle() {
        ASSERT_TRUE(test::spinUntil([&] { return cubit->runningOperations() == 0; }));
    }

    /// A row of the suggestion list (or a part of one) as drawn now; fails the test if it
    /// never shows. The list keeps delegates it set aside for reuse: the one meant is the
    /// delegate of the model's row of that name.
    QQuickItem* row(const QString& name) {
        QQuickItem* found = nullptr;
        test::spinUntil([&] {
            test::settle(app->window());
            found = drawnRow(name);
            return found != nullptr;
        });
        EXPECT_NE(found, nullptr) << name.toStdString();
        reveal(found);
        return found;
    }

    QQuickItem* drawnRow(const QString& name) {
        auto* model = controller
                          ? controller->property("suggestionModel").value<SuggestionListModel*>()
                          : nullptr;
        auto* list = item(QStringLiteral("suggestionList"));
        if (model == nullptr || list == nullptr) {
            return nullptr;
        }
        int modelRow = -1;
        const auto& rows = model->rows();
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (SuggestionListModel::rowName(rows[i]) == name) {
                modelRow = static_cast<int>(i);
            }
        }
        std::vector<QQuickItem*> candidates;
        std::function<void(QQuickItem*)> collect = [&](QQuickItem* at) {
            if (at->objectName() == name && test::isShown(at)) {
                candidates.push_back(at);
            }
            for (auto* child : at->childItems()) {
                collect(child);
            }
        };
        collect(list);
        for (auto* candidate : candidates) {
            const auto index = candidate->property("index");
            // A part of a row (no index of its own) is taken as it is.
            if (modelRow >= 0 ? index.isValid() && index.toInt() == modelRow : !index.isValid()) {
                return candidate;
            }
        }
        return nullptr;
    }

    /// Scrolls the suggestion list, as a finger would, until `shown` is inside its view.
    void reveal(QQuickItem* shown) {
        auto* list = item(QStringLiteral("suggestionList"));
        if (shown == nullptr || list == nullptr) {
            return;
        }
        const auto* content = list->property("contentItem").value<QQuickItem*>();
        const QRectF box = shown->mapRectToItem(content, shown->boundingRect());
        const double top = list->property("contentY").toDouble();
        if (box.top() >= top && box.bottom() <= top + list->height()) {
            return;
        }
        const double highest = list->property("contentHeight").toDouble() - list->height();
        list->setProperty("contentY", std::clamp(box.top() - 8, 0.0, std::max(highest, 0.0)));
        test::settle(app->window());
    }

    /// A stop row's part: "stopField", "stopRightButton", "stopClearButton".
    QQuickItem* stopPart(int index, const char* part) {
        auto* stopRow = waitForItem(QStringLiteral("stopRow_%1").arg(index));
        return test::findItem(stopRow, QString::fromLatin1(part));
    }

    /// Types `text` into the focused field, a key event per character, as a keyboard does.
    void typeText(const QString& text) {
        for (const QChar c : text) {
            sendKey(0, Qt::NoModifier, QString(c));
        }
        test::processEvents();
    }

    /// Pastes `text` into the focused field from the clipboard, as a long press does.
    void paste(const QString& text) {
        QGuiApplication::clipboard()->setText(text);
        sendKey(Qt::Key_V, Qt::ControlModifier, {});
        test::processEvents();
    }

    void sendKey(int key, Qt::KeyboardModifiers modifiers, const QString& text) {
        QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
        QGuiApplication::sendEvent(app->window(), &press);
        QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
        QGuiApplication::sendEvent(app->window(), &release);
    }

    /// The texts of the autocomplete requests the platform received, in order.
    std::vector<std::string> queriedTexts() const {
        std::vector<std::string> texts;
        for (const auto& request : received(kAutocomplete)) {
            texts.push_back(queryValue(request, "text").value_or("<none>"));
        }
        return texts;
    }

    /// The stops of the confirm-destination screens asked for.
    std::vector<std::vector<RouteStop>> confirmedRoutes() const {
        std::vector<std::vector<RouteStop>> routes;
        for (const auto& settings : requestsFor(AppRoutes::kConfirmDestination)) {
            routes.push_back(std::any_cast<BookingParams>(settings.arguments)
                                 .routeStops.value_or(std::vector<RouteStop>{}));
        }
        return routes;
    }

    MapAddressScreen::Timings savedMapTimings;
    QCoro::Task<std::any> opened = QCoro::Task<std::any>();
    RoutePtr route;
    QPointer<QObject> controller;
    std::shared_ptr<AddLocationCubit> cubit;
};

}  // namespace tindaro::test
