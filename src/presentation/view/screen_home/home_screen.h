#pragma once

#include "domain/entities/pending_order/pending_order.h"
#include "domain/entities/route_stop/route_stop.h"
#include "domain/entities/save_place/save_place.h"
#include "platform_channel/platform_channel.h"
#include "presentation/navigation/screen.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QVariantList>
#include <memory>
#include <optional>
#include <vector>

namespace tindaro {

class HomeCubit;
class UIState;

/// The first screen: asks for a destination, offers the recent stops and saved places as
/// one-tap destinations, shows a pending order that can be resumed, and reacts to a ride
/// already in progress and to an order request prepared by the host.
class HomeScreen : public Screen {
    Q_OBJECT
    /// The three newest recent stops: "title" (name with entrance) and "address".
    Q_PROPERTY(QVariantList recentStops READ recentStopRows NOTIFY bodyChanged)
    /// One entry per saved place: "name" and "icon".
    Q_PROPERTY(QVariantList savePlaces READ savePlaceRows NOTIFY bodyChanged)
    /// The add buttons after the saved places: "title" and "icon".
    Q_PROPERTY(QVariantList addButtons READ addButtonRows NOTIFY bodyChanged)
    Q_PROPERTY(bool hasPendingOrder READ hasPendingOrder NOTIFY pendingOrderChanged)
    /// The pending order's route, as the route-stops list draws it.
    Q_PROPERTY(QVariantList pendingOrderStops READ pendingOrderStops NOTIFY pendingOrderChanged)
    Q_PROPERTY(QString pendingOrderService READ pendingOrderService NOTIFY pendingOrderChanged)
    Q_PROPERTY(QString pendingOrderPrice READ pendingOrderPrice NOTIFY pendingOrderChanged)

public:
    static constexpr const char* kWorkIcon = "image://tindaro/ic_saved_place_work.png";
    static constexpr const char* kHomeIcon = "image://tindaro/ic_saved_place_home.png";
    static constexpr const char* kOtherIcon = "image://tindaro/ic_saved_place_other.png";

    HomeScreen(Navigator& navigator, Route& route, PlatformChannelPtr platformChannel);

    void initState() override;

    const std::vector<RouteStopPtr>& recentStops() const { return recentStops_; }
    const std::vector<SavePlace>& savePlaces() const { return savePlaces_; }
    const RouteStopPtr& currentLocation() const { return currentLocation_; }
    const PendingOrderPtr& pendingOrder() const { return pendingOrder_; }

    QVariantList recentStopRows() const;
    QVariantList savePlaceRows() const;
    QVariantList addButtonRows() const;
    bool hasPendingOrder() const { return pendingOrder_ != nullptr; }
    QVariantList pendingOrderStops() const;
    QString pendingOrderService() const;
    QString pendingOrderPrice() const;

    /// The saved-place icon for a place name: the work or home picture when the name is
    /// the translated "work" or "home", the other-place picture otherwise.
    static QString savePlaceIcon(const QString& name);

    Q_INVOKABLE void onBackTap();
    Q_INVOKABLE void onDestinationBoxTap();
    Q_INVOKABLE void onRecentStopTap(int index);
    Q_INVOKABLE void onSavedPlacesHeaderTap();
    Q_INVOKABLE void onSavePlaceTap(int index);
    Q_INVOKABLE void onAddSavePlaceTap(int index);
    Q_INVOKABLE void onPendingOrderTap();

signals:
    void bodyChanged();
    void pendingOrderChanged();

private:
    void onState(const std::shared_ptr<const UIState>& state);
    /// Opens the confirm step with [current location, stop] when both are known, else the
    /// route composition with the stop preset.
    void onDestinationTap(RouteStopPtr stop);
    void handleCreateOrderRequest(const std::vector<RouteStopPtr>& routeStops);
    void showOnGoingOrderDialog();

    // Static with a guard: the screen may be gone when the opened route returns.
    static QCoro::Task<> openSavePlaceList(QPointer<HomeScreen> self);
    static QCoro::Task<> openAddSavePlace(QPointer<HomeScreen> self, std::optional<QString> name);

    PlatformChannelPtr platformChannel_;
    std::shared_ptr<HomeCubit> cubit_;
    std::vector<RouteStopPtr> recentStops_;
    std::vector<SavePlace> savePlaces_;
    RouteStopPtr currentLocation_;
    PendingOrderPtr pendingOrder_;
};

}  // namespace tindaro
