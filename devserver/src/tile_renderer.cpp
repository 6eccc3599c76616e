#include "tile_renderer.h"

#include <QBuffer>
#include <QColor>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>
#include <stdexcept>
#include <vector>

namespace tindaro::devserver {

namespace {

constexpr double kMaxLatitude = 85.05112877980659;
constexpr auto kFontResource = ":/devserver/fonts/BeVietnamPro-SemiBold.ttf";
constexpr int kLabelPixelSize = 12;
/// A name wraps onto a second line past this width and is cut short after the second line, as
/// phone maps do, so that one long name does not push every neighbour off the map.
constexpr double kWrapWidth = 120.0;
constexpr int kMaxLines = 2;
constexpr double kLabelGap = 3.0;
constexpr double kHaloWidth = 3.0;
/// Room kept free around a name so that neighbours do not touch it.
constexpr double kLabelMargin = 2.0;

const QColor kLand(0xF2, 0xEF, 0xE9);
const QColor kDotFill(0x4A, 0x6F, 0xA5);
const QColor kDotRing(0xFF, 0xFF, 0xFF);
const QColor kLabelText(0x2E, 0x33, 0x3D);
const QColor kLabelHalo(0xFF, 0xFF, 0xFF);

/// Transport hubs and landmarks are named before shops, meals and beds: they are what a rider
/// finds their way by.
const std::set<std::string, std::less<>> kProminentKinds{
    "airport", "station", "bus_station", "landmark", "market",   "mall",
    "stadium", "bridge",  "lake",        "beach",    "mountain",
};
const std::set<std::string, std::less<>> kMinorKinds{
    "hotel", "restaurant", "cafe", "clinic", "office", "supermarket", "building",
};

int tierOf(const std::string& kind) {
    if (kProminentKinds.contains(kind)) {
        return 0;
    }
    return kMinorKinds.contains(kind) ? 2 : 1;
}

double dotRadius(int z) {
    return z >= TileRenderer::kLabelZoom ? 4.0 : 3.0;
}

QRectF around(const QPointF& centre, double radius) {
    return {centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius};
}

/// The labels' font, registered with the font database on first use.
QFont labelFont() {
    static std::once_flag once;
    static QString family;
    std::call_once(once, [] {
        const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(kFontResource));
        const auto families = QFontDatabase::applicationFontFamilies(id);
        if (id < 0 || families.isEmpty()) {
            throw std::runtime_error(std::string("Cannot load the tile font ") + kFontResource);
        }
        family = families.front();
    });
    QFont font(family);
    font.setPixelSize(kLabelPixelSize);
    // Unhinted outlines advance by the same fractions wherever a name lands, so the width it
    // was laid out with is the width it is drawn with, in every tile it touches.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

QStringList wrapped(const QString& name, const QFontMetricsF& metrics) {
    QStringList lines;
    QString line;
    for (const auto& word : name.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        if (line.isEmpty() || metrics.horizontalAdvance(longer) <= kWrapWidth) {
            line = longer;
        } else {
            lines.push_back(line);
            line = word;
        }
    }
    lines.push_back(line);
    if (lines.size() > kMaxLines) {
        const QString rest = lines.mid(kMaxLines - 1).join(QLatin1Char(' '));
        lines = lines.mid(0, kMaxLines - 1);
        lines.push_back(rest);
    }
    for (auto& text : lines) {
        text = metrics.elidedText(text, Qt::ElideRight, kWrapWidth);
    }
    return lines;
}

}  // namespace

struct TileRenderer::Layout {
    /// A place's name as drawn at one zoom, in world pixels of that zoom.
    struct Label {
        QStringList lines;
        /// Where each line starts: flush left right of the dot, flush right left of it.
        std::vector<QPointF> baselines;
        /// What it covers, its halo and margin included.
        QRectF box;
    };

