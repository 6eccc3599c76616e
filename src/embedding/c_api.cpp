// The C API over the public C++ API: no C++ type or exception crosses it.

#include "core/logger.h"
#include "embedding/channel_json.h"
#include "platform_channel/platform_binding.h"

#include <tindaro/tindaro.h>
#include <tindaro/tindaro_c.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QThread>
#include <memory>

struct tindaro_module {
    std::unique_ptr<tindaro::embed::Module> module;
};

namespace {

using tindaro::embed::AnswerResult;

tindaro_result resultOf(AnswerResult result) {
    switch (result) {
        case AnswerResult::delivered:
            return TINDARO_OK;
        case AnswerResult::unknownCall:
            return TINDARO_ERROR_UNKNOWN_CALL;
        case AnswerResult::invalidJson:
            return TINDARO_ERROR_INVALID_TEXT;
        case AnswerResult::closed:
            return TINDARO_ERROR_CLOSED;
    }
    return TINDARO_ERROR_CLOSED;
}

bool onApplicationThread() {
    auto* app = QCoreApplication::instance();
    return qobject_cast<QGuiApplication*>(app) != nullptr &&
           QThread::currentThread() == app->thread();
}

/// The application tindaro_app_create made, if it made one.
std::unique_ptr<QGuiApplication>& ownApplication() {
    static std::unique_ptr<QGuiApplication> app;
    return app;
}

void refused(const char* function, const char* why) {
    tindaro::logger().error("Host call refused", std::string(function) + ": " + why);
}

/// Runs `body`, turning anything thrown into `failure` with a log line.
template <typename Body>
tindaro_result guarded(const char* function, tindaro_result failure, Body&& body) noexcept {
    try {
        return body();
    } catch (const std::exception& error) {
        refused(function, error.what());
    } catch (...) {
        refused(function, "unknown exception");
    }
    return failure;
}

}  // namespace

extern "C" {

const char* tindaro_version(void) {
    return tindaro::embed::version();
}

const char* tindaro_result_name(tindaro_result result) {
    switch (result) {
        case TINDARO_OK:
            return "ok";
        case TINDARO_ERROR_NULL_ARGUMENT:
            return "null argument";
        case TINDARO_ERROR_INVALID_TEXT:
            return "invalid text";
        case TINDARO_ERROR_UNKNOWN_CALL:
            return "unknown call";
        case TINDARO_ERROR_CLOSED:
            return "closed";
        case TINDARO_ERROR_NO_APPLICATION:
            return "no application";
        case TINDARO_ERROR_ALREADY_RUNNING:
            return "already running";
        case TINDARO_ERROR_START_FAILED:
            return "start failed";
    }
    return "unknown result";
}

tindaro_result tindaro_app_create(int* argc, char** argv) {
    if (argc == nullptr || argv == nullptr) {
        return TINDARO_ERROR_NULL_ARGUMENT;
    }
    return guarded("tindaro_app_create", TINDARO_ERROR_NO_APPLICATION, [&] {
        if (QCoreApplication::instance() != nullptr) {
            return onApplicationThread() ? TINDARO_OK : TINDARO_ERROR_NO_APPLICATION;
        }
        ownApplication() = std::make_unique<QGuiApplication>(*argc, argv);
        return TINDARO_OK;
    });
}

int tindaro_app_exec(void) {
    if (QCoreApplication::instance() == nullptr) {
        refused("tindaro_app_exec", "no application");
        return -1;
    }
    try {
        return QCoreApplication::exec();
    } catch (...) {
        refused("tindaro_app_exec", "the event loop ended with an exception");
        return -1;
    }
}

void tindaro_app_quit(int code) {
    QCoreApplication::exit(code);
}

void tindaro_app_destroy(void) {
    ownApplication().reset();
}

tindaro_result tindaro_start(const tindaro_start_options* options, tindaro_module** module) {
    if (options == nullptr || module == nullptr || options->on_call == nullptr) {
        return TINDARO_ERROR_NULL_ARGUMENT;
    }
    *module = nullptr;
    if (options->locale_name != nullptr && !tindaro::channel_json::isUtf8(options->locale_name)) {
        return TINDARO_ERROR_INVALID_TEXT;
    }
    if (!onApplicationThread()) {
        return TINDARO_ERROR_NO_APPLICATION;
    }
    if (tindaro::PlatformBinding::isInstalled()) {
        return TINDARO_ERROR_ALREADY_RUNNING;
    }
    return guarded("tindaro_start", TINDARO_ERROR_START_FAILED, [&] {
        auto handle = std::make_unique<tindaro_module>();
        tindaro::embed::ModuleOptions started;
        const auto onCall = options->on_call;
        const auto onClosed = options->on_closed;
        void* const userData = options->user_data;
        started.onCall = [onCall, userData](const tindaro::embed::HostCall& call) {
            onCall(userData, call.id, call.method.c_str(), call.argumentJson.c_str());
        };
        if (onClosed != nullptr) {
            started.onClosed = [onClosed, userData] { onClosed(userData); };
        }
        if (options->locale_name != nullptr) {
            started.device.localeName = options->locale_name;
        }
        switch (options->os) {
            case TINDARO_OS_ANDROID:
                started.device.os = tindaro::embed::DeviceFacts::Os::android;
                break;
            case TINDARO_OS_IOS:
                started.device.os = tindaro::embed::DeviceFacts::Os::ios;
                break;
            default:
                started.device.os = tindaro::embed::DeviceFacts::Os::other;
                break;
        }
        handle->module = tindaro::embed::Module::start(std::move(started));
        *module = handle.release();
        return TINDARO_OK;
    });
}

tindaro_result tindaro_answer(tindaro_module* module, uint64_t call_id, const char* value_json) {
    if (module == nullptr || value_json == nullptr) {
        return TINDARO_ERROR_NULL_ARGUMENT;
    }
    return guarded("tindaro_answer", TINDARO_ERROR_CLOSED,
                   [&] { return resultOf(module->module->answer(call_id, value_json)); });
}

tindaro_result tindaro_answer_error(tindaro_module* module, uint64_t call_id, const char* code,
                                    const char* message) {
    if (module == nullptr || code == nullptr) {
        return TINDARO_ERROR_NULL_ARGUMENT;
    }
    return guarded("tindaro_answer_error", TINDARO_ERROR_CLOSED, [&] {
        return resultOf(module->module->fail(call_id, code, message == nullptr ? "" : message));
    });
}

tindaro_result tindaro_answer_not_implemented(tindaro_module* module, uint64_t call_id) {
    if (module == nullptr) {
        return TINDARO_ERROR_NULL_ARGUMENT;
    }
    return guarded("tindaro_answer_not_implemented", TINDARO_ERROR_CLOSED,
                   [&] { return resultOf(module->module->notImplemented(call_id)); });
}

tindaro_result tindaro_close(tindaro_module* module) {
    if (module == nullptr) {
        return TINDARO_ERROR_NULL_ARGUMENT;
    }
    return guarded("tindaro_close", TINDARO_ERROR_CLOSED, [&] {
        if (!module->module->isRunning()) {
            tindaro::logger().error("Host call refused", "tindaro_close: the module is closed");
            return TINDARO_ERROR_CLOSED;
        }
        module->module->close();
        return TINDARO_OK;
    });
}

int tindaro_is_running(const tindaro_module* module) {
    return module != nullptr && module->module->isRunning() ? 1 : 0;
}

void tindaro_free(tindaro_module* module) {
    delete module;  // ~Module closes it; nothing there throws
}

}  // extern "C"
