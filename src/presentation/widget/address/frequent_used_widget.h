#pragma once

#include "domain/entities/route_stop/route_stop.h"
#include "presentation/blocs/add_location/add_location_state.h"

#include <QObject>
#include <functional>
#include <memory>
#include <vector>

namespace tindaro {

class AddLocationCubit;

/// The recently used stops of an address screen, newest first: read from its screen's state
/// holder, shown as rows of the screen's suggestion list, and handed to `onSelected` (after
/// being stored again as recently used) when one is tapped.
class FrequentUsedWidget : public QObject {
    Q_OBJECT

public:
    static constexpr int kNoLimit = -1;

    FrequentUsedWidget(std::shared_ptr<AddLocationCubit> cubit, int limit,
                       std::function<void(RouteStop)> onSelected, QObject* parent = nullptr);

    /// Asks for the stops again. The list the state holder last published is shown at once:
    /// an answer equal to it would not be published a second time.
    void start();

    /// The stops shown: every stop, or the first `limit` ones.
    const std::vector<RouteStop>& stops() const { return shown_; }
    /// Stores the stop at `index` as recently used and hands it on; nothing outside the list.
    void select(int index);

signals:
    void changed();

private:
    void show(const GetLocalRouteStopsSuccess& loaded);

    std::shared_ptr<AddLocationCubit> cubit_;
    int limit_;
    std::function<void(RouteStop)> onSelected_;
    std::vector<RouteStop> shown_;
};

}  // namespace tindaro
