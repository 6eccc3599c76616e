#pragma once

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

}  // namespace tindaro
