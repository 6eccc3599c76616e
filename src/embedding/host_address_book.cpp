/*
 * Adapts the host's callback-style embed::AddressBook to the module's coroutine ContactBook. Each
 * request builds a HostAnswer with a fallback value. It passes the host a done function through
 * ask, which runs the call through callIntoHost_ and logs anything thrown. It then returns a task
 * that awaits the answer. The first value any copy of done receives is queued to the application
 * object, which stores it and completes the waiting coroutine on a later turn. Once the HostAnswer
 * and every copy of done are gone unanswered, the fallback is taken instead.
 */
#include "embedding/host_address_book.h"

#include "core/async/completion.h"
#include "core/logger.h"

#include <QCoreApplication>
#include <mutex>
#include <stdexcept>

namespace tindaro {

namespace {

/// The host's answer to one request: the first one given, from any thread, is kept and the
/// waiting coroutine resumes on the application's thread; when this object and every copy of
/// the function the host was given are gone unanswered, `fallback` is the answer.
template <typename T>
class HostAnswer {
public:
    explicit HostAnswer(T fallback)
        : state_(std::make_shared<State>(std::move(fallback))),
          dropGuard_(std::make_shared<DropGuard>(state_)) {}

    /// The host's `done`; all its copies answer the same request.
    std::function<void(T)> done() const {
        // Each copy holds the DropGuard, so the fallback fires only after the HostAnswer and the
        // last copy are destroyed; if the host answered first, take ignores it.
        return [dropGuard = dropGuard_](T value) { dropGuard->state->take(std::move(value)); };
    }

    /// Completes with the answer.
    QCoro::Task<T> value() const { return await(state_); }

private:
    // Owned jointly by the HostAnswer, the DropGuard and the awaiting task; shared_from_this in
    // take also keeps it alive until the queued lambda has run, even when every other owner is
    // already gone.
    struct State : std::enable_shared_from_this<State> {
        explicit State(T fallback) : fallback(std::move(fallback)) {}

        // The flag is set under the mutex before anything is posted, so at most one answer is
        // posted: after done(granted) then done(denied), the second call returns here, as does the
        // guard's later fallback.
        void take(T answer) {
            {
                const std::lock_guard lock(mutex);
                if (taken) {
                    return;
                }
                taken = true;
            }
            // Without an application nothing is posted, and the waiting coroutine is never
            // resumed.
            auto* app = QCoreApplication::instance();
            if (app == nullptr) {
                return;  // the application is gone, and whatever waited with it
            }
            // Queued even when take runs on the application's thread, so the value is stored and
            // the completion fired only on that thread, on a later turn of its event loop.
            QMetaObject::invokeMethod(
                app,
                [self = this->shared_from_this(), answer = std::move(answer)]() mutable {
                    self->value = std::move(answer);
                    self->completion->complete();
                },
                Qt::QueuedConnection);
        }

        const T fallback;
        std::mutex mutex;
        bool taken = false;
        T value{};
        std::shared_ptr<Completion> completion = std::make_shared<Completion>();
    };

    /// Goes with the last copy of the host's `done`.
    struct DropGuard {
        explicit DropGuard(std::shared_ptr<State> state) : state(std::move(state)) {}
        // Runs on whichever thread drops the last reference, possibly a host thread; take's mutex
        // orders it against a concurrent answer.
        ~DropGuard() { state->take(state->fallback); }
        DropGuard(const DropGuard&) = delete;
        DropGuard& operator=(const DropGuard&) = delete;
        std::shared_ptr<State> state;
    };

    // Static and taking the state by value, so the coroutine frame keeps the state alive after the
    // request's local HostAnswer is destroyed on return.
    static QCoro::Task<T> await(std::shared_ptr<State> state) {
        co_await *state->completion;
        co_return std::move(state->value);
    }

