#include "presentation/app/asset_image_provider.h"

#include "core/logger.h"

#include <QFile>
#include <QImageReader>
#include <algorithm>
#include <cmath>

namespace tindaro {

namespace {

/// "<letters, digits and underscores>.png"
bool isPictureName(const QString& id) {
    constexpr QLatin1StringView kSuffix(".png");
    if (!id.endsWith(kSuffix) || id.size() == kSuffix.size()) {
        return false;
    }
    const auto stem = QStringView(id).chopped(kSuffix.size());
    return std::all_of(stem.begin(), stem.end(), [](QChar c) {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
               c == u'_';
    });
}

/// The picture `id` as rendered at `scale` device pixels per logical pixel; 0 for the full one.
QString picturePath(const QString& id, int scale = 0) {
    const QString folder = QStringLiteral(":/tindaro/image/");
    return scale == 0 ? folder + id : folder + QString::number(scale) + QStringLiteral("x/") + id;
}

/// The picture's size from its header; invalid when there is no such picture.
QSize storedSize(const QString& path) {
    // A reader of a resource that does not exist would have libpng report a read error.
    if (!QFile::exists(path)) {
        return {};
    }
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return reader.size();
}

/// The smallest rendering of `id` that covers `fitted`: the build stores each picture at every
/// whole scale below the full one, in "<scale>x/", so a screen of lower density reads its own
/// instead of decoding the largest and scaling it down.
QString renderingFor(const QString& id, QSize fitted) {
    for (int scale = 1;; ++scale) {
        const QString path = picturePath(id, scale);
        const QSize stored = storedSize(path);
        if (!stored.isValid()) {
            return picturePath(id);
        }
        if (stored.width() >= fitted.width() && stored.height() >= fitted.height()) {
            return path;
        }
    }
}

}  // namespace

AssetImageProvider::AssetImageProvider() : QQuickImageProvider(QQuickImageProvider::Image) {}

QSize AssetImageProvider::fittedSize(QSize original, QSize requested) {
    if (original.isEmpty()) {
        return original;
    }
    double ratio = 1.0;
    if (requested.width() > 0) {
        ratio = std::min(ratio, double(requested.width()) / original.width());
    }
    if (requested.height() > 0) {
        ratio = std::min(ratio, double(requested.height()) / original.height());
    }
    if (ratio >= 1.0) {
        return original;
    }
    return QSize(std::max(1, int(std::lround(original.width() * ratio))),
                 std::max(1, int(std::lround(original.height() * ratio))));
}

QImage AssetImageProvider::requestImage(const QString& id, QSize* size,
                                        const QSize& requestedSize) {
    // Only plain names: the provider serves the module's picture folder and nothing else.
    if (!isPictureName(id)) {
        logger().error("Error", "No such picture: " + id.toStdString());
        return {};
    }
    const QSize original = storedSize(picturePath(id));
    if (size != nullptr) {
        *size = original;
    }
    if (!original.isValid()) {
        logger().error("Error", "No such picture: " + id.toStdString());
        return {};
    }
    const QSize fitted = fittedSize(original, requestedSize);
    QImageReader reader(fitted == original ? picturePath(id) : renderingFor(id, fitted), "png");
    // Left to detect the format, the reader would ask every plugin first whether it reads PNG.
    reader.setAutoDetectImageFormat(false);
    if (reader.size() != fitted) {
        reader.setScaledSize(fitted);
    }
    QImage image = reader.read();
    if (image.isNull()) {
        logger().error("Error", "Cannot read the picture " + id.toStdString() + ": " +
                                    reader.errorString().toStdString());
    }
    return image;
}

}  // namespace tindaro
