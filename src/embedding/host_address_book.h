#pragma once

#include "platform_channel/contact_book.h"

#include <tindaro/tindaro.h>

#include <functional>
#include <memory>

namespace tindaro {

/// The address book a host hands over through the public API, as the module reads it: each
/// request goes to the host's `embed::AddressBook`, whose answer, taken once from any thread,
/// resumes the request on the application's thread on a later turn of the event loop. A
/// request the host drops unanswered, or whose call throws, ends with the answer of a device
/// without contacts. Never throws.
class HostAddressBook : public ContactBook {
public:
    /// Runs one call into the host's code (the embedder counts the calls it is inside of).
    using CallIntoHost = std::function<void(const std::function<void()>&)>;

    HostAddressBook(std::shared_ptr<embed::AddressBook> book, CallIntoHost callIntoHost);

    QCoro::Task<ContactsPermission> permissionStatus() override;
    QCoro::Task<ContactsPermission> requestPermission() override;
    QCoro::Task<bool> shouldShowRationale() override;
    QCoro::Task<bool> openAppSettings() override;
    QCoro::Task<std::vector<DeviceContact>> contacts() override;

private:
    /// Hands `request` the host's book; what it throws is logged, and the answer it dropped
    /// comes as the fallback.
    void ask(const char* what, const std::function<void(embed::AddressBook&)>& request);

    std::shared_ptr<embed::AddressBook> book_;
    CallIntoHost callIntoHost_;
};

}  // namespace tindaro
