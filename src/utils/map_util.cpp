#include "utils/map_util.h"

#include "core/logger.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace tindaro {

namespace {

constexpr double kMaxStep = 0.1;

// WGS84, as the distance formula uses it.
constexpr double kSemiMajor = 6378137.0;
constexpr double kSemiMinor = 6356752.3142;
constexpr double kFlattening = (kSemiMajor - kSemiMinor) / kSemiMajor;
constexpr double kSecondEccentricitySquared =
    (kSemiMajor * kSemiMajor - kSemiMinor * kSemiMinor) / (kSemiMinor * kSemiMinor);

double wrapLongitude(double longitude) {
    if (longitude >= -180.0 && longitude < 180.0) {
        return longitude;
    }
    double wrapped = std::fmod(longitude + 180.0, 360.0);
    if (wrapped < 0) {
        wrapped += 360.0;
    }
    return wrapped - 180.0;
}

/// One zigzag-encoded value starting at `index`; throws when the text ends inside it.
std::int64_t decodeValue(std::string_view encoded, std::size_t& index) {
    std::int64_t result = 0;
    int shift = 0;
    int chunk = 0;
    do {
        if (index >= encoded.size()) {
            throw std::out_of_range("Polyline ends inside a value");
        }
        chunk = static_cast<unsigned char>(encoded[index++]) - 63;
        if (shift < 63) {
            result |= static_cast<std::int64_t>(chunk & 0x1F) << shift;
        }
        shift += 5;
    } while (chunk >= 0x20);
    return (result & 1) != 0 ? ~(result >> 1) : (result >> 1);
}

QByteArray png(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

MapMarker marker(std::string id, MapPosition position, std::shared_ptr<const MarkerIcon> icon) {
    return MapMarker{.id = std::move(id), .position = position, .icon = std::move(icon)};
}

}  // namespace

MapPosition::MapPosition(double latitude, double longitude)
    : latitude_(std::clamp(latitude, -90.0, 90.0)), longitude_(wrapLongitude(longitude)) {}

std::vector<MapPosition> MapUtil::decodePolylines(std::string_view encoded) {
    std::vector<MapPosition> points;
    points.reserve(encoded.size() / 4);
    std::size_t index = 0;
    std::int64_t lat = 0;
    std::int64_t lng = 0;
    while (index < encoded.size()) {
        lat += decodeValue(encoded, index);
        lng += decodeValue(encoded, index);
        points.emplace_back(static_cast<double>(lat) * 1e-5, static_cast<double>(lng) * 1e-5);
    }
    return points;
}

double MapUtil::getMinDistance(const std::vector<MapPosition>& points) {
    double shortest = kMaxStep;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const double dLat = points[i + 1].latitude() - points[i].latitude();
        const double dLng = points[i + 1].longitude() - points[i].longitude();
        shortest = std::min(shortest, std::sqrt(dLat * dLat + dLng * dLng));
    }
    return shortest;
}

std::vector<MapPosition> MapUtil::erichPointsByDistance(const std::vector<MapPosition>& points) {
    if (points.empty()) {
        return {};
    }
    try {
        const double step = getMinDistance(points);
        // How many parts each segment is cut into, first, so the output is allocated once.
        std::vector<std::int64_t> segmentParts(points.size() - 1);
        std::size_t total = 1;
        for (std::size_t i = 0; i + 1 < points.size(); ++i) {
            const double dLat = points[i + 1].latitude() - points[i].latitude();
            const double dLng = points[i + 1].longitude() - points[i].longitude();
            const double parts = std::ceil(std::sqrt(dLat * dLat + dLng * dLng) / step);
            if (!std::isfinite(parts)) {
                throw std::domain_error("segment cannot be divided by a step of " +
                                        std::to_string(step));
            }
            segmentParts[i] = std::max<std::int64_t>(static_cast<std::int64_t>(parts), 1);
            total += static_cast<std::size_t>(segmentParts[i]);
        }
        std::vector<MapPosition> output;
        output.reserve(total);
        output.push_back(points.front());
        for (std::size_t i = 0; i + 1 < points.size(); ++i) {
            const auto& from = points[i];
            const double dLat = points[i + 1].latitude() - from.latitude();
            const double dLng = points[i + 1].longitude() - from.longitude();
            const auto n = segmentParts[i];
            for (std::int64_t j = 1; j < n; ++j) {
                const double t = static_cast<double>(j) / static_cast<double>(n);
                output.emplace_back(from.latitude() + t * dLat, from.longitude() + t * dLng);
            }
            output.push_back(points[i + 1]);
        }
        return output;
    } catch (const std::exception& error) {
        logger().error("erichPointsByDistance error", error);
        return points;
    }
}

