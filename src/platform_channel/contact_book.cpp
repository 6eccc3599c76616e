#include "platform_channel/contact_book.h"

#include "platform_channel/platform_binding.h"

namespace tindaro {

ContactBook::~ContactBook() = default;

std::shared_ptr<ContactBook> ContactBook::current() {
    if (PlatformBinding::isInstalled()) {
        if (auto book = PlatformBinding::instance().contacts()) {
            return book;
        }
    }
    static const auto unavailable = std::make_shared<UnavailableContactBook>();
    return unavailable;
}

QCoro::Task<ContactsPermission> UnavailableContactBook::permissionStatus() {
    co_return ContactsPermission::restricted;
}

QCoro::Task<ContactsPermission> UnavailableContactBook::requestPermission() {
    co_return ContactsPermission::restricted;
}

QCoro::Task<bool> UnavailableContactBook::shouldShowRationale() {
    co_return false;
}

QCoro::Task<bool> UnavailableContactBook::openAppSettings() {
    co_return false;
}

QCoro::Task<std::vector<DeviceContact>> UnavailableContactBook::contacts() {
    co_return std::vector<DeviceContact>{};
}

}  // namespace tindaro
