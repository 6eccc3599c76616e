#pragma once

#include "gazetteer.h"
#include "geo_point.h"
#include "tile_address.h"

#include <QImage>
#include <QPointF>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace tindaro::devserver {

/// Draws the platform's map tiles from what it knows: land-coloured ground, the gazetteer's
/// places as dots from zoom `kDotZoom` and their Vietnamese names from zoom `kLabelZoom`. It
/// has no coastline, river or street data that would be right at street zooms, so it draws
/// none. Names are laid out once per zoom over the whole world, so a name that crosses a tile
/// border is drawn in full on both sides of it, and a name left out for want of room is left
/// out of every tile. Deterministic and safe to use from several threads; drawing text needs a
/// QGuiApplication, so without one `draw` throws.
class TileRenderer {
public:
    static constexpr int kTileSize = 256;
    static constexpr int kDotZoom = 12;
    static constexpr int kLabelZoom = 14;

    explicit TileRenderer(const Gazetteer& gazetteer);
    ~TileRenderer();

    TileRenderer(const TileRenderer&) = delete;
    TileRenderer& operator=(const TileRenderer&) = delete;

    QImage draw(const TileAddress& address) const;
    /// The tile as PNG bytes.
    std::string png(const TileAddress& address) const;

    /// Where `point` lies on the world map of level `z`, in pixels from its north-west corner.
    static QPointF worldPixel(GeoPoint point, int z);

private:
    struct Layout;

    /// The names shown at level `z`, laid out on first use.
    std::shared_ptr<const Layout> layout(int z) const;

    const Gazetteer& gazetteer_;
    mutable std::mutex mutex_;
    mutable std::map<int, std::shared_ptr<const Layout>> layouts_;
};

}  // namespace tindaro::devserver
