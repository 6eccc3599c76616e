#pragma once

#include "presentation/navigation/route_scope.h"
#include "presentation/navigation/route_settings.h"

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <any>
#include <functional>
#include <memory>

namespace tindaro {

class Navigator;

/// The part of a route's controller that lives with the route: started once the route is on
/// the stack, stopped when it leaves it. A controller asks for this in its constructor with
/// `Route::drive`.
class RouteController {
public:
    /// Called once, right after the route went on the stack.
    virtual void initState() {}
    /// Called once, when the route leaves the stack (its state holders are closed next).
    virtual void dispose() {}

protected:
    ~RouteController() = default;
};

/// One entry of the navigator's stack: a full page (a screen), a popup drawn over the pages
/// (a dialog, the loading overlay) or a bottom sheet (a popup that slides up from the
/// bottom edge). It owns the view's controller and the state
/// holders of its scope, and hands its result to whoever pushed it once it is removed.
class Route : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("created by the module")

public:
    enum class Kind { Page, Popup, BottomSheet };
    /// Creates the controller the view draws; runs once, when the route is pushed.
    using Builder = std::function<std::unique_ptr<QObject>(Navigator&, Route&)>;

    Route(RouteSettings settings, Kind kind, QUrl view, Builder builder);
    ~Route() override;

    const RouteSettings& settings() const { return settings_; }
    const std::string& name() const { return settings_.name; }
    Kind kind() const { return kind_; }
    /// A page hides what lies below it; a popup lets it show through.
    bool isOpaque() const { return kind_ == Kind::Page; }

    /// The QML file that draws the route; it receives the controller in `viewProperty()`.
    const QUrl& view() const { return view_; }
    /// The view of a screen or dialog, by its QML file name.
    static QUrl viewFile(const char* qmlFile);
    QString viewProperty() const;
    QObject* controller() const { return controller_; }
    /// Makes `controller` (the one this route's builder is making) start and stop with the
    /// route.
    void drive(RouteController& controller) { driven_ = &controller; }

    /// A unique key distinguishes two openings of the same screen; empty for none.
    const QString& key() const { return key_; }
    void setKey(QString key) { key_ = std::move(key); }

    /// Popups and bottom sheets only: whether a tap outside, and the system back gesture,
    /// close it.
    bool barrierDismissible() const { return barrierDismissible_; }
    void setBarrierDismissible(bool value) { barrierDismissible_ = value; }
    bool backDismissible() const { return backDismissible_; }
    void setBackDismissible(bool value) { backDismissible_ = value; }

    RouteScope& scope() { return *scope_; }
    /// The scope shared: what a route opened in this route's flow takes as its opener scope.
    const std::shared_ptr<RouteScope>& sharedScope() const { return scope_; }

    /// Whether the route is still on a navigator's stack.
    bool isActive() const { return active_; }
    bool isFinished() const { return finished_; }
    /// The value the route was popped with (empty when none).
    const std::any& result() const { return result_; }

    /// A tap on the popup's barrier: closes it when it is barrier-dismissible.
    Q_INVOKABLE void onBarrierTap();

signals:
    /// The route left the stack; `result()` holds its value. Delivered from the event loop,
    /// never from inside the navigator's change.
    void completed();

private:
    friend class Navigator;
    /// Builds the controller; `dismiss` takes the route off its navigator's stack.
    void install(Navigator& navigator, std::function<void()> dismiss);
    /// The controller starts, once the navigator has shown the route.
    void start();
    void dispose(std::any result);

    RouteSettings settings_;
    Kind kind_;
    QUrl view_;
    Builder builder_;
    QString key_;
    bool barrierDismissible_ = false;
    bool backDismissible_ = true;
    std::shared_ptr<RouteScope> scope_;
    QPointer<QObject> controller_;
    RouteController* driven_ = nullptr;
    std::function<void()> dismiss_;
    bool active_ = false;
    bool finished_ = false;
    std::any result_;
};

using RoutePtr = std::shared_ptr<Route>;

}  // namespace tindaro
