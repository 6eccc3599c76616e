#pragma once

#include "presentation/widget/map/tile_id.h"

#include <QCache>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QString>
#include <QUrl>
#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

class QNetworkAccessManager;
class QNetworkReply;

namespace tindaro {

/// Fetches map tiles over HTTP from a URL template and keeps them: decoded in memory (least
/// recently used dropped first) and, when given a folder, as answered on disk, so a tile seen
/// before comes back without the network while the server's cache headers allow. The view
/// says which tiles it needs, most important first; tiles that left the view before being
/// sent are not fetched, and at most `maxInFlight` requests are out at once. A tile that
/// failed is not asked for again before `retryAfter`, so a broken server is not hammered by
/// every frame. Lives on the thread that uses it; never blocks.
class TileLoader : public QObject {
    Q_OBJECT
public:
    using Clock = std::chrono::steady_clock;

    struct Options {
        /// "{z}", "{x}" and "{y}" are replaced, e.g.
        /// "http://127.0.0.1:47800/tiles/{z}/{x}/{y}.png".
        QString urlTemplate;
        /// The disk cache's folder; empty for no disk cache.
        QString cacheDirectory;
        qint64 diskCacheBytes = 64LL * 1024 * 1024;
        /// Decoded tiles kept in memory.
        int memoryCacheTiles = 192;
        int maxInFlight = 6;
        /// A failed tile is asked for again no sooner than this.
        std::chrono::milliseconds retryAfter{10000};
        /// A request that moves no bytes for this long fails.
        std::chrono::milliseconds transferTimeout{15000};
        /// The time retries are measured by.
        std::function<Clock::time_point()> now = [] { return Clock::now(); };
    };

    explicit TileLoader(Options options, QObject* parent = nullptr);
    /// Aborts the requests in flight; nothing is signalled after.
    ~TileLoader() override;

    TileLoader(const TileLoader&) = delete;
    TileLoader& operator=(const TileLoader&) = delete;

    /// The decoded tile if it is in memory (and marks it recently used), else null; never
    /// fetches. The image stays valid until the next tile arrives, which may push it out.
    const QImage* tile(const TileId& id);
    /// Whether the last fetch of `id` failed and its retry time has not come yet.
    bool hasFailed(const TileId& id) const;
    /// The tiles the view needs now, most important first. Queues fetches for those neither
    /// in memory nor in flight nor waiting out a failure, in that order, and forgets queued
    /// (not yet sent) fetches of tiles no longer wanted. Requests already sent run to their
    /// end: their tile may be wanted again soon, and the transfer is under way.
    void request(const std::vector<TileId>& wanted);
    int inFlight() const;
    int queued() const;

    const Options& options() const { return options_; }

signals:
    /// A tile arrived and is now in memory.
    void tileReady(int z, int x, int y);
    /// An HTTP error, a network error, or bytes that are not an image.
    void tileFailed(int z, int x, int y);

private:
    QUrl urlOf(const TileId& id) const;
    /// Sends queued fetches while fewer than `maxInFlight` are out.
    void sendQueued();
    void finished(const TileId& id, QNetworkReply* reply);

    Options options_;
    std::unique_ptr<QNetworkAccessManager> network_;
    QCache<TileId, QImage> memory_;
    std::deque<TileId> queue_;
    QHash<TileId, QNetworkReply*> inFlight_;
    QHash<TileId, Clock::time_point> retryAt_;
};

}  // namespace tindaro
