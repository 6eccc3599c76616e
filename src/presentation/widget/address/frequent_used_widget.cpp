/*
 * Keeps the recently used stops in step with the cubit: both the listener installed at
 * construction and `start` pass a loaded list to `show`, which sorts it newest first, trims it to
 * the limit, stores it and emits `changed`. `select` reads from the stored list by position, so
 * its index must come from rows built from the list shown last.
 */
#include "presentation/widget/address/frequent_used_widget.h"

#include "presentation/blocs/add_location/add_location_cubit.h"

#include <algorithm>

namespace tindaro {

FrequentUsedWidget::FrequentUsedWidget(std::shared_ptr<AddLocationCubit> cubit, int limit,
                                       std::function<void(RouteStop)> onSelected, QObject* parent)
    : QObject(parent), cubit_(std::move(cubit)), limit_(limit), onSelected_(std::move(onSelected)) {
    // Only a successful load is shown; any other state leaves the shown stops as they are.
    cubit_->listen(this, [this](const AddLocationCubit::State& state) {
        if (const auto* loaded = std::get_if<GetLocalRouteStopsSuccess>(&state)) {
            show(*loaded);
        }
    });
}

void FrequentUsedWidget::start() {
    if (const auto* loaded = std::get_if<GetLocalRouteStopsSuccess>(&cubit_->state())) {
        show(*loaded);
    }
    cubit_->getLocalRouteStops();
}

void FrequentUsedWidget::show(const GetLocalRouteStopsSuccess& loaded) {
    auto stops = loaded.routeStops.value_or(std::vector<RouteStop>{});
    // The stable sort keeps stops with equal times in the order they were loaded.
    std::stable_sort(stops.begin(), stops.end(), [](const RouteStop& a, const RouteStop& b) {
        return a.dateTime > b.dateTime;
    });
    // A negative limit other than `kNoLimit` counts as 0 and empties the list; a limit of 3 with 5
    // stops keeps the 3 newest.
    if (limit_ != kNoLimit && stops.size() > static_cast<std::size_t>(std::max(limit_, 0))) {
        stops.erase(stops.begin() + std::max(limit_, 0), stops.end());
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
