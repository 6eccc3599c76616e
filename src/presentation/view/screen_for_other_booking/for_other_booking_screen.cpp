#include "presentation/view/screen_for_other_booking/for_other_booking_screen.h"

#include "core/async/start_detached.h"
#include "presentation/widget/dialog_utils.h"
#include "utils/input_validator.h"
#include "utils/number_utils.h"

#include <algorithm>

namespace tindaro {

namespace {

QString text(const std::string& value) {
    return QString::fromStdString(value);
}

QString withoutBlanks(const std::string& phone) {
    QString kept;
    for (const QChar c : text(phone)) {
        if (!c.isSpace()) {
            kept.append(c);
        }
    }
    return kept;
}

QCoro::Task<> openAppSettings(std::shared_ptr<ContactBook> book) {
    // Coming back from the settings does not reload the contacts: the contacts icon does.
    co_await book->openAppSettings();
}

}  // namespace

ForOtherBookingScreen::ForOtherBookingScreen(Navigator& navigator, Route& route,
                                             PlatformChannelPtr platformChannel,
                                             std::shared_ptr<ContactBook> contactBook)
    : Screen(navigator, route),
      platformChannel_(std::move(platformChannel)),
      contactBook_(std::move(contactBook)) {
    if (const auto* earlier = std::any_cast<ForOtherBookingInfo>(&settings().arguments)) {
        initialName_ = text(earlier->name).left(kNameMaxLength);
        initialPhone_ = phoneCharacters(text(earlier->phone));
        name_ = initialName_;
        phone_ = initialPhone_;
    }
}

void ForOtherBookingScreen::initState() {
    if (!phone_.isEmpty()) {
        checkPhone();
    }
    startDetached(loadContacts(this));
}

QString ForOtherBookingScreen::phoneCharacters(const QString& typed) {
    return digitsAndPlus(typed, kPhoneMaxLength);
}

// --- The form ------------------------------------------------------------------------------

bool ForOtherBookingScreen::showPhoneError() const {
    return !phone_.isEmpty() && checkedPhone_ == phone_ && !phoneValid_;
}

bool ForOtherBookingScreen::canConfirm() const {
    return !name_.trimmed().isEmpty() && !phone_.isEmpty() && checkedPhone_ == phone_ &&
           phoneValid_;
}

void ForOtherBookingScreen::onNameEdited(const QString& typed) {
    name_ = typed.left(kNameMaxLength);
    suggestionsOpen_ = true;
    refreshSuggestions();
    emit formChanged();
}

void ForOtherBookingScreen::onNameFocusLost() {
    if (suggestionsOpen_) {
        suggestionsOpen_ = false;
        refreshSuggestions();
    }
}

QString ForOtherBookingScreen::onPhoneEdited(const QString& typed) {
    const auto kept = phoneCharacters(typed);
    if (kept != phone_) {
        phone_ = kept;
        checkPhone();
        emit formChanged();
    }
    return kept;
}

void ForOtherBookingScreen::checkPhone() {
    startDetached(check(this, phone_));
}

QCoro::Task<> ForOtherBookingScreen::check(QPointer<ForOtherBookingScreen> self, QString phone) {
    auto channel = self->platformChannel_;
    auto verdict = NumberUtils::validPhoneNumber(*channel, phone.toStdString());
    const bool valid = co_await std::move(verdict);
    // Checks are not cancelled: an answer for a text the field no longer holds is dropped,
    // so a slow "valid" for an earlier number cannot enable "confirm" for this one.
    if (!self || !self->mounted() || phone != self->phone_) {
        co_return;
    }
    self->phoneValid_ = valid;
    self->checkedPhone_ = phone;
    emit self->formChanged();
}

void ForOtherBookingScreen::onConfirmTap() {
    if (closing_) {
        return;
    }
    closing_ = true;
    if (!canConfirm()) {
        close();
        return;
    }
    close(ForOtherBookingInfo{.name = name_.trimmed().toStdString(),
                              .phone = phone_.trimmed().toStdString()});
}

void ForOtherBookingScreen::onBackTap() {
    if (closing_) {
        return;
    }
    closing_ = true;
    close();
}

// --- Suggestions ---------------------------------------------------------------------------

void ForOtherBookingScreen::refreshSuggestions() {
    suggested_.clear();
    highlighted_ = -1;
    const auto typed = name_.toLower();
    if (suggestionsOpen_ && !typed.isEmpty()) {
        for (const auto& contact : contacts_) {
            if (text(contact.displayName).toLower().contains(typed)) {
                suggested_.push_back(&contact);
            }
        }
    }
    emit suggestionsChanged();
}

QVariantList ForOtherBookingScreen::suggestions() const {
    QVariantList rows;
    for (const auto* contact : suggested_) {
        rows.append(
            QVariantMap{{QStringLiteral("name"), text(contact->displayName)},
                        {QStringLiteral("phone"),
                         contact->phones.empty() ? QString() : text(contact->phones.front())}});
    }
    return rows;
}

void ForOtherBookingScreen::onSuggestionTap(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= suggested_.size()) {
        return;
    }
    choose(*suggested_[static_cast<std::size_t>(index)]);
}

