#pragma once

#include "presentation/app/app.h"
#include "presentation/navigation/route_settings.h"
#include "support/module_fixture.h"

#include <QQuickItem>
#include <QString>
#include <memory>
#include <vector>

namespace tindaro::test {

/// The first shown item named `objectName` under `root` (depth first), else the first hidden
/// one, or null.
QQuickItem* findItem(QQuickItem* root, const QString& objectName);
/// Whether the item is drawn: it and all its parents are visible and it is not see-through.
bool isShown(const QQuickItem* item);
/// Lets pending events run and lays the window out, as drawing a frame does.
void settle(QQuickWindow* window);
/// A mouse click in the middle of the item, as a finger tap arrives on a phone.
void tap(QQuickItem* item);
/// A click at a point of the window.
void tapAt(QQuickWindow* window, QPointF point);

/// The module as the user meets it: `ModuleTest`'s platform, registry and host, the texts of
/// `language`, and the app's window started on the home screen offscreen. Every route name
/// the navigator is asked for is recorded, whether the table knows it or not.
class AppTest : public ModuleTest {
protected:
    void TearDown() override;

    /// Starts the window; tests change the host or the platform before calling it.
    void startApp(const char* language = "vi");

    QQuickItem* item(const QString& objectName) const;
    /// Waits until an item of that name is shown; fails the test if it never is.
    QQuickItem* waitForItem(const QString& objectName);
    /// The recorded requests for `name`.
    std::vector<RouteSettings> requestsFor(const std::string& name) const;

    std::unique_ptr<App> app;
    std::vector<RouteSettings> requested;
};

}  // namespace tindaro::test
