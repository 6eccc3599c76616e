#pragma once

#include "platform_channel/method_channel.h"

#include <functional>
#include <memory>
#include <string>

namespace tindaro {

/// What the embedding platform tells the module about the device.
struct DeviceInfo {
    enum class Os { Android, Ios, Other };
    /// Language and country joined by an underscore, as the platform reports it ("en_US").
    std::string localeName;
    Os os = Os::Other;

    /// The running desktop's own locale and kind.
    static DeviceInfo current();
};

/// The binding between the module and its embedder: the host's method channel, the call
/// that closes the module and hands control back, and the device facts. The embedder (the
/// native host, or the desktop runner with its stand-in host) installs it before start-up.
class PlatformBinding {
public:
    static constexpr const char* kChannelName = "channelCommon";

    PlatformBinding(std::shared_ptr<MethodChannel> channel, std::function<void()> closeModule,
                    DeviceInfo device);

    /// Installs the process-wide binding. The channel must be named "channelCommon".
    static void install(std::shared_ptr<PlatformBinding> binding);
    static void uninstall();
    static bool isInstalled();
    /// The installed binding; a programming error when none is installed.
    static PlatformBinding& instance();
    /// The installed binding, shared; a programming error when none is installed.
    static std::shared_ptr<PlatformBinding> shared();

    const std::shared_ptr<MethodChannel>& channel() const { return channel_; }
    const DeviceInfo& device() const { return device_; }

    /// Pops the module: control goes back to the host.
    void closeModule() const;

private:
    std::shared_ptr<MethodChannel> channel_;
    std::function<void()> closeModule_;
    DeviceInfo device_;
};

}  // namespace tindaro