void ForOtherBookingScreen::onHighlightMove(int step) {
    if (suggested_.empty()) {
        return;
    }
    const int last = static_cast<int>(suggested_.size()) - 1;
    highlighted_ = std::clamp(highlighted_ + step, 0, last);
    emit suggestionsChanged();
}

void ForOtherBookingScreen::onNameSubmitted() {
    if (highlighted_ >= 0) {
        onSuggestionTap(highlighted_);
    } else {
        onNameFocusLost();
    }
}

void ForOtherBookingScreen::choose(const DeviceContact& chosen) {
    // `chosen` lives in `contacts_`, which nothing below changes.
    name_ = text(chosen.displayName).left(kNameMaxLength);
    phone_ = chosen.phones.empty() ? QString() : withoutBlanks(chosen.phones.front());
    suggestionsOpen_ = false;
    refreshSuggestions();
    emit fieldsReplaced(name_, phone_);
    checkPhone();
    emit formChanged();
}

// --- Contacts ------------------------------------------------------------------------------

void ForOtherBookingScreen::onContactsIconTap() {
    startDetached(loadContacts(this));
}

QCoro::Task<> ForOtherBookingScreen::loadContacts(QPointer<ForOtherBookingScreen> self) {
    if (!self->contacts_.empty() || self->loadingContacts_) {
        co_return;
    }
    self->loadingContacts_ = true;
    const auto book = self->contactBook_;
    auto status = co_await book->permissionStatus();
    if (!self || !self->mounted()) {
        co_return;
    }
    if (status != ContactsPermission::granted) {
        bool explainFirst = status == ContactsPermission::permanentlyDenied;
        if (!explainFirst) {
            explainFirst = co_await book->shouldShowRationale();
        }
        if (!explainFirst) {
            status = co_await book->requestPermission();
        }
        if (!self || !self->mounted()) {
            co_return;
        }
        if (explainFirst || status != ContactsPermission::granted) {
            self->loadingContacts_ = false;
            startDetached(showPermissionDialog(self));
            co_return;
        }
    }
    auto all = co_await book->contacts();
    if (!self || !self->mounted()) {
        co_return;
    }
    self->loadingContacts_ = false;
    std::erase_if(all, [](const DeviceContact& contact) { return contact.phones.empty(); });
    self->contacts_ = std::move(all);
    self->refreshSuggestions();
    emit self->contactsChanged();
}

QCoro::Task<> ForOtherBookingScreen::showPermissionDialog(QPointer<ForOtherBookingScreen> self) {
    const auto book = self->contactBook_;
    PrimaryDialogOptions options{
        .headerImage = QStringLiteral("image://tindaro/bg_access_contact.png"),
        .negativeTitle = qtTrId("do_not_allow"),
        .title = qtTrId("access_contacts")};
    // Built before it is awaited: temporaries inside a co_await expression are not safe
    // with this compiler.
    auto shown = DialogUtils::showPrimaryDialog(
        qtTrId("access_contacts_desc"), self->navigator(),
        [book] { startDetached(openAppSettings(book)); }, qtTrId("allow"), std::move(options));
    co_await std::move(shown);
}

}  // namespace tindaro
