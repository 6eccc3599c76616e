#pragma once

#include "domain/entities/for_other_booking_info/for_other_booking_info.h"
#include "platform_channel/contact_book.h"
#include "platform_channel/platform_channel.h"
#include "presentation/navigation/screen.h"

#include <QtQml/qqmlregistration.h>
#include <QCoro/QCoroTask>
#include <QVariantList>
#include <optional>
#include <vector>

namespace tindaro {

/// "/for-other-booking": who will actually ride. A name, typed or picked from the phone's
/// contacts (suggested as it is typed), and a phone number the host checks. Closes with a
/// `ForOtherBookingInfo` on "confirm", with nothing otherwise. Opened with the person the
/// order already has, or nothing.
class ForOtherBookingScreen : public tindaro::Screen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("created by the module")
    Q_PROPERTY(QString initialName READ initialName CONSTANT)
    Q_PROPERTY(QString initialPhone READ initialPhone CONSTANT)
    Q_PROPERTY(int nameMaxLength MEMBER kNameMaxLength CONSTANT)
    Q_PROPERTY(int phoneMaxLength MEMBER kPhoneMaxLength CONSTANT)
    /// One entry per contact suggested for the name typed: "name" and "phone" (its first).
    Q_PROPERTY(QVariantList suggestions READ suggestions NOTIFY suggestionsChanged)
    /// The suggestion the keyboard's arrows point at; -1 for none.
    Q_PROPERTY(int highlighted READ highlighted NOTIFY highlightedChanged)
    Q_PROPERTY(bool showContactsIcon READ showContactsIcon NOTIFY showContactsIconChanged)
    Q_PROPERTY(bool showPhoneError READ showPhoneError NOTIFY showPhoneErrorChanged)
    Q_PROPERTY(bool canConfirm READ canConfirm NOTIFY canConfirmChanged)

public:
    static constexpr int kNameMaxLength = 50;
    static constexpr int kPhoneMaxLength = 20;

    ForOtherBookingScreen(Navigator& navigator, Route& route, PlatformChannelPtr platformChannel,
                          std::shared_ptr<ContactBook> contactBook);

    void initState() override;

    QString initialName() const { return initialName_; }
    QString initialPhone() const { return initialPhone_; }
    QVariantList suggestions() const;
    int highlighted() const { return highlighted_; }
    bool showContactsIcon() const { return showContactsIcon_; }
    /// The host said no to the number in the field (an empty field shows nothing, nor does
    /// a number still being checked).
    bool showPhoneError() const { return showPhoneError_; }
    bool canConfirm() const { return canConfirm_; }
    const std::vector<DeviceContact>& contacts() const { return contacts_; }
    const QString& name() const { return name_; }
    const QString& phone() const { return phone_; }

    /// The name field's text changed.
    Q_INVOKABLE void onNameEdited(const QString& text);
    /// The name field lost the keyboard: its suggestions close.
    Q_INVOKABLE void onNameFocusLost();
    /// The phone field's text changed; returns what the field must hold (only 0-9 and "+",
    /// at most 20 of them).
    Q_INVOKABLE QString onPhoneEdited(const QString& text);
    Q_INVOKABLE void onSuggestionTap(int index);
    /// The keyboard's up or down arrow in the name field.
    Q_INVOKABLE void onHighlightMove(int step);
    /// The keyboard's enter in the name field: the highlighted suggestion, if any.
    Q_INVOKABLE void onNameSubmitted();
    Q_INVOKABLE void onContactsIconTap();
    Q_INVOKABLE void onConfirmTap();
    Q_INVOKABLE void onBackTap();

    static QString phoneCharacters(const QString& text);

signals:
    void suggestionsChanged();
    void highlightedChanged();
    void showContactsIconChanged();
    void showPhoneErrorChanged();
    void canConfirmChanged();
    /// A chosen contact replaces both fields' texts.
    void fieldsReplaced(const QString& name, const QString& phone);

private:
    void checkPhone();
    /// The form's verdicts, from the fields and the host's last answer.
    void refreshForm();
    void choose(const DeviceContact& contact);
    void refreshSuggestions();
    void setHighlighted(int index);
    // Reading the contacts, one step per answer of the device.
    void loadContacts();
    void onPermissionStatus(ContactsPermission status);
    void readContacts();
    void explainPermission();

    PlatformChannelPtr platformChannel_;
    std::shared_ptr<ContactBook> contactBook_;
    QString initialName_;
    QString initialPhone_;
    QString name_;
    QString phone_;
    /// The host's last verdict, and the phone text it was given for.
    bool phoneValid_ = false;
    std::optional<QString> checkedPhone_;
    std::vector<DeviceContact> contacts_;
    std::vector<const DeviceContact*> suggested_;
    bool suggestionsOpen_ = false;
    int highlighted_ = -1;
    bool loadingContacts_ = false;
    bool closing_ = false;
    bool showContactsIcon_ = true;
    bool showPhoneError_ = false;
    bool canConfirm_ = false;
};

}  // namespace tindaro
