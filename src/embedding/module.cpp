// The public C++ API over the embedded module.

#include "core/logger.h"
#include "embedding/channel_json.h"
#include "embedding/embedded_module.h"

#include <tindaro/tindaro.h>
#include <tindaro/version.h>

namespace tindaro::embed {

const char* version() {
    return TINDARO_VERSION;
}

// Holds the shared EmbeddedModule; the public Module reaches it only through this.
class Module::Impl {
public:
    explicit Impl(std::shared_ptr<EmbeddedModule> module) : module(std::move(module)) {}
    std::shared_ptr<EmbeddedModule> module;
};

namespace {

AnswerResult resultOf(EmbeddedChannel::Taken taken) {
    switch (taken) {
        case EmbeddedChannel::Taken::delivered:
            return AnswerResult::delivered;
        case EmbeddedChannel::Taken::unknownCall:
            return AnswerResult::unknownCall;
        case EmbeddedChannel::Taken::closed:
            return AnswerResult::closed;
    }
    // Covers a value outside the enumerators.
    return AnswerResult::closed;
}

/// Logged so that a host's mistake shows in the module log, not only in a return value.
AnswerResult logged(AnswerResult result, std::uint64_t callId) {
    // A delivered answer is returned without a log line.
    if (result == AnswerResult::unknownCall) {
        logger().error("Host answer ignored",
                       "no call " + std::to_string(callId) + " is waiting for an answer");
    } else if (result == AnswerResult::closed) {
        logger().error("Host answer ignored",
                       "the module is closed (call " + std::to_string(callId) + ")");
    } else if (result == AnswerResult::invalidJson) {
        logger().error("Host answer ignored",
                       "the answer to call " + std::to_string(callId) + " is not JSON text");
    }
    return result;
}

}  // namespace

// The checks and refusals of EmbeddedModule::start throw through here before any Module exists.
std::unique_ptr<Module> Module::start(ModuleOptions options) {
    auto module = EmbeddedModule::start(std::move(options));
    return std::unique_ptr<Module>(new Module(std::make_shared<Impl>(std::move(module))));
}

Module::Module(std::shared_ptr<Impl> impl) : impl_(std::move(impl)) {}

// close catches what EmbeddedModule::close throws as std::exception, so dropping the handle does
// not throw one.
Module::~Module() {
    close();
}

AnswerResult Module::answer(std::uint64_t callId, std::string_view valueJson) {
    auto& channel = impl_->module->channel();
    // Checked before parsing, so a closed module reports closed even for text that is not JSON.
    if (channel.isClosed()) {
        return logged(AnswerResult::closed, callId);
    }
    // An empty optional means the text is not JSON; the channel is not touched, so the call still
    // waits and may be answered again.
    auto value = channel_json::toValue(valueJson);
    if (!value) {
        return logged(AnswerResult::invalidJson, callId);
    }
    return logged(resultOf(channel.answer(callId, std::move(*value))), callId);
}

AnswerResult Module::fail(std::uint64_t callId, std::string_view code, std::string_view message) {
    auto& channel = impl_->module->channel();
    if (channel.isClosed()) {
        return logged(AnswerResult::closed, callId);
    }
    // Both strings must be UTF-8; either failing is reported as invalidJson and leaves the call
    // waiting.
    if (!channel_json::isUtf8(code) || !channel_json::isUtf8(message)) {
        return logged(AnswerResult::invalidJson, callId);
    }
    return logged(resultOf(channel.fail(callId, std::string(code), std::string(message))), callId);
}

// No closed check here: with no text to validate, the channel's own Taken reports a closed module.
AnswerResult Module::notImplemented(std::uint64_t callId) {
    return logged(resultOf(impl_->module->channel().notImplemented(callId)), callId);
}

void Module::close() {
    try {
        impl_->module->close();
    } catch (const std::exception& error) {
        logger().error("Error", error);
    }
}

bool Module::isRunning() const {
    return impl_->module->isRunning();
}

QQuickWindow* Module::window() const {
    return impl_->module->window();
}

}  // namespace tindaro::embed
