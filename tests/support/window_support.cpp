#include "support/window_support.h"

#include "config/translation_loader.h"
#include "support/async.h"

#include <gtest/gtest.h>
#include <QTest>

namespace tindaro::test {

namespace {

void collect(QQuickItem* root, const QString& objectName, std::vector<QQuickItem*>& found) {
    if (root == nullptr) {
        return;
    }
    if (root->objectName() == objectName) {
        found.push_back(root);
    }
    for (auto* child : root->childItems()) {
        collect(child, objectName, found);
    }
}

}  // namespace

QQuickItem* findItem(QQuickItem* root, const QString& objectName) {
    // Lists keep spare delegates hidden, and pages below the top one stay built: a shown
    // item is the one meant when there is one.
    std::vector<QQuickItem*> found;
    collect(root, objectName, found);
    for (auto* item : found) {
        if (isShown(item)) {
            return item;
        }
    }
    return found.empty() ? nullptr : found.front();
}

bool isShown(const QQuickItem* item) {
    for (auto* current = item; current != nullptr; current = current->parentItem()) {
        if (!current->isVisible() || current->opacity() <= 0) {
            return false;
        }
    }
    return item != nullptr;
}

void tapAt(QQuickWindow* window, QPointF point) {
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, point.toPoint());
    processEvents();
}

void settle(QQuickWindow* window) {
    processEvents();
    // Drawing a frame runs the layouts (rows, columns, lists) that place the items.
    window->grabWindow();
}

void tap(QQuickItem* item) {
    ASSERT_NE(item, nullptr);
    settle(item->window());
    ASSERT_TRUE(isShown(item)) << item->objectName().toStdString() << " is not shown";
    tapAt(item->window(), item->mapToScene(QPointF(item->width() / 2, item->height() / 2)));
}

void AppTest::TearDown() {
    app.reset();
    processEvents();
    ModuleTest::TearDown();
}

void AppTest::startApp(const char* language) {
    TranslationLoader::instance().use({QLocale(QString::fromLatin1(language))});
    // Closing goes back to the host the test has installed then.
    app = std::make_unique<App>([this] { host->closeModule(); },
                                [this](const RouteSettings& settings) {
                                    requested.push_back(settings);
                                    return AppRoutes::onGenerateRoutes(settings);
                                });
    app->start();
    processEvents();
}

QQuickItem* AppTest::item(const QString& objectName) const {
    return findItem(app->window()->contentItem(), objectName);
}

QQuickItem* AppTest::waitForItem(const QString& objectName) {
    QQuickItem* found = nullptr;
    spinUntil([&] {
        found = item(objectName);
        return found != nullptr && isShown(found);
    });
    EXPECT_TRUE(found != nullptr && isShown(found))
        << objectName.toStdString() << " never showed up";
    return found;
}

std::vector<RouteSettings> AppTest::requestsFor(const std::string& name) const {
    std::vector<RouteSettings> found;
    for (const auto& settings : requested) {
        if (settings.name == name) {
            found.push_back(settings);
        }
    }
    return found;
}

}  // namespace tindaro::test
