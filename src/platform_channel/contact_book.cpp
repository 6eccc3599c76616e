#include "platform_channel/contact_book.h"

namespace tindaro {

ContactBook::~ContactBook() = default;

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
