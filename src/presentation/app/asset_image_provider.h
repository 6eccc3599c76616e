#pragma once

#include <QQuickImageProvider>

namespace tindaro {

/// Serves the module's own pictures to the views: "image://tindaro/<name>.png" is the
/// resource ":/tindaro/image/<name>.png", or, when a smaller size is asked for, the smallest of
/// its renderings at lower scales (":/tindaro/image/<scale>x/<name>.png") that covers it.
///
/// Qt Quick reads a picture given as a file or resource path only after listing every image
/// format the machine can read, which loads each image-format plugin (and the libraries they
/// need) on the first picture: several milliseconds of the first frame. Ours are all PNG,
/// which Qt reads itself, so through this provider no plugin is loaded for them.
class AssetImageProvider : public QQuickImageProvider {
public:
    static constexpr const char* kId = "tindaro";

    AssetImageProvider();

    /// The picture named `id`, no larger than `requestedSize` (a side of 0 or less is free)
    /// and with its own proportions; a null image when there is no such picture.
    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;

    /// The size a picture of `original` size is read at for `requested`: scaled down, never
    /// up, to fit, keeping its proportions; `original` when nothing limits it.
    static QSize fittedSize(QSize original, QSize requested);
};

}  // namespace tindaro
