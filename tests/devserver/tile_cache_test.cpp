/*
 * Tests the tile cache's bounded, least-recently-used eviction: finding a tile counts as a use,
 * and adding past capacity drops the tile unused longest. Adding a kept address again replaces its
 * tile without growing the cache, and a capacity of zero keeps nothing.
 */
#include "tile_cache.h"

#include <gtest/gtest.h>

namespace tindaro::devserver {
namespace {

std::shared_ptr<const RenderedTile> tile(const std::string& png) {
    return std::make_shared<const RenderedTile>(RenderedTile{png, "\"" + png + "\""});
}

// "-" marks a miss; since find counts as a use, each check here also reorders the cache.
std::string pngOf(TileCache& cache, const TileAddress& address) {
    const auto kept = cache.find(address);
    return kept ? kept->png : "-";
}

TEST(DevServerTileCacheTest, DropsTheLeastRecentlyUsedTile) {
    TileCache cache(2);
    const TileAddress a{1, 0, 0};
    const TileAddress b{1, 1, 0};
    const TileAddress c{1, 0, 1};
    cache.add(a, tile("a"));
    cache.add(b, tile("b"));
    EXPECT_EQ(pngOf(cache, a), "a") << "a is now used more recently than b";
    cache.add(c, tile("c"));
    EXPECT_EQ(cache.size(), 2U);
    EXPECT_EQ(pngOf(cache, b), "-");
    EXPECT_EQ(pngOf(cache, a), "a");
    EXPECT_EQ(pngOf(cache, c), "c");

    cache.add(c, tile("c2"));
    EXPECT_EQ(cache.size(), 2U) << "adding a kept tile again replaces it";
    EXPECT_EQ(pngOf(cache, c), "c2");
    // The finds touched a and then c, and c was added again after that, so a is the oldest and
    // adding b pushes it out.
    cache.add(b, tile("b"));
    EXPECT_EQ(pngOf(cache, a), "-") << "c was used after a";
}

TEST(DevServerTileCacheTest, WithoutRoomKeepsNothing) {
    TileCache cache(0);
    cache.add({0, 0, 0}, tile("x"));
    EXPECT_EQ(cache.size(), 0U);
    EXPECT_EQ(pngOf(cache, {0, 0, 0}), "-");
}

}  // namespace
}  // namespace tindaro::devserver
