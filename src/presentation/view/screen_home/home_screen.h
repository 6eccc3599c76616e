#pragma once

#include "domain/entities/pending_order/pending_order.h"
#include "domain/entities/route_stop/route_stop.h"
#include "domain/entities/save_place/save_place.h"
#include "platform_channel/platform_channel.h"
#include "presentation/blocs/home/home_cubit.h"
#include "presentation/navigation/screen.h"

#include <QtQml/qqmlregistration.h>
#include <QString>
#include <QVariantList>
#include <memory>
#include <optional>
#include <vector>

namespace tindaro {

/// The first screen: asks for a destination, offers the recent stops and saved places as
/// one-tap destinations, shows a pending order that can be resumed, and reacts to a ride
/// already in progress and to an order request prepared by the host.
class HomeScreen : public tindaro::Screen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("created by the module")
    /// The three newest recent stops: "title" (name with entrance) and "address".
    Q_PROPERTY(QVariantList recentStops READ recentStopRows NOTIFY recentStopsChanged)
    /// One entry per saved place: "name" and "icon".
    Q_PROPERTY(QVariantList savePlaces READ savePlaceRows NOTIFY savePlacesChanged)
    /// The add buttons after the saved places: "title" and "icon".
    Q_PROPERTY(QVariantList addButtons READ addButtonRows NOTIFY addButtonsChanged)
    Q_PROPERTY(bool hasPendingOrder READ hasPendingOrder NOTIFY hasPendingOrderChanged)
    /// The pending order's route, as the route-stops list draws it.
    Q_PROPERTY(
        QVariantList pendingOrderStops READ pendingOrderStops NOTIFY pendingOrderStopsChanged)
    Q_PROPERTY(
        QString pendingOrderService READ pendingOrderService NOTIFY pendingOrderServiceChanged)
    Q_PROPERTY(QString pendingOrderPrice READ pendingOrderPrice NOTIFY pendingOrderPriceChanged)

public:
    static constexpr const char* kWorkIcon = "image://tindaro/ic_saved_place_work.png";
    static constexpr const char* kHomeIcon = "image://tindaro/ic_saved_place_home.png";
    static constexpr const char* kOtherIcon = "image://tindaro/ic_saved_place_other.png";

    HomeScreen(Navigator& navigator, Route& route, PlatformChannelPtr platformChannel);

    void initState() override;

    const std::vector<RouteStop>& recentStops() const { return recentStops_; }
    const std::vector<SavePlace>& savePlaces() const { return savePlaces_; }
    const std::optional<RouteStop>& currentLocation() const { return currentLocation_; }
    const std::optional<PendingOrder>& pendingOrder() const { return pendingOrder_; }

    QVariantList recentStopRows() const { return recentStopRows_; }
    QVariantList savePlaceRows() const { return savePlaceRows_; }
    QVariantList addButtonRows() const { return addButtonRows_; }
    bool hasPendingOrder() const { return pendingOrder_.has_value(); }
    QVariantList pendingOrderStops() const { return pendingOrderStops_; }
    QString pendingOrderService() const { return pendingOrderService_; }
    QString pendingOrderPrice() const { return pendingOrderPrice_; }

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
    void recentStopsChanged();
    void savePlacesChanged();
    void addButtonsChanged();
    void hasPendingOrderChanged();
    void pendingOrderStopsChanged();
    void pendingOrderServiceChanged();
    void pendingOrderPriceChanged();

private:
    void onState(const HomeCubit::State& state);
    void setRecentStops(std::vector<RouteStop> stops);
    void setSavePlaces(std::vector<SavePlace> places);
    void setPendingOrder(PendingOrder order);
    /// Opens the confirm step with [current location, stop] when both are known, else the
    /// route composition with the stop preset.
    void onDestinationTap(std::optional<RouteStop> stop);
    void handleCreateOrderRequest(const std::vector<std::optional<RouteStop>>& routeStops);
    void showOnGoingOrderDialog();
    void openSavePlaceList();
    void openAddSavePlace(std::optional<QString> name);

    PlatformChannelPtr platformChannel_;
    std::shared_ptr<HomeCubit> cubit_;
    std::vector<RouteStop> recentStops_;
    std::vector<SavePlace> savePlaces_;
    std::optional<RouteStop> currentLocation_;
    std::optional<PendingOrder> pendingOrder_;
    QVariantList recentStopRows_;
    QVariantList savePlaceRows_;
    QVariantList addButtonRows_;
    QVariantList pendingOrderStops_;
    QString pendingOrderService_;
    QString pendingOrderPrice_;
};

}  // namespace tindaro
