#include "config/translation_loader.h"
#include "core/async/start_detached.h"
#include "core/bloc/cubit.h"
#include "core/error/http_client_error.h"
#include "presentation/app/app.h"
#include "presentation/navigation/navigator.h"
#include "presentation/widget/bloc_listener_widget.h"
#include "presentation/widget/dialog_utils.h"
#include "presentation/widget/loading_dialog.h"
#include "presentation/widget/toast_overlay.h"
#include "presentation/widget/toast_utils.h"
#include "support/async.h"
#include "support/window_support.h"

#include <gtest/gtest.h>
#include <QQmlComponent>
#include <QTemporaryDir>

namespace tindaro {
namespace {

using test::findItem;
using test::isShown;
using test::processEvents;
using test::tap;

/// The window on an empty white page, with the English texts: the kit's components and
/// dialogs are drawn and tapped for real.
class UiKitTest : public ::testing::Test {
protected:
    void SetUp() override {
        TranslationLoader::instance().use({QLocale(QStringLiteral("en"))});
        ASSERT_TRUE(folder.isValid());
        QFile page(folder.filePath(QStringLiteral("BlankPage.qml")));
        ASSERT_TRUE(page.open(QIODevice::WriteOnly));
        page.write("import QtQuick\nRectangle { color: \"white\" }\n");
        page.close();
        const auto view = QUrl::fromLocalFile(page.fileName());
        app = std::make_unique<App>([] { FAIL() << "the module closed"; },
                                    [view](const RouteSettings& settings) {
                                        return std::make_shared<Route>(settings, Route::Kind::Page,
                                                                       view, Route::Builder{});
                                    });
        app->start();
        processEvents();
    }

    void TearDown() override {
        LoadingDialog::hide();
        app.reset();
        processEvents();
    }

    /// A component of the kit, built from QML text in the window.
    QQuickItem* create(const QByteArray& qml) {
        QQmlComponent component(&app->engine());
        component.setData("import QtQuick\nimport \"qrc:/qt/qml/Tindaro\"\n" + qml, QUrl());
        auto* item = qobject_cast<QQuickItem*>(component.create());
        EXPECT_NE(item, nullptr) << component.errorString().toStdString();
        if (item != nullptr) {
            item->setParentItem(app->window()->contentItem());
            item->setParent(app->window()->contentItem());
            item->setZ(100);
        }
        processEvents();
        return item;
    }

    QQuickItem* item(const char* name) const {
        return findItem(app->window()->contentItem(), QString::fromLatin1(name));
    }

    Route* top() { return app->navigator().top(); }

