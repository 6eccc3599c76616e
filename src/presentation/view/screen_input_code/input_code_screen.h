#pragma once

#include "config/language.h"
#include "domain/entities/driver_info_book_now/driver_info_book_now.h"
#include "domain/entities/order_info/order_info.h"
#include "platform_channel/platform_channel.h"
#include "presentation/blocs/booking/booking_cubit.h"
#include "presentation/navigation/screen.h"

#include <QtQml/qqmlregistration.h>
#include <QVariantList>
#include <memory>
#include <optional>

namespace tindaro {

class Route;

/// "/input-code": booking with a driver met in the street. The rider types the driver's
/// four-character code, sees who it belongs to and confirms; the order composed on the
/// booking screen below is then placed with that driver. The screen works on the booking's
/// own holder (shared through the route's scope): it shows the draft, stores it as pending,
/// looks the driver up and places the order.
class InputCodeScreen : public tindaro::Screen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("created by the module")
    Q_PROPERTY(QString code READ code NOTIFY codeChanged)
    Q_PROPERTY(int codeLength MEMBER kCodeLength CONSTANT)
    /// The server's reason the code was refused; empty for none.
    Q_PROPERTY(QString description READ description NOTIFY descriptionChanged)
    Q_PROPERTY(QString serviceIcon READ serviceIcon NOTIFY serviceIconChanged)
    Q_PROPERTY(QString serviceName READ serviceName NOTIFY serviceNameChanged)
    Q_PROPERTY(QVariantList routeRows READ routeRows NOTIFY routeRowsChanged)
    Q_PROPERTY(QString paymentIcon READ paymentIcon NOTIFY paymentIconChanged)
    Q_PROPERTY(QString paymentName READ paymentName NOTIFY paymentNameChanged)
    Q_PROPERTY(QString priceText READ priceText NOTIFY priceTextChanged)

public:
    static constexpr int kCodeLength = 4;

    InputCodeScreen(Navigator& navigator, Route& route, PlatformChannelPtr platformChannel,
                    Language language);

    void initState() override;
    void dispose() override;

    QString code() const { return code_; }
    QString description() const { return description_; }
    QString serviceIcon() const { return serviceIcon_; }
    QString serviceName() const { return serviceName_; }
    QVariantList routeRows() const { return routeRows_; }
    QString paymentIcon() const { return paymentIcon_; }
    QString paymentName() const { return paymentName_; }
    QString priceText() const { return priceText_; }
    const std::optional<DriverInfoBookNow>& driver() const { return driver_; }
    bool sheetShown() const;

    /// The code field's text changed (typed or pasted); returns what the field must hold:
    /// only 0-9 and "+", at most four of them.
    Q_INVOKABLE QString onCodeEdited(const QString& text);
    Q_INVOKABLE void onCloseTap();

    static QString codeCharacters(const QString& text);

signals:
    void codeChanged();
    void descriptionChanged();
    void serviceIconChanged();
    void serviceNameChanged();
    void routeRowsChanged();
    void paymentIconChanged();
    void paymentNameChanged();
    void priceTextChanged();
    /// The field is emptied and takes the keyboard again.
    void codeReset();

private:
    void onState(const BookingCubit::State& state);
    /// Shows the order summary of `order`.
    void showOrder(const OrderInfo& order);
    void setDescription(QString description);
    void openSheet(const DriverInfoBookNow& driver);
    void closeSheet();
    void confirmDriver();
    void notMyDriver();
    void showError(const QString& message);

    PlatformChannelPtr platformChannel_;
    Language language_;
    std::shared_ptr<BookingCubit> cubit_;
    std::optional<DriverInfoBookNow> driver_;
    std::weak_ptr<Route> sheet_;
    QString code_;
    QString description_;
    QString serviceIcon_;
    QString serviceName_;
    QVariantList routeRows_;
    QString paymentIcon_;
    QString paymentName_;
    QString priceText_;
    bool closing_ = false;
};

}  // namespace tindaro
