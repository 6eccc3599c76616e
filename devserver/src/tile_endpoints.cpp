#include "tile_endpoints.h"

#include "dev_server.h"
#include "platform.h"

#include <httplib.h>
#include <QCryptographicHash>
#include <QString>
#include <string_view>

namespace tindaro::devserver {

namespace {

/// Enough for a phone screen's tiles at a few zooms, a few megabytes of PNG at most.
constexpr std::size_t kCachedTiles = 512;

/// Whether an If-None-Match value ("*", or tags separated by commas, weak or strong) names
/// `etag`.
bool names(const std::string& ifNoneMatch, const std::string& etag) {
    std::string_view rest = ifNoneMatch;
    while (!rest.empty()) {
        const auto comma = rest.find(',');
        std::string_view tag = rest.substr(0, comma);
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
        const auto first = tag.find_first_not_of(' ');
        if (first == std::string_view::npos) {
            continue;
        }
        tag = tag.substr(first, tag.find_last_not_of(' ') - first + 1);
        if (tag.starts_with("W/")) {
            tag.remove_prefix(2);
        }
        if (tag == "*" || tag == etag) {
            return true;
        }
    }
    return false;
}

}  // namespace

TileEndpoints::TileEndpoints(const Platform& platform)
    : renderer_(platform.gazetteer), cache_(kCachedTiles) {}

void TileEndpoints::addTo(DevServer& server) {
    server.serve("GET", std::string(kPathPrefix) + ".*",
                 [this](const auto& req, auto& res) { tile(req, res); });
}

std::shared_ptr<const RenderedTile> TileEndpoints::rendered(const TileAddress& address) {
    if (auto kept = cache_.find(address)) {
        return kept;
    }
    auto tile = std::make_shared<RenderedTile>();
    tile->png = renderer_.png(address);
    const auto digest = QCryptographicHash::hash(
        QByteArrayView(tile->png.data(), static_cast<qsizetype>(tile->png.size())),
        QCryptographicHash::Sha1);
    tile->etag = '"' + digest.toHex().left(20).toStdString() + '"';
    cache_.add(address, tile);
    return tile;
}

void TileEndpoints::tile(const httplib::Request& request, httplib::Response& response) {
    const auto address = TileAddress::parse(
        std::string_view(request.path).substr(std::string_view(kPathPrefix).size()));
    const auto tile = rendered(address);
    response.set_header("Cache-Control", kCacheControl);
    response.set_header("ETag", tile->etag);
    if (names(request.get_header_value("If-None-Match"), tile->etag)) {
        response.status = 304;
        return;
    }
    response.status = 200;
    response.set_content(tile->png, "image/png");
}

}  // namespace tindaro::devserver
