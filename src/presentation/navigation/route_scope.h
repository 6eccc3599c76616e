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
/// closed with the route.
class RouteScope {
public:
    RouteScope() = default;
    RouteScope(const RouteScope&) = delete;
    RouteScope& operator=(const RouteScope&) = delete;
    ~RouteScope();

    /// Makes `T` available; `create` runs on first use.
    template <typename T>
    void provide(std::function<std::shared_ptr<T>()> create) {
        factories_[typeid(T)] = [create = std::move(create)] {
            return std::static_pointer_cast<Cubit>(create());
        };
    }

    /// The route's `T`, created now if this is the first request. Asking for a state holder
    /// the route does not provide is a programming error.
    template <typename T>
    std::shared_ptr<T> get() {
        return std::static_pointer_cast<T>(instance(typeid(T)));
    }

    /// Whether `T` was created already (without creating it).
    template <typename T>
    bool has() const {
        return instances_.contains(typeid(T));
    }

    /// Closes every state holder created so far; idempotent.
    void close();
    bool isClosed() const { return closed_; }

private:
    std::shared_ptr<Cubit> instance(std::type_index type);

    std::unordered_map<std::type_index, std::function<std::shared_ptr<Cubit>()>> factories_;
    std::unordered_map<std::type_index, std::shared_ptr<Cubit>> instances_;
    std::vector<std::shared_ptr<Cubit>> creationOrder_;
    bool closed_ = false;
};

}  // namespace tindaro
