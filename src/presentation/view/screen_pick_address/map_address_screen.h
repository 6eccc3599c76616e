#pragma once

#include "core/debouncer.h"
#include "domain/entities/route_stop/route_stop.h"
#include "platform_channel/platform_channel.h"
#include "presentation/navigation/screen.h"
#include "presentation/view/screen_pick_address/pick_address_arguments.h"
#include "presentation/widget/map/map_widget.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <chrono>
#include <memory>
#include <optional>
#include <vector>

namespace tindaro {

class PickAddressCubit;
class UIState;

/// A screen that designates a stop by moving the map under a fixed pin: the address under
/// the pin is looked up whenever the map rests, shown in the panel, and confirmed with the
/// button; a pickup with entrances also offers them on a wheel. The concrete screens say what
/// the title is and what confirming (and changing) does.
class MapAddressScreen : public Screen {
    Q_OBJECT
    Q_PROPERTY(tindaro::MapWidget* mapWidget READ mapWidget CONSTANT)
    Q_PROPERTY(bool isPickup READ isPickup CONSTANT)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(int titleSize READ titleSize CONSTANT)
    Q_PROPERTY(bool showChangeButton READ showChangeButton CONSTANT)
    Q_PROPERTY(bool showNote READ showNote CONSTANT)
    Q_PROPERTY(QString pinIcon READ pinIcon CONSTANT)
    Q_PROPERTY(QString confirmTitle READ confirmTitle CONSTANT)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    Q_PROPERTY(QString targetName READ targetName NOTIFY targetChanged)
    Q_PROPERTY(QString targetAddress READ targetAddress NOTIFY targetChanged)
    Q_PROPERTY(bool showEntranceWheel READ showEntranceWheel NOTIFY targetChanged)
    Q_PROPERTY(QStringList entrances READ entrances NOTIFY targetChanged)
    Q_PROPERTY(int entranceIndex READ entranceIndex NOTIFY targetChanged)
    Q_PROPERTY(bool confirmEnabled READ confirmEnabled NOTIFY buttonsChanged)
    Q_PROPERTY(bool changeEnabled READ changeEnabled NOTIFY buttonsChanged)
    Q_PROPERTY(QString note READ note WRITE setNote NOTIFY noteChanged)

public:
    /// The screen's waits; tests shorten them.
    struct Timings {
        std::chrono::milliseconds buttonsSettle{500};
        std::chrono::milliseconds wheelSettle{500};
        std::chrono::milliseconds idleAfterMove{2000};
        std::chrono::milliseconds cameraAnimation{400};
        std::chrono::milliseconds mapRest{500};
        std::chrono::milliseconds startLoading{1000};
    };
    static Timings& timings();

    static constexpr int kNoteMaxLength = 100;
    static constexpr double kZoom = 18;
    static constexpr const char* kSuggestionPrefix = "suggestion_";
    static constexpr const char* kEntrancePrefix = "entrance_";
    static constexpr const char* kPickupPin = "image://tindaro/ic_pickup_point.png";
    static constexpr const char* kDropOffPin = "image://tindaro/ic_drop_off_point.png";

    struct Look {
        bool showChangeButton = false;
        bool showNote = false;
        QString title;
        int titleSize = 16;
    };

    MapAddressScreen(Navigator& navigator, Route& route, PlatformChannelPtr platformChannel,
                     PickAddressArguments arguments, Look look);
    ~MapAddressScreen() override;

    void initState() override;
    void dispose() override;

    const PickAddressArguments& arguments() const { return arguments_; }
    MapWidget* mapWidget() const { return mapWidget_.get(); }
    bool isPickup() const { return arguments_.isPickup; }
    QString title() const { return look_.title; }
    int titleSize() const { return look_.titleSize; }
    bool showChangeButton() const { return look_.showChangeButton; }
    bool showNote() const { return look_.showNote; }
    QString pinIcon() const;
    QString confirmTitle() const;
    bool loading() const { return loading_; }
    QString targetName() const;
    QString targetAddress() const;
    bool showEntranceWheel() const;
    QStringList entrances() const;
    int entranceIndex() const;
    bool confirmEnabled() const;
    bool changeEnabled() const;
    QString note() const { return note_; }
    void setNote(const QString& note);

    const RouteStopPtr& targetStop() const { return targetStop_; }
    const std::vector<RouteStopPtr>& nearbyStops() const { return nearbyStops_; }

    Q_INVOKABLE void onBackTap();
    Q_INVOKABLE void onMyLocationTap();
    Q_INVOKABLE void onConfirmTapped();
    Q_INVOKABLE void onChangeTapped();
    /// The wheel moved to `index`; it is taken once the wheel has rested there.
    Q_INVOKABLE void onEntranceWheelMoved(int index);

signals:
    void loadingChanged();
    void targetChanged();
    void buttonsChanged();
    void noteChanged();

protected:
    /// The stop under the pin (null when there is none) and the note, trimmed.
    virtual void onConfirmTap(RouteStopPtr stop, QString note) = 0;
    virtual void onChangeTap() {}
    PlatformChannelPtr platformChannel() const { return platformChannel_; }

private:
    /// Where the map looks first: the start stop's selected entrance, else the stop, else the
    /// position to look up.
    std::optional<MapPosition> firstCameraTarget() const;
    /// Looks the start position up, or shows the start stop, or closes the screen.
    void start();
    void onState(const std::shared_ptr<const UIState>& state);
    void selectEntrance(int index);
    static QCoro::Task<> showCandidates(QPointer<MapAddressScreen> self,
                                        std::vector<RouteStopPtr> candidates, RouteStopPtr target);
    /// With the map marked busy by the caller: animates the camera to `position` (when
    /// given), then marks the map idle `idleAfterMove` later.
    static QCoro::Task<> moveThenRest(QPointer<MapAddressScreen> self,
                                      std::optional<MapPosition> position);
    static QCoro::Task<> goToMyLocation(QPointer<MapAddressScreen> self);

    PlatformChannelPtr platformChannel_;
    PickAddressArguments arguments_;
    Look look_;
    std::shared_ptr<PickAddressCubit> cubit_;
    std::unique_ptr<MapWidget> mapWidget_;
    QPointer<MapView> view_;
    QPointer<MapWidgetController> controller_;
    Debouncer wheel_;
    QTimer settle_;
    bool settled_ = false;
    bool started_ = false;
    bool loading_ = false;
    std::optional<bool> lastConfirmEnabled_;
    std::vector<RouteStopPtr> nearbyStops_;
    RouteStopPtr targetStop_;
    QString note_;
};

}  // namespace tindaro
