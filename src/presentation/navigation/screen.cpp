/*
 * Ties a screen controller to its navigator and route. Construction lets the route drive this
 * controller. The accessors throw logic_error once the navigator or route object is gone, while
 * isOnTop and close quietly do nothing then. openInFlow passes this route's shared scope as the
 * opener scope, so the pushed route reuses its state holders.
 */
#include "presentation/navigation/screen.h"

namespace tindaro {

Screen::Screen(Navigator& navigator, Route& route) : navigator_(&navigator), route_(&route) {
    route.drive(*this);
}

Navigator& Screen::navigator() const {
    if (!navigator_) {
        throw std::logic_error("The screen's navigator is gone");
    }
    return *navigator_;
}

RouteScope& Screen::scope() const {
    if (!route_) {
        throw std::logic_error("The screen's route is gone");
    }
    return route_->scope();
}

const RouteSettings& Screen::settings() const {
    if (!route_) {
        throw std::logic_error("The screen's route is gone");
    }
    return route_->settings();
}

bool Screen::isOnTop() const {
    return navigator_ && route_ && navigator_->isTopPage(route_);
}

QCoro::Task<std::any> Screen::openInFlow(std::string name, std::any arguments) {
    return navigator().pushNamed(RouteSettings{std::move(name), std::move(arguments),
                                               route_ ? route_->sharedScope() : nullptr});
}

void Screen::close(std::any result) {
    // Closing a route that has already left the stack, or closing twice, does nothing.
    if (navigator_ && route_ && route_->isActive()) {
        navigator_->removeRoute(route_, std::move(result));
    }
}

}  // namespace tindaro