    QTemporaryDir folder;
    std::unique_ptr<App> app;
};

TEST_F(UiKitTest, DisabledPrimaryButtonIsGreyAndIgnoresTaps) {
    auto* button = create(
        "PrimaryButton { x: 20; y: 20; width: 200; title: 'Go'; color: 'red'; enabled: false;"
        " property int taps: 0; onTapped: taps++ }");
    ASSERT_NE(button, nullptr);
    auto* background = findItem(button, QStringLiteral("buttonBackground"));
    EXPECT_EQ(background->property("color").value<QColor>(), QColor(0xC1, 0xC7, 0xCD));
    EXPECT_EQ(button->height(), 48);
    tap(button);
    EXPECT_EQ(button->property("taps").toInt(), 0);

    button->setEnabled(true);
    test::settle(app->window());
    EXPECT_EQ(background->property("color").value<QColor>(), QColor(Qt::red));
    tap(button);
    EXPECT_EQ(button->property("taps").toInt(), 1);
}

TEST_F(UiKitTest, DialogWithoutSecondaryButtonHasOneFullWidthButtonThatClosesItFirst) {
    bool dialogGoneWhenCalled = false;
    int calls = 0;
    startDetached(DialogUtils::showPrimaryDialog(
        QStringLiteral("Message"), app->navigator(),
        [&] {
            ++calls;
            dialogGoneWhenCalled = app->navigator().top()->kind() == Route::Kind::Page;
        },
        QStringLiteral("OK"), {.title = QStringLiteral("Title")}));
    test::settle(app->window());
    auto* positive = item("dialogPositiveButton");
    auto* negative = item("dialogNegativeButton");
    ASSERT_NE(positive, nullptr);
    EXPECT_FALSE(isShown(negative));
    EXPECT_EQ(item("dialogTitle")->property("text").toString(), QStringLiteral("Title"));
    EXPECT_EQ(item("dialogMessage")->property("text").toString(), QStringLiteral("Message"));
    EXPECT_EQ(positive->width(), positive->parentItem()->width());

    tap(positive);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(dialogGoneWhenCalled);
    EXPECT_EQ(top()->kind(), Route::Kind::Page);
}

TEST_F(UiKitTest, SecondaryButtonSharesTheRowAndRunsItsOwnAction) {
    int positive = 0;
    int negative = 0;
    startDetached(DialogUtils::showPrimaryDialog(
        QStringLiteral("Keep it?"), app->navigator(), [&] { ++positive; }, QStringLiteral("Yes"),
        {.negativeTitle = QStringLiteral("No"), .onNegativeTap = [&] { ++negative; }}));
    test::settle(app->window());
    auto* yes = item("dialogPositiveButton");
    auto* no = item("dialogNegativeButton");
    ASSERT_TRUE(isShown(no));
    EXPECT_DOUBLE_EQ(yes->width(), no->width());
    EXPECT_LT(no->mapToScene({0, 0}).x(), yes->mapToScene({0, 0}).x());
    tap(no);
    EXPECT_EQ(negative, 1);
    EXPECT_EQ(positive, 0);
    EXPECT_EQ(top()->kind(), Route::Kind::Page);
}

TEST_F(UiKitTest, WhatATapOutsideAndTheBackGestureDoToEachDialog) {
    struct Row {
        const char* name;
        std::function<void(Navigator&)> show;
        bool closedByTapOutside;
        bool closedByBack;
    };
    const std::vector<Row> rows = {
        {"dismissible message",
         [](Navigator& nav) {
             startDetached(DialogUtils::showPrimaryDialog(QStringLiteral("m"), nav, {},
                                                          QStringLiteral("OK")));
         },
         true, true},
        {"on-going order",
         [](Navigator& nav) { startDetached(DialogUtils::showOnGoingOrderDialog(nav, {})); }, false,
         false},
        {"service not offered",
         [](Navigator& nav) { startDetached(DialogUtils::showServiceNotSupportDialog(nav, {})); },
         false, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        row.show(app->navigator());
        test::settle(app->window());
        const auto* dialog = top();
        ASSERT_EQ(dialog->kind(), Route::Kind::Popup);
        test::tapAt(app->window(), {5, 5});  // the dimmed page, outside the card
        EXPECT_EQ(top() != dialog, row.closedByTapOutside);
        if (top() == dialog) {
            app->back();
            EXPECT_EQ(top() != dialog, row.closedByBack);
        }
        while (top()->kind() == Route::Kind::Popup) {
            app->navigator().removeRoute(top());
        }
    }
}

TEST_F(UiKitTest, OnGoingOrderDialogShowsItsTranslatedTexts) {
    startDetached(DialogUtils::showOnGoingOrderDialog(app->navigator(), {}));
    test::settle(app->window());
    EXPECT_EQ(item("dialogTitle")->property("text").toString(),
              qtTrId("cannot_book_order_this_time"));
    EXPECT_EQ(item("dialogMessage")->property("text").toString(),
              qtTrId("please_complete_current_order"));
    EXPECT_NE(qtTrId("got_it"), QStringLiteral("got_it"));
}

TEST_F(UiKitTest, OneLoadingIndicatorPerProcess) {
    auto& navigator = app->navigator();
    LoadingDialog::show(navigator);
    LoadingDialog::show(navigator);
    test::settle(app->window());
    EXPECT_EQ(navigator.routes().size(), 2U);
    EXPECT_TRUE(isShown(item("loadingIndicator")));
    app->back();  // the back gesture does not close it
    EXPECT_TRUE(LoadingDialog::isShowing());

    // A dialog opened above the indicator stays when the indicator goes.
    startDetached(
        DialogUtils::showPrimaryDialog(QStringLiteral("m"), navigator, {}, QStringLiteral("OK")));
    LoadingDialog::hide();
    test::settle(app->window());
    EXPECT_FALSE(LoadingDialog::isShowing());
    ASSERT_EQ(navigator.routes().size(), 2U);
    EXPECT_EQ(navigator.top()->name(), "dialog");
    EXPECT_FALSE(isShown(item("loadingIndicator")));

    LoadingDialog::hide();  // nothing up: nothing happens
    EXPECT_EQ(navigator.routes().size(), 2U);
}

TEST_F(UiKitTest, ToastsComeOneAfterAnotherAndMoveUpForTheKeyboard) {
    ToastOverlay overlay(nullptr, 60, 10);
    overlay.show({QStringLiteral("first"), Qt::red});
    overlay.show({QStringLiteral("second"), Qt::green, ToastOverlay::Gravity::Top});
    EXPECT_TRUE(overlay.showing());
    EXPECT_EQ(overlay.text(), QStringLiteral("first"));
    EXPECT_EQ(overlay.pending(), 2U);
    EXPECT_EQ(overlay.position(), ToastOverlay::Gravity::Bottom);
    overlay.setKeyboardVisible(true);
    EXPECT_EQ(overlay.position(), ToastOverlay::Gravity::Center);

    ASSERT_TRUE(test::spinUntil([&] { return overlay.text() == QStringLiteral("second"); }));
    EXPECT_EQ(overlay.position(), ToastOverlay::Gravity::Top);  // only the bottom ones move
    ASSERT_TRUE(test::spinUntil([&] { return overlay.pending() == 0; }));
    EXPECT_FALSE(overlay.showing());
}

TEST_F(UiKitTest, ErrorToastShowsTheServersDescription) {
    HttpResponse response;
    response.statusCode = 400;
    response.json = nlohmann::json{{"description", "Mã khuyến mãi đã hết hạn"}};
    const HttpClientError error(HttpClientError::Kind::BadResponse, "400", response);
    ToastUtil::showErrorToast(app->navigator(), &error);
    test::settle(app->window());
    auto* toast = item("toast");
    ASSERT_TRUE(test::spinUntil([&] { return isShown(toast); }));
    EXPECT_EQ(item("toastText")->property("text").toString(),
              QStringLiteral("Mã khuyến mãi đã hết hạn"));
    EXPECT_EQ(toast->property("color").value<QColor>(), ToastUtil::kErrorBackground);
}

TEST_F(UiKitTest, ClearButtonShowsOnlyWhileFocusedWithText) {
    auto* field = create(
        "PrimaryTextField { x: 20; y: 100; width: 300; label: 'Name'; maxLength: 5;"
        " property var reported: []; onChanged: (text) => reported.push(text) }");
    ASSERT_NE(field, nullptr);
    auto* input = findItem(field, QStringLiteral("fieldInput"));
    auto* clear = findItem(field, QStringLiteral("fieldClearButton"));
    input->setProperty("text", QStringLiteral("Hello world"));
    test::settle(app->window());
    EXPECT_EQ(input->property("text").toString(), QStringLiteral("Hello"));  // maxLength
    EXPECT_FALSE(isShown(clear));                                            // not focused

    input->forceActiveFocus();
    test::settle(app->window());
    EXPECT_TRUE(isShown(clear));
    tap(clear);
    EXPECT_EQ(input->property("text").toString(), QString());
    EXPECT_EQ(field->property("reported").toStringList(), QStringList{QString()});
    EXPECT_FALSE(isShown(clear));  // focused but empty
}

TEST_F(UiKitTest, FormFieldReportsItsTextEachTimeItLosesFocus) {
    auto* field = create(
        "TextFieldDefaultWidget { x: 20; y: 200; width: 300; label: 'Address';"
        " initialText: '86 Lê Thánh Tôn'; property var lost: [];"
        " onFocusLost: (text) => lost.push(text) }");
    ASSERT_NE(field, nullptr);
    auto* input = findItem(field, QStringLiteral("fieldInput"));
    EXPECT_FALSE(isShown(findItem(field, QStringLiteral("fieldHint"))));
    input->forceActiveFocus();
    test::settle(app->window());
    EXPECT_EQ(field->property("border").value<QObject*>()->property("color").value<QColor>(),
              QColor(0xFE, 0x5F, 0x00));
    input->setProperty("text", QStringLiteral("Lầu 3, 86 Lê Thánh Tôn"));
    app->navigator().closeKeyboard();
    test::settle(app->window());
    input->forceActiveFocus();
    app->navigator().closeKeyboard();
    test::settle(app->window());
    EXPECT_EQ(field->property("lost").toStringList(),
              (QStringList{QStringLiteral("Lầu 3, 86 Lê Thánh Tôn"),
                           QStringLiteral("Lầu 3, 86 Lê Thánh Tôn")}));
    EXPECT_EQ(field->property("border").value<QObject*>()->property("color").value<QColor>(),
              QColor(0xC1, 0xC7, 0xCD));
}

/// A holder that publishes what a test tells it to.
class ScriptedCubit : public Cubit<UIInitialState, UILoadingState, UIErrorState> {
public:
    using Cubit::publish;
};

TEST_F(UiKitTest, StateHolderErrorsAndLoadingLookTheSameEverywhere) {
    auto cubit = std::make_shared<ScriptedCubit>();
    std::vector<ScriptedCubit::State> seen;
    BlocListenerWidget listener(app->navigator(), cubit,
                                [&](const ScriptedCubit::State& state) { seen.push_back(state); });
    cubit->publish(UILoadingState{true});
    test::settle(app->window());
    EXPECT_TRUE(LoadingDialog::isShowing());
    cubit->publish(UILoadingState{false});
    EXPECT_FALSE(LoadingDialog::isShowing());
    cubit->publish(UIErrorState{
        std::make_shared<HttpClientError>(HttpClientError::Kind::ReceiveTimeout, "time-out")});
    EXPECT_EQ(app->toasts().text(), qtTrId("something_went_wrong"));
    EXPECT_EQ(seen.size(), 3U);
}

}  // namespace
}  // namespace tindaro
