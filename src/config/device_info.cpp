#include "config/device_info.h"

#include <QLocale>

namespace tindaro {

DeviceInfo DeviceInfo::current() {
#if defined(Q_OS_ANDROID)
    constexpr Os os = Os::Android;
#elif defined(Q_OS_IOS)
    constexpr Os os = Os::Ios;
#else
    constexpr Os os = Os::Other;
#endif
    return DeviceInfo{QLocale::system().name().toStdString(), os};
}

}  // namespace tindaro
