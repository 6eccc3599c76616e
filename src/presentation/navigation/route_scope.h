#pragma once

#include "core/bloc/cubit.h"

#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace tindaro {

/// The state holders a route makes available to its screen. Each is created the first time
/// the screen asks for it, so every opening of a route gets its own, and all of them are
/// closed with the route. A route opened inside another one's flow (the driver-code screen
/// over the booking screen) has that route's scope as its parent: what it does not make
/// itself comes from there, so the flow has one holder, owned and closed by the route that
/// made it.
class RouteScope {
public:
    explicit RouteScope(std::shared_ptr<RouteScope> parent = nullptr);
    RouteScope(const RouteScope&) = delete;
    RouteScope& operator=(const RouteScope&) = delete;
    ~RouteScope();

    /// Makes `T` available; `create` runs on first use.
    template <typename T>
    void provide(std::function<std::shared_ptr<T>()> create) {
        factories_[typeid(T)] = [create = std::move(create)] {
            return std::static_pointer_cast<CubitBase>(create());
        };
    }

    /// The route's `T`, created now if this is the first request, or the parent's. Asking
    /// for a state holder that neither provides is a programming error.
    template <typename T>
    std::shared_ptr<T> get() {
        return std::static_pointer_cast<T>(instance(typeid(T)));
    }

    /// Whether this scope or one of its parents makes `T` available.
    template <typename T>
    bool provides() const {
        return provides(typeid(T));
    }

    /// Whether `T` was created by this scope already (without creating it).
    template <typename T>
    bool has() const {
        return instances_.contains(typeid(T));
    }

    /// Closes every state holder this scope created; idempotent. Holders of the parent are
    /// the parent's to close.
    void close();
    bool isClosed() const { return closed_; }

private:
    std::shared_ptr<CubitBase> instance(std::type_index type);
    bool provides(std::type_index type) const;

    std::shared_ptr<RouteScope> parent_;
    std::unordered_map<std::type_index, std::function<std::shared_ptr<CubitBase>()>> factories_;
    std::unordered_map<std::type_index, std::shared_ptr<CubitBase>> instances_;
    std::vector<std::shared_ptr<CubitBase>> creationOrder_;
    bool closed_ = false;
};

}  // namespace tindaro
