/*
 * Backs the form for booking a ride for someone else: a name field with contact suggestions, and a
 * phone field whose text the host checks through NumberUtils. Each edit updates name_ or phone_,
 * and refreshForm then derives the error and confirm flags from the fields and the host's last
 * answer. That answer counts only for the exact text it was given. Contacts load once, through a
 * chain of asynchronous permission steps that each continue in a whenDone callback. Suggestions
 * are pointers into contacts_, rebuilt whenever contacts_ or the name changes, and closing_ lets
 * only the first confirm or back tap close.
 */
#include "presentation/view/screen_for_other_booking/for_other_booking_screen.h"

#include "core/async/start_detached.h"
#include "presentation/widget/dialog_utils.h"
#include "presentation/widget/qt_text.h"
#include "utils/input_validator.h"
#include "utils/number_utils.h"

#include <algorithm>

namespace tindaro {

namespace {

// Drops every whitespace character and keeps the rest, so "+1 555 0100" becomes "+15550100".
QString withoutBlanks(const std::string& phone) {
    QString kept;
    for (const QChar c : qtText(phone)) {
        if (!c.isSpace()) {
            kept.append(c);
        }
    }
    return kept;
}

}  // namespace

ForOtherBookingScreen::ForOtherBookingScreen(Navigator& navigator, Route& route,
                                             PlatformChannelPtr platformChannel,
                                             std::shared_ptr<ContactBook> contactBook)
    : Screen(navigator, route),
      platformChannel_(std::move(platformChannel)),
      contactBook_(std::move(contactBook)) {
    // Arguments of any other type, or none, leave both fields empty. The earlier phone goes
    // through the same filter as typing, and the name through the same length cut.
    if (const auto* earlier = std::any_cast<ForOtherBookingInfo>(&settings().arguments)) {
        initialName_ = qtText(earlier->name).left(kNameMaxLength);
        initialPhone_ = phoneCharacters(qtText(earlier->phone));
        name_ = initialName_;
        phone_ = initialPhone_;
    }
}

void ForOtherBookingScreen::initState() {
    // A preset phone is checked at once, so confirm can become enabled without any edit.
    if (!phone_.isEmpty()) {
        checkPhone();
    }
    loadContacts();
}

QString ForOtherBookingScreen::phoneCharacters(const QString& typed) {
    return digitsAndPlus(typed, kPhoneMaxLength);
}

// --- The form ------------------------------------------------------------------------------

void ForOtherBookingScreen::refreshForm() {
    // The host's answer counts only while it is for the text now in the field. For example, with
    // checkedPhone_ "+123" and phone_ "+1234", both flags stay false until the new answer arrives.
    // An empty field never counts, so it shows no error and cannot confirm.
    const bool checked = !phone_.isEmpty() && checkedPhone_ == phone_;
    assign(showPhoneError_, checked && !phoneValid_, &ForOtherBookingScreen::showPhoneErrorChanged);
    assign(canConfirm_, checked && phoneValid_ && !name_.trimmed().isEmpty(),
           &ForOtherBookingScreen::canConfirmChanged);
}

void ForOtherBookingScreen::onNameEdited(const QString& typed) {
    name_ = typed.left(kNameMaxLength);
    // Any edit reopens the suggestions, even right after one was chosen.
    suggestionsOpen_ = true;
    refreshSuggestions();
    refreshForm();
}

void ForOtherBookingScreen::onNameFocusLost() {
    if (suggestionsOpen_) {
        suggestionsOpen_ = false;
        refreshSuggestions();
    }
}

QString ForOtherBookingScreen::onPhoneEdited(const QString& typed) {
    const auto kept = phoneCharacters(typed);
    // If the filtered text is unchanged, as when a typed letter is dropped, no new check starts.
    // The filtered text is still returned so the field can undo the keystroke.
    if (kept != phone_) {
        phone_ = kept;
        checkPhone();
        refreshForm();
    }
    return kept;
}

void ForOtherBookingScreen::checkPhone() {
    // Checks are not cancelled: an answer for a text the field no longer holds is dropped,
    // so a slow "valid" for an earlier number cannot enable "confirm" for this one.
    const QString phone = phone_;
    whenDone(NumberUtils::validPhoneNumber(*platformChannel_, phone.toStdString()),
             [this, phone](bool valid) {
                 if (phone != phone_) {
                     return;
                 }
                 phoneValid_ = valid;
                 checkedPhone_ = phone;
                 refreshForm();
             });
}

void ForOtherBookingScreen::onConfirmTap() {
    // closing_ is set before close() so that a second tap while closing does nothing.
    if (closing_) {
        return;
    }
    closing_ = true;
    // Confirm without a checked valid phone and a non-blank name closes with no result, as back
    // does.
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
    const auto typed = name_.toLower();
    // A match is a case-insensitive substring of the contact's display name. An empty name or
    // closed suggestions leave the list empty.
    if (suggestionsOpen_ && !typed.isEmpty()) {
        for (const auto& contact : contacts_) {
            if (qtText(contact.displayName).toLower().contains(typed)) {
                suggested_.push_back(&contact);
            }
        }
    }
    emit suggestionsChanged();
    // Every rebuild drops the highlight, because its index may no longer point at the same
    // contact.
    setHighlighted(-1);
}

void ForOtherBookingScreen::setHighlighted(int index) {
    assign(highlighted_, index, &ForOtherBookingScreen::highlightedChanged);
}

QVariantList ForOtherBookingScreen::suggestions() const {
    QVariantList rows;
    for (const auto* contact : suggested_) {
        rows.append(
            QVariantMap{{QStringLiteral("name"), qtText(contact->displayName)},
                        {QStringLiteral("phone"),
                         contact->phones.empty() ? QString() : qtText(contact->phones.front())}});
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
    // Clamping keeps the highlight on a row. From -1, a step of +1 and a step of -1 both land on
    // 0.
    setHighlighted(std::clamp(highlighted_ + step, 0, last));
}

void ForOtherBookingScreen::onNameSubmitted() {
    // Without a highlighted row, enter only closes the suggestions.
    if (highlighted_ >= 0) {
        onSuggestionTap(highlighted_);
    } else {
        onNameFocusLost();
    }
}

void ForOtherBookingScreen::choose(const DeviceContact& chosen) {
    // Copied first: `chosen` lives in `contacts_`, which nothing below changes, but the
    // suggestions pointing at it are rebuilt.
    name_ = qtText(chosen.displayName).left(kNameMaxLength);
    // Only the contact's first number is used. Its blanks are removed, but it does not pass
    // through the typing filter or the length cut.
    phone_ = chosen.phones.empty() ? QString() : withoutBlanks(chosen.phones.front());
    suggestionsOpen_ = false;
    refreshSuggestions();
    // The fields are told their new texts, since the rider did not type them.
    emit fieldsReplaced(name_, phone_);
    checkPhone();
    refreshForm();
}

// --- Contacts ------------------------------------------------------------------------------

void ForOtherBookingScreen::onContactsIconTap() {
    loadContacts();
}

void ForOtherBookingScreen::loadContacts() {
    // A non-empty list or a load in progress makes this a no-op. After a refusal both are false
    // again, so the contacts icon can retry.
    if (!contacts_.empty() || loadingContacts_) {
        return;
    }
    loadingContacts_ = true;
    whenDone(contactBook_->permissionStatus(),
             [this](ContactsPermission status) { onPermissionStatus(status); });
}

void ForOtherBookingScreen::onPermissionStatus(ContactsPermission status) {
    if (status == ContactsPermission::granted) {
        readContacts();
        return;
    }
    if (status == ContactsPermission::permanentlyDenied) {
        explainPermission();
        return;
    }
    // A rider who refused once is told why before the system asks again.
    whenDone(contactBook_->shouldShowRationale(), [this](bool explainFirst) {
        if (explainFirst) {
            explainPermission();
            return;
        }
        whenDone(contactBook_->requestPermission(), [this](ContactsPermission answer) {
            if (answer == ContactsPermission::granted) {
                readContacts();
            } else {
                explainPermission();
            }
        });
    });
}

void ForOtherBookingScreen::readContacts() {
    whenDone(contactBook_->contacts(), [this](std::vector<DeviceContact> all) {
        loadingContacts_ = false;
        // Contacts without a phone are dropped, so every suggestion has a number to fill in.
        std::erase_if(all, [](const DeviceContact& contact) { return contact.phones.empty(); });
        contacts_ = std::move(all);
        refreshSuggestions();
        // The icon stays only while there are no usable contacts, which leaves a way to load
        // again.
        assign(showContactsIcon_, contacts_.empty(),
               &ForOtherBookingScreen::showContactsIconChanged);
    });
}

void ForOtherBookingScreen::explainPermission() {
    // Clearing the flag lets the contacts icon start the permission chain again.
    loadingContacts_ = false;
    PrimaryDialogOptions options{
        .headerImage = QStringLiteral("image://tindaro/bg_access_contact.png"),
        .negativeTitle = qtTrId("do_not_allow"),
        .title = qtTrId("access_contacts")};
    // Coming back from the settings does not reload the contacts: the contacts icon does.
    startDetached(DialogUtils::showPrimaryDialog(
        qtTrId("access_contacts_desc"), navigator(),
        [book = contactBook_] { startDetached(book->openAppSettings()); }, qtTrId("allow"),
        std::move(options)));
}

}  // namespace tindaro
