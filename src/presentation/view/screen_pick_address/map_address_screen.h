#pragma once

#include "core/debouncer.h"
#include "domain/entities/route_stop/route_stop.h"
#include "platform_channel/platform_channel.h"
#include "presentation/blocs/pick_address/pick_address_cubit.h"
#include "presentation/navigation/arguments/pick_address_arguments.h"
#include "presentation/navigation/screen.h"
#include "presentation/widget/map/map_widget.h"

#include <QtQml/qqmlregistration.h>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <chrono>
#include <memory>
#include <optional>
#include <vector>

namespace tindaro {

/// A screen that designates a stop by moving the map under a fixed pin: the address under
/// the pin is looked up whenever the map rests, shown in the panel, and confirmed with the
/// button; a pickup with entrances also offers them on a wheel. The concrete screens say what
/// the title is and what confirming (and changing) does.
class MapAddressScreen : public tindaro::Screen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("created by the module")
    Q_PROPERTY(tindaro::MapWidget* mapWidget READ mapWidget CONSTANT)
    Q_PROPERTY(bool isPickup READ isPickup CONSTANT)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(int titleSize READ titleSize CONSTANT)
    Q_PROPERTY(bool showChangeButton READ showChangeButton CONSTANT)
    Q_PROPERTY(bool showNote READ showNote CONSTANT)
    Q_PROPERTY(QString pinIcon READ pinIcon CONSTANT)
    Q_PROPERTY(QString confirmTitle READ confirmTitle CONSTANT)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    Q_PROPERTY(QString targetName READ targetName NOTIFY targetNameChanged)
    Q_PROPERTY(QString targetAddress READ targetAddress NOTIFY targetAddressChanged)
    Q_PROPERTY(bool showEntranceWheel READ showEntranceWheel NOTIFY showEntranceWheelChanged)
    Q_PROPERTY(QStringList entrances READ entrances NOTIFY entrancesChanged)
    Q_PROPERTY(int entranceIndex READ entranceIndex NOTIFY entranceIndexChanged)
    Q_PROPERTY(bool confirmEnabled READ confirmEnabled NOTIFY confirmEnabledChanged)
    Q_PROPERTY(bool changeEnabled READ changeEnabled NOTIFY changeEnabledChanged)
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
                     MapTileSource tiles, PickAddressArguments arguments, Look look);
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
    QString targetName() const { return targetName_; }
    QString targetAddress() const { return targetAddress_; }
    bool showEntranceWheel() const { return showEntranceWheel_; }
    QStringList entrances() const { return entrances_; }
    int entranceIndex() const { return entranceIndex_; }
    bool confirmEnabled() const { return confirmEnabled_; }
    bool changeEnabled() const { return changeEnabled_; }
    QString note() const { return note_; }
    void setNote(const QString& note);

    const std::optional<RouteStop>& targetStop() const { return targetStop_; }
    const std::vector<RouteStop>& nearbyStops() const { return nearbyStops_; }

    Q_INVOKABLE void onBackTap();
    Q_INVOKABLE void onMyLocationTap();
    Q_INVOKABLE void onConfirmTapped();
    Q_INVOKABLE void onChangeTapped();
    /// The wheel moved to `index`; it is taken once the wheel has rested there.
    Q_INVOKABLE void onEntranceWheelMoved(int index);

signals:
    void loadingChanged();
    void targetNameChanged();
    void targetAddressChanged();
    void showEntranceWheelChanged();
    void entrancesChanged();
    void entranceIndexChanged();
    void confirmEnabledChanged();
    void changeEnabledChanged();
    void noteChanged();

protected:
    /// The stop under the pin (none when there is none) and the note, trimmed.
    virtual void onConfirmTap(std::optional<RouteStop> stop, QString note) = 0;
    virtual void onChangeTap() {}
    PlatformChannelPtr platformChannel() const { return platformChannel_; }

private:
    /// Where the map looks first: the start stop's selected entrance, else the stop, else the
    /// position to look up.
    std::optional<MapPosition> firstCameraTarget() const;
    /// Looks the start position up, or shows the start stop, or closes the screen.
    void start();
    void onState(const PickAddressCubit::State& state);
    /// Takes the holder's candidates and target: the pins and the camera follow, unless
    /// only the chosen entrance changed, when just the camera does.
    void showTarget(const PickAddressState& found);
    /// Draws the panel's target part and the buttons from the current target.
    void refreshTarget();
    void refreshButtons();
    void showCandidates(const std::vector<RouteStop>& candidates,
                        const std::optional<RouteStop>& target);
    /// With the map marked busy by the caller: animates the camera to `position` (when
    /// given), then marks the map idle `idleAfterMove` later.
    void moveThenRest(std::optional<MapPosition> position);
    void rest();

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
    std::vector<RouteStop> nearbyStops_;
    std::optional<RouteStop> targetStop_;
    QString targetName_;
    QString targetAddress_;
    bool showEntranceWheel_ = false;
    QStringList entrances_;
    int entranceIndex_ = 0;
    bool confirmEnabled_ = false;
    bool changeEnabled_ = false;
    QString note_;
};

}  // namespace tindaro
