#pragma once

// The ride-booking module, embedded in a Qt host application.
//
// The host starts the module in its own QGuiApplication, on the thread that runs it. The
// module then calls the host's methods (method name, argument as JSON text, call id); the
// host answers each call once, with a value, an error or "not implemented", on any thread.
// The module hands control back by calling `onClosed`; the host may also close it.
//
// Everything here is safe to call from the application's thread; `answer`, `fail` and
// `notImplemented`, and the address book's answers, may also be called from any other thread
// (the answer is delivered on the application's thread). Nothing here throws once the module
// has started.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#if defined(_WIN32)
#define TINDARO_EXPORT __declspec(dllexport)
#else
#define TINDARO_EXPORT __attribute__((visibility("default")))
#endif

class QQuickItem;
class QQuickWindow;

namespace tindaro::embed {

/// The library's version, "major.minor.patch".
TINDARO_EXPORT const char* version();

/// What the host tells the module about the device.
struct DeviceFacts {
    enum class Os { android, ios, other };
    /// Language and country joined by an underscore, as the platform reports it ("vi_VN").
    std::string localeName = "vi_VN";
    Os os = Os::other;
};

/// One call of the module to its host.
struct HostCall {
    /// Names the call in the answer; never reused while the module runs.
    std::uint64_t id = 0;
    /// One of the host methods ("setConfig", "getPickup", ...).
    std::string method;
    /// The argument as JSON text: "null" for none; a text argument that holds a JSON object
    /// or list is given as that object or list, any other text as a JSON string.
    std::string argumentJson;
};

/// How an answer was taken.
enum class AnswerResult {
    /// Delivered to the call.
    delivered,
    /// No call with that id is waiting: unknown, already answered, or timed out and dropped.
    unknownCall,
    /// The value is not JSON text (or not valid UTF-8).
    invalidJson,
    /// The module is closed.
    closed,
};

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
struct Contact {
    std::string displayName;
    /// As stored on the phone: blanks, dots and "+" kept.
    std::vector<std::string> phoneNumbers;
};

/// The device's address book, which the host reads for the module (Android's
/// ContactsContract and runtime permission, iOS's Contacts framework). The module asks on the
/// application's thread; the host answers each request exactly once by calling `done`, at once
/// or later, from any thread, and the answer reaches the module on the application's thread on
/// a later turn of the event loop. A `done` dropped unanswered counts as the answer of a device
/// without contacts (restricted, false, no contacts). Texts are UTF-8.
class AddressBook {
public:
    virtual ~AddressBook() = default;

    virtual void permissionStatus(std::function<void(ContactsPermission)> done) = 0;
    /// Asks the user (the system prompt) and tells what the permission is afterwards.
    virtual void requestPermission(std::function<void(ContactsPermission)> done) = 0;
    /// Android's "should show request permission rationale"; false on iOS.
    virtual void shouldShowRationale(std::function<void(bool)> done) = 0;
    /// Opens the system settings page of the app; false when it could not be opened.
    virtual void openAppSettings(std::function<void(bool opened)> done) = 0;
    /// Every contact, in the address book's order; empty without the permission.
    virtual void contacts(std::function<void(std::vector<Contact>)> done) = 0;
};

struct ModuleOptions {
    /// Receives every call of the module to the host, on the application's thread. Required.
    std::function<void(const HostCall&)> onCall;
    /// The module handed control back (the user left it, or it could not start). Called once,
    /// on the application's thread, on a later turn of the event loop; the module is closed
    /// by then.
    std::function<void()> onClosed;
    DeviceFacts device;
    /// Where the module draws: an item of the host's own window, which the module fills.
    /// Null: the module opens a window of its own.
    QQuickItem* parentItem = nullptr;
    /// The deployment settings as JSON text: the servers of "prod", "uat" and "stg", the service
    /// keys, the map's tiles, the host-call time-out (see docs/embedding.md). Empty: the file
    /// named by the environment variable TINDARO_SETTINGS; without either the module refuses to
    /// start.
    std::string settingsJson;
    /// The device's contacts for the for-other-person screen. Null: a device whose contacts
    /// the module may not read.
    std::shared_ptr<AddressBook> addressBook;
    /// The screen the module opens first, by route name ("/booking?order_id=..."); empty: the
    /// home screen ("/"). Back on it hands control back to the host.
    std::string initialRoute;
    /// The initial route's argument as JSON text; empty: none.
    std::string initialRouteArgumentJson;
};

/// A running module. At most one runs in a process at a time.
class TINDARO_EXPORT Module {
public:
    /// Starts the module: it asks the host for its configuration ("setConfig") and shows its
    /// first screen. Call it on the thread of a running QGuiApplication. Throws, with nothing
    /// started, `std::invalid_argument` without `onCall`, for settings that are missing or
    /// wrong (naming the key), or for an initial route the module does not have or an argument
    /// it does not take; `std::logic_error` without a QGuiApplication, off its thread, or while
    /// another module runs.
    static std::unique_ptr<Module> start(ModuleOptions options);

    /// Closes the module if it still runs.
    ~Module();
    Module(const Module&) = delete;
    Module& operator=(const Module&) = delete;

    /// Answers call `callId` with a value given as JSON text. A JSON object or list reaches
    /// the module as its text (the module reads the JSON texts it asked for); a string,
    /// number, boolean or null as that value.
    AnswerResult answer(std::uint64_t callId, std::string_view valueJson);
    /// Answers call `callId` with a host error.
    AnswerResult fail(std::uint64_t callId, std::string_view code, std::string_view message);
    /// Answers call `callId` with "this host does not implement the method".
    AnswerResult notImplemented(std::uint64_t callId);

    /// Closes the module: its window or item goes away, calls still waiting for an answer are
    /// dropped. `onClosed` is not called for a close the host asked for. Closing twice does
    /// nothing.
    void close();
    /// False once the module closed itself or was closed.
    bool isRunning() const;
    /// The window the module draws in, once its first screen is shown; null before and after.
    QQuickWindow* window() const;

    class Impl;

private:
    explicit Module(std::shared_ptr<Impl> impl);
    std::shared_ptr<Impl> impl_;
};

}  // namespace tindaro::embed
