#pragma once

#include "domain/entities/driver_info_book_now/driver_info_book_now.h"
#include "domain/entities/order_info/order_info.h"
#include "platform_channel/platform_channel.h"
#include "presentation/blocs/booking/booking_cubit.h"
#include "presentation/navigation/screen.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QVariantList>
#include <memory>
#include <optional>

namespace tindaro {

class Route;

/// "/input-code": booking with a driver met in the street. The rider types the driver's
/// four-character code, sees who it belongs to and confirms; the order composed on the
/// booking screen is then placed with that driver. The screen has its own booking state
/// holder: it stores the order as pending, looks the driver up and places the order.
class InputCodeScreen : public Screen {
    Q_OBJECT
    Q_PROPERTY(QString code READ code NOTIFY codeChanged)
    Q_PROPERTY(int codeLength MEMBER kCodeLength CONSTANT)
    /// The server's reason the code was refused; empty for none.
    Q_PROPERTY(QString description READ description NOTIFY codeChanged)
    Q_PROPERTY(QString serviceIcon READ serviceIcon CONSTANT)
    Q_PROPERTY(QString serviceName READ serviceName CONSTANT)
    Q_PROPERTY(QVariantList routeRows READ routeRows CONSTANT)
    Q_PROPERTY(QString paymentIcon READ paymentIcon CONSTANT)
    Q_PROPERTY(QString paymentName READ paymentName CONSTANT)
    Q_PROPERTY(QString priceText READ priceText CONSTANT)

public:
    static constexpr int kCodeLength = 4;

    InputCodeScreen(Navigator& navigator, Route& route, PlatformChannelPtr platformChannel);

    void initState() override;
    void dispose() override;

    QString code() const { return code_; }
    QString description() const { return description_; }
    QString serviceIcon() const;
    QString serviceName() const;
    QVariantList routeRows() const;
    QString paymentIcon() const;
    QString paymentName() const;
    QString priceText() const;
    const std::optional<DriverInfoBookNow>& driver() const { return driver_; }
    bool sheetShown() const;

    /// The code field's text changed (typed or pasted); returns what the field must hold:
    /// only 0-9 and "+", at most four of them.
    Q_INVOKABLE QString onCodeEdited(const QString& text);
    Q_INVOKABLE void onCloseTap();

    static QString codeCharacters(const QString& text);

signals:
    void codeChanged();
    /// The field is emptied and takes the keyboard again.
    void codeReset();

private:
    void onState(const UIStatePtr& state);
    void openSheet(const DriverInfoBookNow& driver);
    void closeSheet();
    void confirmDriver();
    void notMyDriver();
    static QCoro::Task<> showError(QPointer<InputCodeScreen> self, QString message);

    PlatformChannelPtr platformChannel_;
    std::shared_ptr<OrderInfo> orderInfo_;
    std::shared_ptr<BookingCubit> cubit_;
    std::optional<DriverInfoBookNow> driver_;
    std::weak_ptr<Route> sheet_;
    QString code_;
    QString description_;
    bool closing_ = false;
};

}  // namespace tindaro
