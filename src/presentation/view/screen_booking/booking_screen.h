#pragma once

#include "config/language.h"
#include "domain/entities/order_info/order_info.h"
#include "platform_channel/platform_channel.h"
#include "presentation/blocs/booking/booking_cubit.h"
#include "presentation/navigation/arguments/booking_params.h"
#include "presentation/navigation/screen.h"
#include "presentation/view/screen_booking/booking_panel.h"
#include "presentation/view/screen_booking/payment_flow.h"
#include "presentation/view/screen_booking/promo_flow.h"
#include "presentation/widget/map/map_widget.h"
#include "presentation/widget/not_supported_guard.h"

#include <QtQml/qqmlregistration.h>
#include <QPointer>
#include <QVariantList>
#include <memory>
#include <optional>
#include <vector>

namespace tindaro {

/// "/booking": the route on the map, the chosen service with its fee and the drivers'
/// arrival time, promo code, payment method, special requests and the person the ride is
/// for, and the book button. Draws the booking holder's draft (as a `BookingPanel`), reacts
/// to its other states while it is the rider's page, and turns taps into the holder's
/// operations, navigation and host messages. The driver-code screen opened from here shares
/// this route's holder.
class BookingScreen : public tindaro::Screen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("created by the module")
    Q_PROPERTY(tindaro::MapWidget* mapWidget READ mapWidget CONSTANT)
    /// The first order state has arrived: until then the page is a plain grey area.
    Q_PROPERTY(bool ready READ ready NOTIFY readyChanged)
    Q_PROPERTY(QVariantList routeRows READ routeRows NOTIFY routeRowsChanged)
    Q_PROPERTY(bool showAddButton READ showAddButton NOTIFY showAddButtonChanged)
    Q_PROPERTY(bool showSwitchButton READ showSwitchButton NOTIFY showSwitchButtonChanged)
    Q_PROPERTY(bool hasService READ hasService NOTIFY hasServiceChanged)
    Q_PROPERTY(QString serviceIcon READ serviceIcon NOTIFY serviceIconChanged)
    Q_PROPERTY(QString serviceName READ serviceName NOTIFY serviceNameChanged)
    Q_PROPERTY(QString serviceSubtitle READ serviceSubtitle NOTIFY serviceSubtitleChanged)
    /// The price before the discount, struck through; empty when not shown.
    Q_PROPERTY(QString subtotalText READ subtotalText NOTIFY subtotalTextChanged)
    /// The price, or the fee error text when there is no fee.
    Q_PROPERTY(QString totalText READ totalText NOTIFY totalTextChanged)
    Q_PROPERTY(bool hasFee READ hasFee NOTIFY hasFeeChanged)
    Q_PROPERTY(bool showTooltip READ showTooltip NOTIFY showTooltipChanged)
    Q_PROPERTY(QString tooltipText READ tooltipText NOTIFY tooltipTextChanged)
    Q_PROPERTY(QString tooltipLink READ tooltipLink NOTIFY tooltipLinkChanged)
    Q_PROPERTY(QString promoLabel READ promoLabel NOTIFY promoLabelChanged)
    Q_PROPERTY(bool promoInvalid READ promoInvalid NOTIFY promoInvalidChanged)
    Q_PROPERTY(bool hasPayment READ hasPayment NOTIFY hasPaymentChanged)
    Q_PROPERTY(QString paymentIcon READ paymentIcon NOTIFY paymentIconChanged)
    Q_PROPERTY(QString paymentName READ paymentName NOTIFY paymentNameChanged)
    Q_PROPERTY(bool showSpecialRequests READ showSpecialRequests NOTIFY showSpecialRequestsChanged)
    Q_PROPERTY(bool requestsApplied READ requestsApplied NOTIFY requestsAppliedChanged)
    Q_PROPERTY(bool showBrisko READ showBrisko NOTIFY showBriskoChanged)
    Q_PROPERTY(bool bookEnabled READ bookEnabled NOTIFY bookEnabledChanged)
    Q_PROPERTY(bool hasForOther READ hasForOther NOTIFY hasForOtherChanged)
    Q_PROPERTY(QString forOtherText READ forOtherText NOTIFY forOtherTextChanged)

public:
    static constexpr int kDelayMapMillis = 1000;

