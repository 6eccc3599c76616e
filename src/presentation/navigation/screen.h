#pragma once

#include "presentation/navigation/navigator.h"

#include <QObject>
#include <QPointer>
#include <any>
#include <memory>
#include <stdexcept>

namespace tindaro {

/// Base of the screen controllers: the C++ half of a screen, holding its state and every
/// rule of it, while its QML file only draws the controller's properties and forwards taps.
/// A screen lives exactly as long as its route; it reaches the navigator and its route's
/// state holders through the route it was built for.
class Screen : public QObject {
    Q_OBJECT

public:
    Screen(Navigator& navigator, Route& route);

    /// Called once, right after the route went on the stack.
    virtual void initState() {}
    /// Called once, when the route leaves the stack (its state holders are closed next).
    virtual void dispose() {}

    /// Whether the route is still on the stack; work that resumes after a request checks it.
    bool mounted() const { return route_ && route_->isActive(); }

protected:
    Navigator& navigator() const;
    RouteScope& scope() const;
    const RouteSettings& settings() const;
    /// Takes this screen's route off the stack, wherever it is, with `result`.
    void close(std::any result = {});

private:
    QPointer<Navigator> navigator_;
    QPointer<Route> route_;
};

}  // namespace tindaro
