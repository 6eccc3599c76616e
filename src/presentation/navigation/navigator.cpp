/*
 * Keeps the route stack and turns pushes and pops into route lifecycle calls and signals. Every
 * push goes through `add`, which installs and starts the route. Every removal goes through
 * `remove`, which disposes the route with its result. A push returns `resultOf`, a task that waits
 * for the route's `completed` signal and yields its result. Unknown names give `nothing()`, a task
 * that finishes empty.
 */
#include "presentation/navigation/navigator.h"

#include "core/logger.h"

#include <QCoro/QCoroSignal>
#include <algorithm>
#include <stdexcept>

namespace tindaro {

Navigator::Navigator(RouteGenerator generate, QObject* parent)
    : QObject(parent), generate_(std::move(generate)) {}

// Routes are torn down from the top, each one completing with no result.
Navigator::~Navigator() {
    while (!routes_.empty()) {
        remove(routes_.size() - 1, {});
    }
}

RoutePtr Navigator::generate(RouteSettings settings) const {
    auto route = generate_(settings);
    if (!route) {
        logger().error("Error", std::runtime_error("No route named " + settings.name));
    }
    return route;
}

QCoro::Task<std::any> Navigator::pushNamed(std::string name, std::any arguments) {
    return pushNamed(RouteSettings{std::move(name), std::move(arguments)});
}

QCoro::Task<std::any> Navigator::pushNamed(RouteSettings settings) {
    auto route = generate(std::move(settings));
    if (!route) {
        return nothing();
    }
    return push(std::move(route));
}

QCoro::Task<std::any> Navigator::push(RoutePtr route) {
    add(route);
    return resultOf(std::move(route));
}

QCoro::Task<std::any> Navigator::pushReplacementNamed(std::string name, std::any arguments,
                                                      std::any result) {
    auto route = generate({std::move(name), std::move(arguments)});
    if (!route) {
        return nothing();
    }
    // The new route goes in first, so the stack never shows what lay below the old one.
    add(route);
    // With an empty stack the new route simply becomes the only one, and `result` goes nowhere.
    if (routes_.size() > 1) {
        remove(routes_.size() - 2, std::move(result));
    }
    return resultOf(std::move(route));
}

QCoro::Task<std::any> Navigator::pushNamedAndRemoveUntilFirst(std::string name,
                                                              std::any arguments) {
    auto route = generate({std::move(name), std::move(arguments)});
    if (!route) {
        return nothing();
    }
    add(route);
    // [A, B, C] plus D becomes [A, B, C, D], then [A, B, D], then [A, D]. The removed routes
    // complete empty.
    while (routes_.size() > 2) {
        remove(routes_.size() - 2, {});
    }
    return resultOf(std::move(route));
}

void Navigator::pop(std::any result) {
    if (routes_.size() > 1) {
        remove(routes_.size() - 1, std::move(result));
    }
}

bool Navigator::maybePop() {
    const auto* current = top();
    if (current == nullptr) {
        return false;
    }
    // A popup or sheet that refuses back swallows the gesture: true is returned, yet nothing
    // closes.
    if (current->kind() != Route::Kind::Page && !current->backDismissible()) {
        return true;
    }
    // Returns false on the last route, which `pop` would not remove anyway.
    if (routes_.size() == 1) {
        return false;
    }
    pop();
    return true;
}

void Navigator::removeRoute(const Route* route, std::any result) {
    const auto found = std::find_if(routes_.begin(), routes_.end(), [route](const RoutePtr& entry) {
        return entry.get() == route;
    });
    if (found != routes_.end()) {
        remove(static_cast<std::size_t>(found - routes_.begin()), std::move(result));
    }
}

bool Navigator::isTopPage(const Route* route) const {
    for (auto it = routes_.rbegin(); it != routes_.rend(); ++it) {
        if (it->get() == route) {
            return true;
        }
        // The route itself is checked before the kind, so a page that is on top is found.
        if ((*it)->kind() == Route::Kind::Page) {
            return false;
        }
    }
    return false;
}

void Navigator::closeKeyboard() {
    emit keyboardDismissRequested();
}

void Navigator::add(const RoutePtr& route) {
    if (route->isActive() || route->isFinished()) {
        throw std::logic_error("A route is pushed once");
    }
    routes_.push_back(route);
    // The dismiss callback holds a guarded pointer, so it does nothing once the navigator is gone.
    // It removes the route with no result.
    route->install(*this, [navigator = QPointer<Navigator>(this), target = route.get()] {
        if (navigator) {
            navigator->removeRoute(target);
        }
    });
    // The view learns of the route before `start` runs the controller's `initState`.
    emit routeAdded(route.get());
    route->start();
}

void Navigator::remove(std::size_t index, std::any result) {
    // Copied before erasing, so the route outlives the signal and `dispose` even if the stack held
    // its last reference.
    const auto route = routes_.at(index);
    routes_.erase(routes_.begin() + static_cast<std::ptrdiff_t>(index));
    emit routeRemoved(route.get());
    route->dispose(std::move(result));
}

QCoro::Task<std::any> Navigator::resultOf(RoutePtr route) {
    // A route that has already finished has its result returned without waiting.
    if (!route->isFinished()) {
        co_await qCoro(route.get(), &Route::completed);
    }
    co_return route->result();
}

QCoro::Task<std::any> Navigator::nothing() {
    co_return std::any{};
}

}  // namespace tindaro
