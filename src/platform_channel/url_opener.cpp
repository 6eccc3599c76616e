#include "platform_channel/url_opener.h"

#include <QDesktopServices>
#include <algorithm>
#include <iterator>

namespace tindaro {

bool UrlOpener::isOpenable(const QUrl& url) {
    // Links come from server texts: a relative link would be read as a local file, and a
    // "javascript:", "file:" or "intent:" link would run or reach something on the device.
    if (!url.isValid() || url.isRelative()) {
        return false;
    }
    const auto scheme = url.scheme().toLatin1();
    return std::any_of(std::begin(kSchemes), std::end(kSchemes),
                       [&](const char* allowed) { return scheme == allowed; });
}

bool UrlOpener::open(const QString& url) {
    const QUrl parsed(url, QUrl::StrictMode);
    return isOpenable(parsed) && QDesktopServices::openUrl(parsed);
}

}  // namespace tindaro
