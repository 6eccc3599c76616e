#include "presentation/app/asset_image_provider.h"

#include "core/logger.h"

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
    QImageReader reader(QStringLiteral(":/tindaro/image/") + id, "png");
    // Left to detect the format, the reader would ask every plugin first whether it reads PNG.
    reader.setAutoDetectImageFormat(false);
    const QSize original = reader.size();
    if (size != nullptr) {
        *size = original;
    }
    const QSize fitted = fittedSize(original, requestedSize);
    if (fitted != original) {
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