double MapUtil::distance(double lat1, double lng1, double lat2, double lng2) {
    constexpr double kRadians = std::numbers::pi / 180.0;
    const double L = (lng2 - lng1) * kRadians;
    // The reduced latitudes U = atan((1 - f) tan φ) are only needed through their sine and
    // cosine, which follow from tan U without the arc tangent: cos U = 1 / √(1 + tan² U),
    // sin U = tan U · cos U.
    const double tanU1 = (1 - kFlattening) * std::tan(lat1 * kRadians);
    const double tanU2 = (1 - kFlattening) * std::tan(lat2 * kRadians);
    const double cosU1 = 1 / std::sqrt(1 + tanU1 * tanU1);
    const double cosU2 = 1 / std::sqrt(1 + tanU2 * tanU2);
    const double sinU1 = tanU1 * cosU1;
    const double sinU2 = tanU2 * cosU2;

    double lambda = L;
    double sinSigma = 0;
    double cosSigma = 0;
    double sigma = 0;
    double cosSqAlpha = 0;
    double cos2SigmaM = 0;
    double previousStep = 0;
    for (int iteration = 0; iteration < 20; ++iteration) {
        const double sinLambda = std::sin(lambda);
        const double cosLambda = std::cos(lambda);
        const double a = cosU2 * sinLambda;
        const double b = cosU1 * sinU2 - sinU1 * cosU2 * cosLambda;
        sinSigma = std::sqrt(a * a + b * b);
        cosSigma = sinU1 * sinU2 + cosU1 * cosU2 * cosLambda;
        sigma = std::atan2(sinSigma, cosSigma);
        const double sinAlpha = sinSigma == 0 ? 0 : cosU1 * cosU2 * sinLambda / sinSigma;
        cosSqAlpha = 1 - sinAlpha * sinAlpha;
        cos2SigmaM = cosSqAlpha == 0 ? 0 : cosSigma - 2 * sinU1 * sinU2 / cosSqAlpha;
        const double C = kFlattening / 16 * cosSqAlpha * (4 + kFlattening * (4 - 3 * cosSqAlpha));
        const double next =
            L + (1 - C) * kFlattening * sinAlpha *
                    (sigma + C * sinSigma *
                                 (cos2SigmaM + C * cosSigma * (2 * cos2SigmaM * cos2SigmaM - 1)));
        double step = next - lambda;
        if (std::abs(step) < 1e-12 * std::abs(next) || next == 0) {
            lambda = next;
            break;
        }
        // λ moves towards its fixed point by steps that shrink by a near-constant ratio q
        // (of the order of the flattening), so after the second pass the remaining steps sum
        // to step / (1 − q): jumping there (Aitken's extrapolation) saves two of the five
        // passes these distances otherwise take.
        if (iteration == 1) {
            const double ratio = step / previousStep;
            if (std::abs(ratio) < 0.5) {
                step /= 1 - ratio;
            }
        }
        previousStep = step;
        lambda += step;
    }
    const double uSq = cosSqAlpha * kSecondEccentricitySquared;
    const double A = 1 + uSq / 16384 * (4096 + uSq * (-768 + uSq * (320 - 175 * uSq)));
    const double B = uSq / 1024 * (256 + uSq * (-128 + uSq * (74 - 47 * uSq)));
    const double deltaSigma =
        B * sinSigma *
        (cos2SigmaM + B / 4 *
                          (cosSigma * (2 * cos2SigmaM * cos2SigmaM - 1) -
                           B / 6 * cos2SigmaM * (4 * sinSigma * sinSigma - 3) *
                               (4 * cos2SigmaM * cos2SigmaM - 3)));
    return kSemiMinor * A * (sigma - deltaSigma);
}

std::shared_ptr<const MarkerIcon> MapUtil::iconFromAsset(const QString& path) {
    QImageReader reader(path);
    const QImage frame = reader.read();  // the first frame, at the image's own size
    if (frame.isNull()) {
        throw std::runtime_error("Cannot read the image " + path.toStdString() + ": " +
                                 reader.errorString().toStdString());
    }
    return std::make_shared<const MarkerIcon>(MarkerIcon{png(frame)});
}

QCoro::Task<MapMarker> MapUtil::createPickupMarker(MapPosition position) {
    co_return marker("pickup", position, iconFromAsset(QString::fromLatin1(kPickupIcon)));
}

QCoro::Task<MapMarker> MapUtil::createDropOffMarker(std::string id, MapPosition position) {
    co_return marker(std::move(id), position, iconFromAsset(QString::fromLatin1(kDropOffIcon)));
}

QCoro::Task<MapMarker> MapUtil::createSuggestionMarker(std::string id, MapPosition position) {
    auto icon = co_await createSuggestionLocationIcon();
    co_return marker(std::move(id), position, std::move(icon));
}

QCoro::Task<std::shared_ptr<const MarkerIcon>> MapUtil::createSuggestionLocationIcon() {
    static const std::shared_ptr<const MarkerIcon> icon = [] {
        QImage image(32, 32, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromRgba(0xFFFFFFFF));
        painter.drawEllipse(QPointF(16, 16), 16, 16);
        painter.setBrush(QColor::fromRgba(0xFFD44632));
        painter.drawEllipse(QPointF(16, 16), 12, 12);
        painter.end();
        return std::make_shared<const MarkerIcon>(MarkerIcon{png(image)});
    }();
    co_return icon;
}

}  // namespace tindaro
