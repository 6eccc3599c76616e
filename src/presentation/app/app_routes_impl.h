#pragma once

// Template members of AppRoutes; included from app_routes.h only.

#include "injector/service_registry.h"

#include <QUuid>

namespace tindaro {

template <typename T>
void AppRoutes::provideFromRegistry(Route& route) {
    route.scope().provide<T>([] { return injector().get<T>(); });
}

template <typename... Cubits>
RoutePtr AppRoutes::pageRoute(RouteSettings settings, QUrl view, Route::Builder build,
                              bool uniqueKey) {
    auto route = std::make_shared<Route>(std::move(settings), Route::Kind::Page, std::move(view),
                                         std::move(build));
    (provideFromRegistry<Cubits>(*route), ...);
    if (uniqueKey) {
        route->setKey(QUuid::createUuid().toString(QUuid::WithoutBraces));
    }
    return route;
}

template <typename T>
void AppRoutes::requireArgument(const RouteSettings& settings, bool optional) {
    if (!settings.arguments.has_value()) {
        if (optional) {
            return;
        }
        throw std::invalid_argument("Route " + settings.name + " needs an argument of type " +
                                    typeid(T).name());
    }
    if (settings.arguments.type() != typeid(T)) {
        throw std::invalid_argument("Route " + settings.name + " takes " + typeid(T).name() +
                                    ", not " + settings.arguments.type().name());
    }
}

}  // namespace tindaro