    BookingScreen(Navigator& navigator, Route& route, PlatformChannelPtr platformChannel,
                  MapTileSource tiles, Language language);
    ~BookingScreen() override;

    void initState() override;
    void dispose() override;

    MapWidget* mapWidget() const { return mapWidget_.get(); }
    bool ready() const { return order_.has_value(); }
    const BookingPanel& panel() const { return panel_; }
    QVariantList routeRows() const { return panel_.routeRows; }
    bool showAddButton() const { return panel_.showAddButton; }
    bool showSwitchButton() const { return panel_.showSwitchButton; }
    bool hasService() const { return panel_.hasService; }
    QString serviceIcon() const { return panel_.serviceIcon; }
    QString serviceName() const { return panel_.serviceName; }
    QString serviceSubtitle() const { return panel_.serviceSubtitle; }
    QString subtotalText() const { return panel_.subtotalText; }
    QString totalText() const { return panel_.totalText; }
    bool hasFee() const { return panel_.hasFee; }
    bool showTooltip() const { return panel_.showTooltip; }
    QString tooltipText() const { return panel_.tooltipText; }
    QString tooltipLink() const { return panel_.tooltipLink; }
    QString promoLabel() const { return panel_.promoLabel; }
    bool promoInvalid() const { return panel_.promoInvalid; }
    bool hasPayment() const { return panel_.hasPayment; }
    QString paymentIcon() const { return panel_.paymentIcon; }
    QString paymentName() const { return panel_.paymentName; }
    bool showSpecialRequests() const { return panel_.showSpecialRequests; }
    bool requestsApplied() const { return panel_.requestsApplied; }
    bool showBrisko() const { return panel_.showBrisko; }
    bool bookEnabled() const { return panel_.bookEnabled; }
    bool hasForOther() const { return panel_.hasForOther; }
    QString forOtherText() const { return panel_.forOtherText; }

    /// The route as last set on this screen (what the back action edits).
    const std::vector<RouteStop>& routeStops() const { return routeStops_; }
    /// The last draft drawn; none before the first.
    const std::optional<OrderInfo>& order() const { return order_; }
    const std::vector<MapMarker>& markers() const { return markers_; }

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
    void readyChanged();
    void routeRowsChanged();
    void showAddButtonChanged();
    void showSwitchButtonChanged();
    void hasServiceChanged();
    void serviceIconChanged();
    void serviceNameChanged();
    void serviceSubtitleChanged();
    void subtotalTextChanged();
    void totalTextChanged();
    void hasFeeChanged();
    void showTooltipChanged();
    void tooltipTextChanged();
    void tooltipLinkChanged();
    void promoLabelChanged();
    void promoInvalidChanged();
    void hasPaymentChanged();
    void paymentIconChanged();
    void paymentNameChanged();
    void showSpecialRequestsChanged();
    void requestsAppliedChanged();
    void showBriskoChanged();
    void bookEnabledChanged();
    void hasForOtherChanged();
    void forOtherTextChanged();

private:
    void onState(const BookingCubit::State& state);
    void show(const BookingState& booking);
    /// Draws the panel anew from the last draft and the holder's placing mark.
    void refreshPanel();
    void setPanel(BookingPanel panel);
    /// Keeps the stops, draws their pins and starts the order on them.
    void initData(std::vector<RouteStop> stops);
    void drawMarkers(const std::vector<RouteStop>& stops);
    void drawPolyline();
    void clearPolyline();
    void editRoute(int selectedIndex, std::vector<std::optional<RouteStop>> stops);
    void confirmRemoveForOther();

    PlatformChannelPtr platformChannel_;
    Language language_;
    BookingParams params_;
    PaymentFlow payment_;
    PromoFlow promo_;
    NotSupportedGuard notSupported_;
    std::shared_ptr<BookingCubit> cubit_;
    std::optional<OrderInfo> order_;
    bool tooltipAllowed_ = false;
    BookingPanel panel_;
    std::vector<RouteStop> routeStops_;
    std::vector<MapMarker> markers_;
    std::unique_ptr<MapWidget> mapWidget_;
    QPointer<MapView> view_;
    QPointer<MapWidgetController> controller_;
};

}  // namespace tindaro
