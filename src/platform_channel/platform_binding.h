#pragma once

#include "config/device_info.h"
#include "platform_channel/contact_book.h"
#include "platform_channel/method_channel.h"

#include <functional>
#include <memory>
#include <string>

namespace tindaro {

/// The binding between the module and its embedder: the host's method channel, the call
/// that closes the module and hands control back, the device facts, and the device's
/// address book when the embedder offers one. The embedder (the
/// native host, or the desktop runner with its stand-in host) installs it before start-up.
class PlatformBinding {
public:
    static constexpr const char* kChannelName = "channelCommon";

    /// The channel must be named "channelCommon".
    PlatformBinding(std::shared_ptr<MethodChannel> channel, std::function<void()> closeModule,
                    DeviceInfo device, std::shared_ptr<ContactBook> contacts = nullptr);

    /// Installs the process-wide binding, which start-up reads; one module runs at a time.
    static void install(std::shared_ptr<PlatformBinding> binding);
    static void uninstall();
    static bool isInstalled();
    /// The installed binding; a programming error when none is installed.
    static std::shared_ptr<PlatformBinding> shared();

    const std::shared_ptr<MethodChannel>& channel() const { return channel_; }
    const DeviceInfo& device() const { return device_; }
    /// Null when the embedder offers no address book.
    const std::shared_ptr<ContactBook>& contacts() const { return contacts_; }

    /// Pops the module: control goes back to the host.
    void closeModule() const;

private:
    std::shared_ptr<MethodChannel> channel_;
    std::function<void()> closeModule_;
    DeviceInfo device_;
    std::shared_ptr<ContactBook> contacts_;
};

}  // namespace tindaro
