#pragma once

#include "domain/entities/order_info/order_info.h"
#include "platform_channel/platform_channel.h"
#include "presentation/navigation/screen.h"
#include "presentation/view/screen_booking/booking_params.h"
#include "presentation/widget/map/map_widget.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QVariantList>
#include <memory>
#include <optional>
#include <vector>

namespace tindaro {

class BookingCubit;
class UIState;

/// "/booking": the route on the map, the chosen service with its fee and the drivers'
/// arrival time, promo code, payment method, special requests and the person the ride is
/// for, and the book button. Draws the booking state holder's order, reacts to its other
/// states and turns taps into its operations, navigation and host messages.
class BookingScreen : public Screen {
    Q_OBJECT
    Q_PROPERTY(tindaro::MapWidget* mapWidget READ mapWidget CONSTANT)
    /// The first order state has arrived: until then the page is a plain grey area.
    Q_PROPERTY(bool ready READ ready NOTIFY orderChanged)
    Q_PROPERTY(QVariantList routeRows READ routeRows NOTIFY orderChanged)
    Q_PROPERTY(bool showAddButton READ showAddButton NOTIFY orderChanged)
    Q_PROPERTY(bool showSwitchButton READ showSwitchButton NOTIFY orderChanged)
    Q_PROPERTY(bool hasService READ hasService NOTIFY orderChanged)
    Q_PROPERTY(QString serviceIcon READ serviceIcon NOTIFY orderChanged)
    Q_PROPERTY(QString serviceName READ serviceName NOTIFY orderChanged)
    Q_PROPERTY(QString serviceSubtitle READ serviceSubtitle NOTIFY orderChanged)
    /// The price before the discount, struck through; empty when not shown.
    Q_PROPERTY(QString subtotalText READ subtotalText NOTIFY orderChanged)
    /// The price, or the fee error text when there is no fee.
    Q_PROPERTY(QString totalText READ totalText NOTIFY orderChanged)
    Q_PROPERTY(bool hasFee READ hasFee NOTIFY orderChanged)
    Q_PROPERTY(bool showTooltip READ showTooltip NOTIFY orderChanged)
    Q_PROPERTY(QString tooltipText READ tooltipText NOTIFY orderChanged)
    Q_PROPERTY(QString tooltipLink READ tooltipLink NOTIFY orderChanged)
    Q_PROPERTY(QString promoLabel READ promoLabel NOTIFY orderChanged)
    Q_PROPERTY(bool promoInvalid READ promoInvalid NOTIFY orderChanged)
    Q_PROPERTY(bool hasPayment READ hasPayment NOTIFY orderChanged)
    Q_PROPERTY(QString paymentIcon READ paymentIcon NOTIFY orderChanged)
    Q_PROPERTY(QString paymentName READ paymentName NOTIFY orderChanged)
    Q_PROPERTY(bool showSpecialRequests READ showSpecialRequests NOTIFY orderChanged)
    Q_PROPERTY(bool requestsApplied READ requestsApplied NOTIFY orderChanged)
    Q_PROPERTY(bool showBrisko READ showBrisko NOTIFY orderChanged)
    Q_PROPERTY(bool bookEnabled READ bookEnabled NOTIFY orderChanged)
    Q_PROPERTY(bool hasForOther READ hasForOther NOTIFY orderChanged)
    Q_PROPERTY(QString forOtherText READ forOtherText NOTIFY orderChanged)

public:
    static constexpr int kForOtherNameLength = 12;
    static constexpr int kDelayMapMillis = 1000;

    BookingScreen(Navigator& navigator, Route& route, PlatformChannelPtr platformChannel);
    ~BookingScreen() override;

    void initState() override;
    void dispose() override;

    MapWidget* mapWidget() const { return mapWidget_.get(); }
    bool ready() const { return order_ != nullptr; }
    QVariantList routeRows() const;
    bool showAddButton() const;
    bool showSwitchButton() const;
    bool hasService() const;
    QString serviceIcon() const;
    QString serviceName() const;
    QString serviceSubtitle() const;
    QString subtotalText() const;
    QString totalText() const;
    bool hasFee() const;
    bool showTooltip() const;
    QString tooltipText() const;
    QString tooltipLink() const;
    QString promoLabel() const;
    bool promoInvalid() const;
    bool hasPayment() const;
    QString paymentIcon() const;
    QString paymentName() const;
    bool showSpecialRequests() const;
    bool requestsApplied() const;
    bool showBrisko() const;
    bool bookEnabled() const;
    bool hasForOther() const;
    QString forOtherText() const;