    std::vector<Label> labels;
};

TileRenderer::TileRenderer(const Gazetteer& gazetteer) : gazetteer_(gazetteer) {}

TileRenderer::~TileRenderer() = default;

QPointF TileRenderer::worldPixel(GeoPoint point, int z) {
    const double size = kTileSize * std::ldexp(1.0, z);
    const double lat = std::clamp(point.lat, -kMaxLatitude, kMaxLatitude) * std::numbers::pi / 180;
    const double x = (point.lng + 180.0) / 360.0 * size;
    const double y = (1.0 - std::asinh(std::tan(lat)) / std::numbers::pi) / 2.0 * size;
    return {x, y};
}

std::shared_ptr<const TileRenderer::Layout> TileRenderer::layout(int z) const {
    std::lock_guard lock(mutex_);
    if (const auto it = layouts_.find(z); it != layouts_.end()) {
        return it->second;
    }
    const QFont font = labelFont();
    const QFontMetricsF metrics(font);
    const auto& places = gazetteer_.places();
    std::vector<QRectF> dots;
    dots.reserve(places.size());
    for (const auto& place : places) {
        dots.push_back(around(worldPixel(place.point, z), dotRadius(z) + 1));
    }
    std::vector<std::size_t> order(places.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
    // Ties keep the data file's order, so every run lays out the same names.
    std::ranges::stable_sort(order, {}, [&](std::size_t i) { return tierOf(places[i].kind); });

    auto layout = std::make_shared<Layout>();
    std::vector<QRectF> taken;
    const auto free = [&](const QRectF& box, std::size_t self) {
        const auto overlaps = [&](const QRectF& other) { return other.intersects(box); };
        if (std::ranges::any_of(taken, overlaps)) {
            return false;
        }
        for (std::size_t i = 0; i < dots.size(); ++i) {
            if (i != self && dots[i].intersects(box)) {
                return false;
            }
        }
        return true;
    };
    for (const std::size_t index : order) {
        const QPointF dot = worldPixel(places[index].point, z);
        Layout::Label label;
        label.lines = wrapped(QString::fromStdString(places[index].name), metrics);
        std::vector<double> widths;
        for (const auto& line : label.lines) {
            widths.push_back(metrics.horizontalAdvance(line));
        }
        const double width = *std::ranges::max_element(widths);
        const double height =
            metrics.height() + static_cast<double>(label.lines.size() - 1) * metrics.lineSpacing();
        const double top = dot.y() - height / 2;
        const double offset = dotRadius(z) + kLabelGap;
        const double pad = kHaloWidth / 2 + kLabelMargin;
        // Right of the dot if there is room, else left of it, else not at all.
        for (const bool right : {true, false}) {
            const double left = right ? dot.x() + offset : dot.x() - offset - width;
            const QRectF box = QRectF(left, top, width, height).adjusted(-pad, -pad, pad, pad);
            if (!free(box, index)) {
                continue;
            }
            for (std::size_t i = 0; i < widths.size(); ++i) {
                label.baselines.emplace_back(
                    right ? left : left + width - widths[i],
                    top + metrics.ascent() + static_cast<double>(i) * metrics.lineSpacing());
            }
            label.box = box;
            taken.push_back(box);
            layout->labels.push_back(std::move(label));
            break;
        }
    }
    layouts_.emplace(z, layout);
    return layout;
}

QImage TileRenderer::draw(const TileAddress& address) const {
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) {
        throw std::runtime_error("Map tiles are drawn only in a program with a QGuiApplication");
    }
    QImage image(kTileSize, kTileSize, QImage::Format_RGB32);
    image.fill(kLand);
    if (address.z < kDotZoom) {
        return image;
    }
    // Everything is placed in world pixels and moved by the tile's corner here, in doubles:
    // deep zooms have world coordinates far beyond what the rasteriser's fixed point holds.
    const QPointF corner(static_cast<double>(address.x) * kTileSize,
                         static_cast<double>(address.y) * kTileSize);
    const QRectF tile(corner, QSizeF(kTileSize, kTileSize));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);

    const double radius = dotRadius(address.z);
    painter.setPen(QPen(kDotRing, 1.5));
    painter.setBrush(kDotFill);
    for (const auto& place : gazetteer_.places()) {
        const QPointF dot = worldPixel(place.point, address.z);
        if (around(dot, radius + 1).intersects(tile)) {
            painter.drawEllipse(dot - corner, radius, radius);
        }
    }
    if (address.z < kLabelZoom) {
        return image;
    }

    const QFont font = labelFont();
    const QPen halo(kLabelHalo, kHaloWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    for (const auto& label : layout(address.z)->labels) {
        if (!label.box.intersects(tile)) {
            continue;
        }
        QPainterPath path;
        for (qsizetype i = 0; i < label.lines.size(); ++i) {
            path.addText(label.baselines[static_cast<std::size_t>(i)] - corner, font,
                         label.lines[i]);
        }
        painter.strokePath(path, halo);
        painter.fillPath(path, kLabelText);
    }
    return image;
}

std::string TileRenderer::png(const TileAddress& address) const {
    const QImage image = draw(address);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG")) {
        throw std::runtime_error("Cannot encode a tile as PNG");
    }
    return bytes.toStdString();
}

}  // namespace tindaro::devserver
