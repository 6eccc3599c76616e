#include "url_recorder.h"

#include "platform_channel/url_opener.h"

#include <QDesktopServices>

namespace tindaro::host {

namespace {

UrlRecorder* installed = nullptr;

}  // namespace

UrlRecorder::UrlRecorder(std::function<void(const QUrl&)> onOpened)
    : onOpened_(std::move(onOpened)) {
    for (const char* scheme : UrlOpener::kSchemes) {
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "open");
    }
    installed = this;
}

UrlRecorder::~UrlRecorder() {
    if (installed != this) {
        return;
    }
    for (const char* scheme : UrlOpener::kSchemes) {
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }
    installed = nullptr;
}

void UrlRecorder::open(const QUrl& url) {
    onOpened_(url);
}

}  // namespace tindaro::host
