#pragma once

#include "core/async/start_detached.h"
#include "presentation/navigation/navigator.h"

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <any>
#include <memory>
#include <stdexcept>
#include <type_traits>

namespace tindaro {

/// Base of the screen controllers: the C++ half of a screen, holding its state and every
/// rule of it, while its QML file only draws the controller's properties and forwards taps.
/// A screen lives exactly as long as its route; it reaches the navigator and its route's
/// state holders through the route it was built for.
///
/// Subclasses name their base `tindaro::Screen`: Qt 6.4's QML type registrar finds a base
/// class only by its qualified name, and without it the views' types lose their QObject side.
class Screen : public QObject, public RouteController {
    Q_OBJECT
    QML_ANONYMOUS

public:
    Screen(Navigator& navigator, Route& route);

    /// Whether the route is still on the stack.
    bool mounted() const { return route_ && route_->isActive(); }
    /// Whether this is the page the rider is on: no other page lies above it (a dialog or a
    /// sheet may).
    bool isOnTop() const;

protected:
    Navigator& navigator() const;
    RouteScope& scope() const;
    const RouteSettings& settings() const;
    /// Takes this screen's route off the stack, wherever it is, with `result`.
    void close(std::any result = {});

    /// Opens the named route in this screen's flow: it shares this route's state holders.
    QCoro::Task<std::any> openInFlow(std::string name, std::any arguments = {});

    /// Gives a view property its new value and tells the view, when the value changed.
    template <typename Self, typename T>
    void assign(T& property, T value, void (Self::*changed)()) {
        if (!(property == value)) {
            property = std::move(value);
            emit(static_cast<Self*>(this)->*changed)();
        }
    }

    /// Runs `then` with the result of `task` once it ends, but only if this screen is still
    /// on the stack by then: the one guard for work that resumes after a request, a host
    /// call or another route. A failure of `task` or of `then` is logged, never thrown.
    template <typename T, typename Then>
    void whenDone(QCoro::Task<T> task, Then then) {
        startDetached(resumeOn(QPointer<Screen>(this), std::move(task), std::move(then)));
    }

private:
    template <typename T, typename Then>
    static QCoro::Task<> resumeOn(QPointer<Screen> screen, QCoro::Task<T> task, Then then) {
        if constexpr (std::is_void_v<T>) {
            co_await std::move(task);
            if (screen && screen->mounted()) {
                then();
            }
        } else {
            T result = co_await std::move(task);
            if (screen && screen->mounted()) {
                then(std::move(result));
            }
        }
    }

    QPointer<Navigator> navigator_;
    QPointer<Route> route_;
};

}  // namespace tindaro
