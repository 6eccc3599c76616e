#pragma once

#include <QCoro/QCoroTask>
#include <memory>
#include <string>
#include <vector>

namespace tindaro {

/// The device's answer about reading the contacts, as the phone systems give it.
enum class ContactsPermission {
    granted,
    /// Not granted yet; asking may show the system's prompt.
    denied,
    /// Refused for good: only the app's settings page can grant it now.
    permanentlyDenied,
    /// The device does not let this app have it (parental controls, no address book).
    restricted,
};

/// One entry of the device's address book.
struct DeviceContact {
    std::string displayName;
    /// As stored on the phone: blanks, dots and "+" kept.
    std::vector<std::string> phones;

    bool operator==(const DeviceContact&) const = default;
};

/// The device's address book and its permission, which no Qt module offers: on a phone the
/// embedder answers it from the system (Android's ContactsContract and runtime permission,
/// iOS's Contacts framework); the desktop runner and the tests use the stand-in host's.
/// Every call answers later, on the Qt main thread, and never throws.
class ContactBook {
public:
    virtual ~ContactBook();

    virtual QCoro::Task<ContactsPermission> permissionStatus() = 0;
    /// Asks the user (the system prompt) and tells what the permission is afterwards.
    virtual QCoro::Task<ContactsPermission> requestPermission() = 0;
    /// Android's "should show request permission rationale": the user refused once and the
    /// app should explain before asking again. Always false on iOS.
    virtual QCoro::Task<bool> shouldShowRationale() = 0;
    /// Opens the system settings page of the app; false when it could not be opened.
    virtual QCoro::Task<bool> openAppSettings() = 0;
    /// Every contact, in the address book's order; empty without the permission.
    virtual QCoro::Task<std::vector<DeviceContact>> contacts() = 0;
};

/// A device without an address book the module may read.
class UnavailableContactBook : public ContactBook {
public:
    QCoro::Task<ContactsPermission> permissionStatus() override;
    QCoro::Task<ContactsPermission> requestPermission() override;
    QCoro::Task<bool> shouldShowRationale() override;
    QCoro::Task<bool> openAppSettings() override;
    QCoro::Task<std::vector<DeviceContact>> contacts() override;
};

}  // namespace tindaro