    const std::vector<RouteStopPtr>& routeStops() const { return routeStops_; }
    const std::shared_ptr<OrderInfo>& order() const { return order_; }
    const std::vector<MapMarker>& markers() const { return markers_; }

    /// The service row's subtitle: seats, then arrival time, joined by " ● " when both.
    static QString subtitleOf(std::optional<std::int64_t> seats, std::optional<double> eta);
    /// The price before the discount when it is shown struck through: only when it is above
    /// 0 and differs from the price; empty otherwise.
    static QString subtotalOf(const EstimatedFee& fee);
    /// The special-request bubble for the service's on-off requests: its text and its link.
    /// One request: its name and price ("add_now" applies it); several: "see_all".
    static std::pair<QString, QString> tooltipOf(const std::vector<SpecialRequest>& offered,
                                                 const std::optional<std::string>& currency);
    /// The chip's text for the person the ride is for: the name cut to its first 12
    /// characters (then "...").
    static QString forOtherTextOf(const QString& name);
    /// The frame that shows every pin: a route's height of room above them and a fifth of
    /// it below. Gives {north-east, south-west}.
    static std::pair<MapPosition, MapPosition> markersBounds(const std::vector<MapMarker>& markers);

    Q_INVOKABLE void onBackTap();
    Q_INVOKABLE void onForOtherTap();
    Q_INVOKABLE void onForOtherCloseTap();
    Q_INVOKABLE void onPromoTap();
    Q_INVOKABLE void onPaymentTap();
    Q_INVOKABLE void onSpecialRequestsTap();
    Q_INVOKABLE void onTooltipLinkTap();
    Q_INVOKABLE void onBriskoTap();
    Q_INVOKABLE void onBookTap();
    Q_INVOKABLE void onStopTap(int index);
    Q_INVOKABLE void onAddTap();
    Q_INVOKABLE void onSwitchTap();

signals:
    void orderChanged();

private:
    BookingScreen(Navigator& navigator, Route& route, PlatformChannelPtr platformChannel,
                  BookingParams params);

    void onState(const std::shared_ptr<const UIState>& state);
    /// Keeps the stops, draws their pins and starts the order on them.
    void initData(std::vector<RouteStopPtr> stops);
    /// The offered on-off requests of the chosen service; empty when none.
    std::vector<SpecialRequest> offeredRequests() const;
    bool hasAppliedRequests() const;
    void drawPolyline();
    void clearPolyline();

    static QCoro::Task<> drawMarkers(QPointer<BookingScreen> self, std::vector<RouteStopPtr> stops);
    static QCoro::Task<> fitCamera(QPointer<BookingScreen> self);
    static QCoro::Task<> showEditAddress(QPointer<BookingScreen> self, int selectedIndex,
                                         std::vector<RouteStopPtr> stops, bool needReturnResult);
    static QCoro::Task<> openForOther(QPointer<BookingScreen> self);
    static QCoro::Task<> openPromoList(QPointer<BookingScreen> self);
    static QCoro::Task<> askPaymentMethod(QPointer<BookingScreen> self);
    static QCoro::Task<> openSpecialRequests(QPointer<BookingScreen> self);
    static QCoro::Task<> confirmRemoveForOther(QPointer<BookingScreen> self);
    static QCoro::Task<> showNotSupported(QPointer<BookingScreen> self);

    PlatformChannelPtr platformChannel_;
    BookingParams params_;
    std::shared_ptr<BookingCubit> cubit_;
    std::shared_ptr<OrderInfo> order_;
    bool showSpecialRequestTooltip_ = false;
    std::vector<RouteStopPtr> routeStops_;
    std::vector<MapMarker> markers_;
    std::unique_ptr<MapWidget> mapWidget_;
    QPointer<MapView> view_;
    QPointer<MapWidgetController> controller_;
    bool dialogShowing_ = false;
};

}  // namespace tindaro
