#pragma once

#include "tile_address.h"

#include <cstddef>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <tuple>

namespace tindaro::devserver {

/// A tile as it is sent: the PNG bytes and the entity tag that names them.
struct RenderedTile {
    std::string png;
    std::string etag;
};

/// The tiles drawn lately, the least recently used dropped first once `capacity` are kept.
/// Tiles are deterministic, so a kept one is as good as a new drawing. Safe to use from all
/// the server's threads.
class TileCache {
public:
    explicit TileCache(std::size_t capacity);

    /// The kept tile, now the most recently used; null when it is not kept.
    std::shared_ptr<const RenderedTile> find(const TileAddress& address);
    void add(const TileAddress& address, std::shared_ptr<const RenderedTile> tile);
    std::size_t size() const;

private:
    using Key = std::tuple<int, int, int>;
    struct Entry {
        std::shared_ptr<const RenderedTile> tile;
        std::list<Key>::iterator use;
    };

    static Key keyOf(const TileAddress& address) { return {address.z, address.x, address.y}; }

    const std::size_t capacity_;
    mutable std::mutex mutex_;
    /// Most recently used first.
    std::list<Key> uses_;
    std::map<Key, Entry> entries_;
};

}  // namespace tindaro::devserver
