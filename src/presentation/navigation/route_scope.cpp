/*
 * Creates cubits lazily from the registered factories, caching one per type and falling back to
 * the opener's scope. Closing closes them all, newest first.
 */
#include "presentation/navigation/route_scope.h"

#include <stdexcept>

namespace tindaro {

RouteScope::RouteScope(std::shared_ptr<RouteScope> parent) : parent_(std::move(parent)) {}

RouteScope::~RouteScope() {
    close();
}

bool RouteScope::provides(std::type_index type) const {
    return factories_.contains(type) || (parent_ && parent_->provides(type));
}

std::shared_ptr<CubitBase> RouteScope::instance(std::type_index type) {
    // A cached holder is returned even after close, while a new one cannot be created.
    if (const auto found = instances_.find(type); found != instances_.end()) {
        return found->second;
    }
    const auto factory = factories_.find(type);
    if (factory == factories_.end()) {
        if (parent_) {
            // An opener's holder is shared with every route opened in its flow.
            return parent_->instance(type);
        }
        throw std::logic_error(std::string("This route provides no ") + type.name());
    }
    if (closed_) {
        throw std::logic_error("A closed route creates no state holder");
    }
    auto created = factory->second();
    instances_.emplace(type, created);
    creationOrder_.push_back(created);
    return created;
}

void RouteScope::close() {
    if (closed_) {
        return;
    }
    closed_ = true;
    // Newest first, the way nested providers are torn down.
    for (auto it = creationOrder_.rbegin(); it != creationOrder_.rend(); ++it) {
        (*it)->close();
    }
}

}  // namespace tindaro
