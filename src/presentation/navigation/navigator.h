#pragma once

#include "presentation/navigation/route.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tindaro {

/// The stack of routes of the module's window. Screens open each other by name through the
/// route generator, and every push returns a task that completes with the value the route
/// is popped with. Views follow the stack through `routeAdded` / `routeRemoved`; everything
/// about which route is where is decided here.
class Navigator : public QObject {
    Q_OBJECT

public:
    /// Builds the route for a name and argument, or nothing for a name it does not know.
    using RouteGenerator = std::function<RoutePtr(const RouteSettings&)>;

    explicit Navigator(RouteGenerator generate, QObject* parent = nullptr);
    ~Navigator() override;

    /// Opens the named route on top. A name the generator does not know opens nothing: it is
    /// logged and the task completes at once without a value.
    QCoro::Task<std::any> pushNamed(std::string name, std::any arguments = {});
    /// The same with the whole settings: a route opened in its opener's flow carries the
    /// opener's scope.
    QCoro::Task<std::any> pushNamed(RouteSettings settings);
    /// Opens a route built by the caller (dialogs, overlays).
    QCoro::Task<std::any> push(RoutePtr route);
    /// Opens the named route in place of the top one, which completes with `result`.
    QCoro::Task<std::any> pushReplacementNamed(std::string name, std::any arguments = {},
                                               std::any result = {});
    /// Opens the named route above the first one, removing everything in between.
    QCoro::Task<std::any> pushNamedAndRemoveUntilFirst(std::string name, std::any arguments = {});

    /// Removes the top route, which completes with `result`. Does nothing on the last one.
    void pop(std::any result = {});
    /// The system back gesture: closes the top route when it allows it. Returns false when
    /// there is nothing left to close (the module itself should go).
    bool maybePop();
    /// Removes `route` wherever it is in the stack.
    void removeRoute(const Route* route, std::any result = {});

    /// Takes the keyboard focus away from whatever holds it.
    void closeKeyboard();

    const std::vector<RoutePtr>& routes() const { return routes_; }
    Route* top() const { return routes_.empty() ? nullptr : routes_.back().get(); }
    /// Whether `route` is on the stack with no page above it (dialogs and sheets over it do
    /// not count): the screen the rider is on.
    bool isTopPage(const Route* route) const;

signals:
    void routeAdded(tindaro::Route* route);
    void routeRemoved(tindaro::Route* route);
    void keyboardDismissRequested();

private:
    /// The generator's route for the name, or null (logged) for a name it does not know.
    RoutePtr generate(RouteSettings settings) const;
    void add(const RoutePtr& route);
    void remove(std::size_t index, std::any result);
    static QCoro::Task<std::any> resultOf(RoutePtr route);
    static QCoro::Task<std::any> nothing();

    RouteGenerator generate_;
    std::vector<RoutePtr> routes_;
};

}  // namespace tindaro
