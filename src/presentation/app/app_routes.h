#pragma once

#include "presentation/navigation/navigator.h"
#include "presentation/navigation/route.h"
#include "presentation/navigation/route_names.h"

#include <QUrl>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <typeinfo>

namespace tindaro {

/// The route table: for each name, the screen it builds, the argument record it takes and
/// the state holders it makes available to the screen. Names are compared exactly, in the
/// table's order.
class AppRoutes : public RouteNames {
public:
    /// The route for `settings`, or nothing for a name the table does not hold. An argument
    /// of another type than the route takes is a programming error (`std::invalid_argument`).
    static RoutePtr onGenerateRoutes(const RouteSettings& settings);

    /// The booking link: a name that contains "/booking" and, read as a URI, carries the
    /// query parameter "order_id". Gives that parameter's value.
    static std::optional<std::string> bookingLinkOrderId(const std::string& name);

    /// A page route whose screen `build` makes, drawn by `view`; its own state holders
    /// `Cubits...` come from the service registry on first use and close with the route.
    template <typename... Cubits>
    static RoutePtr pageRoute(RouteSettings settings, QUrl view, Route::Builder build,
                              bool uniqueKey = true);

    /// Checks the argument of a route that takes `T` (`optional`: or nothing).
    template <typename T>
    static void requireArgument(const RouteSettings& settings, bool optional = false);
    /// Checks that a route that takes nothing got nothing.
    static void requireNoArgument(const RouteSettings& settings);

private:
    template <typename T>
    static void provideFromRegistry(Route& route);
};

}  // namespace tindaro

#include "presentation/app/app_routes_impl.h"
