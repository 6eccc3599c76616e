#pragma once

#include "presentation/app/app_routes.h"
#include "presentation/navigation/navigator.h"

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <functional>
#include <memory>
#include <unordered_map>

namespace tindaro {

class ToastOverlay;

/// The root of the user interface: one window with the module's theme, fonts and texts, a
/// navigator over the route table, and the views of the routes on its stack, the toast
/// layer above them. The navigator decides; this class only keeps the window in step.
class App : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(AppShell)
    QML_UNCREATABLE("created by the module")

public:
    /// `closeModule` hands control back to the host (the back gesture on the first screen).
    explicit App(std::function<void()> closeModule,
                 Navigator::RouteGenerator generate = &AppRoutes::onGenerateRoutes,
                 QObject* parent = nullptr);
    ~App() override;

    /// Creates the window, shows it and opens `initialRoute`.
    void start(const RouteSettings& initialRoute = {AppRoutes::kHome});
    /// Draws in `hostItem`, an item of the host's own window, filling it, and opens
    /// `initialRoute`. The host's window and item stay the host's.
    void startIn(QQuickItem* hostItem, const RouteSettings& initialRoute = {AppRoutes::kHome});

    QQuickWindow* window() const { return window_; }
    Navigator& navigator() { return navigator_; }
    QQmlEngine& engine() { return engine_; }
    ToastOverlay& toasts();
    /// The view of a route on the stack, or null.
    QQuickItem* viewOf(const Route* route) const;

    /// The system back gesture: closes the top route, or the module on the first screen.
    Q_INVOKABLE void back();

    /// Makes the module's C++ types known to QML; once per process.
    static void registerQmlTypes();

signals:
    /// The window drew its first frame.
    void firstFrameSwapped();

private:
    void onRouteAdded(Route* route);
    void onRouteRemoved(Route* route);
    void updateVisibility();
    void dismissKeyboard();
    /// Builds `url` with the shell and the toast layer; throws when it cannot be built.
    QObject* createRoot(const QString& url);
    /// Finds the route layer under `root`, which draws in `window`, and opens the first route.
    void attach(QObject* root, QQuickWindow* window, const RouteSettings& initialRoute);
    /// Keeps `item` the size of `area`.
    static void fill(QQuickItem* item, QQuickItem* area);

    std::function<void()> closeModule_;
    QQmlEngine engine_;
    Navigator navigator_;
    QPointer<QQuickWindow> window_;
    /// The module's window when it opened one; null when it draws in the host's.
    QPointer<QQuickWindow> ownWindow_;
    QPointer<QQuickItem> root_;
    QPointer<QQuickItem> routeLayer_;
    std::unordered_map<const Route*, QPointer<QQuickItem>> views_;
    std::unordered_map<QString, std::unique_ptr<QQmlComponent>> components_;
};

}  // namespace tindaro
