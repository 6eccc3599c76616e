#pragma once

#include <QString>
#include <QUrl>

namespace tindaro {

/// Hands a link to the device: the browser, the mail or the phone app, whichever the system
/// gives the link's scheme to. On Android and iOS Qt passes it to the system; a host (or the
/// stand-in host) may take a scheme over with `QDesktopServices::setUrlHandler`.
class UrlOpener {
public:
    /// The schemes handed on: "http", "https", "mailto" and "tel".
    static constexpr const char* kSchemes[] = {"http", "https", "mailto", "tel"};

    /// False when the text is not an absolute URL of one of those schemes, or nothing on
    /// the device took it.
    static bool open(const QString& url);
    static bool isOpenable(const QUrl& url);
};

}  // namespace tindaro
