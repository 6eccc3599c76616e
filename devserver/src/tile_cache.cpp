#include "tile_cache.h"

namespace tindaro::devserver {

TileCache::TileCache(std::size_t capacity) : capacity_(capacity) {}

std::shared_ptr<const RenderedTile> TileCache::find(const TileAddress& address) {
    std::lock_guard lock(mutex_);
    const auto it = entries_.find(keyOf(address));
    if (it == entries_.end()) {
        return nullptr;
    }
    uses_.splice(uses_.begin(), uses_, it->second.use);
    return it->second.tile;
}

void TileCache::add(const TileAddress& address, std::shared_ptr<const RenderedTile> tile) {
    if (capacity_ == 0) {
        return;
    }
    std::lock_guard lock(mutex_);
    const auto key = keyOf(address);
    if (const auto it = entries_.find(key); it != entries_.end()) {
        it->second.tile = std::move(tile);
        uses_.splice(uses_.begin(), uses_, it->second.use);
        return;
    }
    if (entries_.size() == capacity_) {
        entries_.erase(uses_.back());
        uses_.pop_back();
    }
    uses_.push_front(key);
    entries_.emplace(key, Entry{std::move(tile), uses_.begin()});
}

std::size_t TileCache::size() const {
    std::lock_guard lock(mutex_);
    return entries_.size();
}

}  // namespace tindaro::devserver
