#include "platform_channel/platform_binding.h"

#include <stdexcept>

namespace tindaro {

namespace {

std::shared_ptr<PlatformBinding>& installed() {
    static std::shared_ptr<PlatformBinding> binding;
    return binding;
}

}  // namespace

PlatformBinding::PlatformBinding(std::shared_ptr<MethodChannel> channel,
                                 std::function<void()> closeModule, DeviceInfo device,
                                 std::shared_ptr<ContactBook> contacts)
    : channel_(std::move(channel)),
      closeModule_(std::move(closeModule)),
      device_(std::move(device)),
      contacts_(std::move(contacts)) {
    if (!channel_ || channel_->name() != kChannelName) {
        throw std::invalid_argument("The host channel must be named channelCommon");
    }
}

void PlatformBinding::install(std::shared_ptr<PlatformBinding> binding) {
    installed() = std::move(binding);
}

void PlatformBinding::uninstall() {
    installed().reset();
}

bool PlatformBinding::isInstalled() {
    return installed() != nullptr;
}

std::shared_ptr<PlatformBinding> PlatformBinding::shared() {
    if (!installed()) {
        throw std::logic_error("No platform binding installed: the embedder installs one first");
    }
    return installed();
}

void PlatformBinding::closeModule() const {
    if (closeModule_) {
        closeModule_();
    }
}

}  // namespace tindaro