    std::shared_ptr<State> state_;
    /// Held here too, so that a request never handed to the host ends as well.
    std::shared_ptr<DropGuard> dropGuard_;
};

ContactsPermission permissionOf(embed::ContactsPermission permission) {
    switch (permission) {
        case embed::ContactsPermission::granted:
            return ContactsPermission::granted;
        case embed::ContactsPermission::denied:
            return ContactsPermission::denied;
        case embed::ContactsPermission::permanentlyDenied:
            return ContactsPermission::permanentlyDenied;
        case embed::ContactsPermission::restricted:
            return ContactsPermission::restricted;
    }
    // Reached only for a value outside the enumerators, which then reads as restricted, the same
    // as the requests' fallback.
    return ContactsPermission::restricted;
}

QCoro::Task<ContactsPermission> permissionFrom(QCoro::Task<embed::ContactsPermission> answer) {
    co_return permissionOf(co_await std::move(answer));
}

QCoro::Task<std::vector<DeviceContact>> contactsFrom(
    QCoro::Task<std::vector<embed::Contact>> answer) {
    auto given = co_await std::move(answer);
    std::vector<DeviceContact> contacts;
    contacts.reserve(given.size());
    for (auto& contact : given) {
        contacts.push_back(DeviceContact{.displayName = std::move(contact.displayName),
                                         .phones = std::move(contact.phoneNumbers)});
    }
    co_return contacts;
}

}  // namespace

// The only throwing path of the address book: both the host's book and the call runner must be
// present.
HostAddressBook::HostAddressBook(std::shared_ptr<embed::AddressBook> book,
                                 CallIntoHost callIntoHost)
    : book_(std::move(book)), callIntoHost_(std::move(callIntoHost)) {
    if (!book_ || !callIntoHost_) {
        throw std::invalid_argument("An address book needs the host's book");
    }
}

// If the host throws before keeping a copy of done, or callIntoHost_ never runs the call, the
// answer becomes the fallback once the request's HostAnswer goes.
void HostAddressBook::ask(const char* what,
                          const std::function<void(embed::AddressBook&)>& request) {
    try {
        callIntoHost_([&] { request(*book_); });
    } catch (const std::exception& error) {
        logger().error("Error", std::string("Address book ") + what + ": " + error.what());
    } catch (...) {
        logger().error("Error", std::string("Address book ") + what + ": unknown exception");
    }
}

QCoro::Task<ContactsPermission> HostAddressBook::permissionStatus() {
    // Example: a host that never stores done leaves only this HostAnswer's guard reference, so on
    // return the guard fires and the task yields restricted on a later turn.
    const HostAnswer answer(embed::ContactsPermission::restricted);
    ask("permissionStatus",
        [&](embed::AddressBook& book) { book.permissionStatus(answer.done()); });
    return permissionFrom(answer.value());
}

QCoro::Task<ContactsPermission> HostAddressBook::requestPermission() {
    const HostAnswer answer(embed::ContactsPermission::restricted);
    ask("requestPermission",
        [&](embed::AddressBook& book) { book.requestPermission(answer.done()); });
    return permissionFrom(answer.value());
}

QCoro::Task<bool> HostAddressBook::shouldShowRationale() {
    // The host's bool needs no conversion, so its task is returned as is; a dropped request reads
    // as false.
    const HostAnswer answer(false);
    ask("shouldShowRationale",
        [&](embed::AddressBook& book) { book.shouldShowRationale(answer.done()); });
    return answer.value();
}

QCoro::Task<bool> HostAddressBook::openAppSettings() {
    const HostAnswer answer(false);
    ask("openAppSettings", [&](embed::AddressBook& book) { book.openAppSettings(answer.done()); });
    return answer.value();
}

QCoro::Task<std::vector<DeviceContact>> HostAddressBook::contacts() {
    // A dropped or failed request reads as a device with zero contacts.
    const HostAnswer answer(std::vector<embed::Contact>{});
    ask("contacts", [&](embed::AddressBook& book) { book.contacts(answer.done()); });
    return contactsFrom(answer.value());
}

}  // namespace tindaro
