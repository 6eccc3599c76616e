#include "presentation/widget/address/frequent_used_widget.h"

#include "presentation/blocs/add_location/add_location_cubit.h"

#include <algorithm>

namespace tindaro {

FrequentUsedWidget::FrequentUsedWidget(std::shared_ptr<AddLocationCubit> cubit, int limit,
                                       std::function<void(RouteStopPtr)> onSelected,
                                       QObject* parent)
    : QObject(parent), cubit_(std::move(cubit)), limit_(limit), onSelected_(std::move(onSelected)) {
    connect(cubit_.get(), &Cubit::stateChanged, this, &FrequentUsedWidget::onState);
}

void FrequentUsedWidget::start() {
    onState(cubit_->state());
    cubit_->getLocalRouteStops();
}

void FrequentUsedWidget::onState(const UIStatePtr& state) {
    const auto* loaded = dynamic_cast<const GetLocalRouteStopsSuccess*>(state.get());
    if (!loaded) {
        return;
    }
    auto stops = loaded->routeStops.value_or(std::vector<RouteStopPtr>{});
    std::erase(stops, nullptr);
    std::stable_sort(stops.begin(), stops.end(), [](const RouteStopPtr& a, const RouteStopPtr& b) {
        return a->dateTime > b->dateTime;
    });
    if (limit_ != kNoLimit && stops.size() > static_cast<std::size_t>(std::max(limit_, 0))) {
        stops.resize(static_cast<std::size_t>(std::max(limit_, 0)));
    }
    shown_ = std::move(stops);
    emit changed();
}

void FrequentUsedWidget::select(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= shown_.size()) {
        return;
    }
    const auto stop = shown_[static_cast<std::size_t>(index)];
    cubit_->saveRouteStop(stop);
    if (onSelected_) {
        onSelected_(stop);
    }
}

}  // namespace tindaro
