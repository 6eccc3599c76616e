#pragma once

#include "endpoint_group.h"
#include "tile_cache.h"
#include "tile_renderer.h"

#include <memory>
#include <string>

namespace httplib {
struct Request;
struct Response;
}  // namespace httplib

namespace tindaro::devserver {

class Platform;

/// Map tiles: GET /tiles/{z}/{x}/{y}.png answers a 256 × 256 PNG of the Web Mercator grid
/// ("slippy map" numbering, y from the north), z from 0 to 20, drawn from the gazetteer. A map
/// view fetches them, not the API client, so they need no sign-in; like every endpoint they
/// are recorded and planned faults apply. Answers carry Cache-Control and an ETag, and a
/// request whose If-None-Match names the tile's tag gets 304 without a body.
class TileEndpoints : public EndpointGroup {
public:
    static constexpr const char* kPathPrefix = "/tiles/";
    /// Tiles change only with the stand-in's data or drawing, that is with a new build.
    static constexpr const char* kCacheControl = "public, max-age=86400";

    explicit TileEndpoints(const Platform& platform);
    void addTo(DevServer& server) override;

private:
    void tile(const httplib::Request& request, httplib::Response& response);
    std::shared_ptr<const RenderedTile> rendered(const TileAddress& address);

    TileRenderer renderer_;
    TileCache cache_;
};

}  // namespace tindaro::devserver
