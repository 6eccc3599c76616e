#pragma once

#include <QObject>
#include <QUrl>
#include <functional>

namespace tindaro::host {

/// Takes over the schemes the module hands to the device (`UrlOpener::kSchemes`), as the
/// phone's browser, mail and phone apps would, and tells each link opened. Only the newest
/// recorder of the process is installed: destroying an older one leaves the newer in place.
class UrlRecorder : public QObject {
    Q_OBJECT

public:
    explicit UrlRecorder(std::function<void(const QUrl&)> onOpened);
    ~UrlRecorder() override;

    UrlRecorder(const UrlRecorder&) = delete;
    UrlRecorder& operator=(const UrlRecorder&) = delete;

public slots:
    /// Called by `QDesktopServices::openUrl`.
    void open(const QUrl& url);

private:
    std::function<void(const QUrl&)> onOpened_;
};

}  // namespace tindaro::host
