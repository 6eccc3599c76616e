#pragma once

// The ride-booking module, embedded in a Qt host application.
//
// The host starts the module in its own QGuiApplication, on the thread that runs it. The
// module then calls the host's methods (method name, argument as JSON text, call id); the
// host answers each call once, with a value, an error or "not implemented", on any thread.
// The module hands control back by calling `onClosed`; the host may also close it.
//
// Everything here is safe to call from the application's thread; `answer`, `fail` and
// `notImplemented` may also be called from any other thread (the answer is delivered on the
// application's thread). Nothing here throws once the module has started.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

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
};

/// A running module. At most one runs in a process at a time.
class TINDARO_EXPORT Module {
public:
    /// Starts the module: it asks the host for its configuration ("setConfig") and shows its
    /// first screen. Call it on the thread of a running QGuiApplication. Throws
    /// `std::invalid_argument` without `onCall`, `std::logic_error` without a QGuiApplication,
    /// off its thread, or while another module runs.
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
