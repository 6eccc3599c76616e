/*
 * Defines AppRoutes' template members. provideFromRegistry registers a registry lookup in a
 * route's scope. pageRoute makes a page route whose screen constructor is chosen at compile time,
 * provides its state holders and optionally keys it. requireArgument checks a route's std::any
 * argument against an expected type.
 */
#pragma once

// Template members of AppRoutes; included from app_routes.h only.

#include "injector/service_registry.h"
#include "platform_channel/contact_book.h"
#include "platform_channel/platform_channel.h"

#include <type_traits>

namespace tindaro {

template <typename T>
void AppRoutes::provideFromRegistry(Route& route) {
    // The registry is queried only when this factory runs, not when the holder is registered.
    route.scope().provide<T>([] { return injector().get<T>(); });
}

template <typename ScreenT, typename... Cubits>
RoutePtr AppRoutes::pageRoute(RouteSettings settings, QUrl view, bool uniqueKey) {
    auto route = std::make_shared<Route>(
        std::move(settings), Route::Kind::Page, std::move(view),
        [](Navigator& navigator, Route& self) -> std::unique_ptr<QObject> {
            // Screens that talk to the host are handed its bridge, and its address book when
            // they read the device's contacts.
            if constexpr (std::is_constructible_v<ScreenT, Navigator&, Route&, PlatformChannelPtr,
                                                  std::shared_ptr<ContactBook>>) {
                return std::make_unique<ScreenT>(navigator, self, injector().get<PlatformChannel>(),
                                                 injector().get<ContactBook>());
            } else if constexpr (std::is_constructible_v<ScreenT, Navigator&, Route&,
                                                         PlatformChannelPtr>) {
                return std::make_unique<ScreenT>(navigator, self,
                                                 injector().get<PlatformChannel>());
            } else {
                return std::make_unique<ScreenT>(navigator, self);
            }
        });
    (provideFromRegistry<Cubits>(*route), ...);
    if (uniqueKey) {
        // Each call draws a new UUID, so two openings of the same route name carry different keys.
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
