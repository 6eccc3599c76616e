#include "presentation/widget/map/tile_loader.h"

#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSet>
#include <algorithm>

namespace tindaro {

TileLoader::TileLoader(Options options, QObject* parent)
    : QObject(parent),
      options_(std::move(options)),
      network_(std::make_unique<QNetworkAccessManager>()),
      memory_(std::max(1, options_.memoryCacheTiles)) {
    if (!options_.cacheDirectory.isEmpty()) {
        auto* cache = new QNetworkDiskCache(network_.get());
        cache->setCacheDirectory(options_.cacheDirectory);
        cache->setMaximumCacheSize(options_.diskCacheBytes);
        network_->setCache(cache);
    }
}

TileLoader::~TileLoader() {
    const auto replies = inFlight_.values();
    inFlight_.clear();
    for (QNetworkReply* reply : replies) {
        // Aborting finishes the reply at once; this loader is half gone by then and must not
        // hear of it. The manager, destroyed next, deletes the replies it made.
        reply->disconnect(this);
        reply->abort();
    }
}

const QImage* TileLoader::tile(const TileId& id) {
    return memory_.object(id);
}

bool TileLoader::hasFailed(const TileId& id) const {
    const auto it = retryAt_.constFind(id);
    return it != retryAt_.constEnd() && options_.now() < *it;
}

void TileLoader::request(const std::vector<TileId>& wanted) {
    const auto now = options_.now();
    retryAt_.removeIf([now](const auto& entry) { return entry.value() <= now; });
    std::deque<TileId> queue;
    QSet<TileId> seen;
    for (const TileId& id : wanted) {
        if (seen.contains(id)) {
            continue;
        }
        seen.insert(id);
        // Looking a wanted tile up marks it recently used, so tiles arriving for the view do
        // not push out the ones it shows.
        if (memory_.object(id) != nullptr || inFlight_.contains(id) || retryAt_.contains(id)) {
            continue;
        }
        queue.push_back(id);
    }
    queue_ = std::move(queue);
    sendQueued();
}

int TileLoader::inFlight() const {
    return static_cast<int>(inFlight_.size());
}

int TileLoader::queued() const {
    return static_cast<int>(queue_.size());
}

QUrl TileLoader::urlOf(const TileId& id) const {
    QString url = options_.urlTemplate;
    url.replace(QLatin1String("{z}"), QString::number(id.z));
    url.replace(QLatin1String("{x}"), QString::number(id.x));
    url.replace(QLatin1String("{y}"), QString::number(id.y));
    return QUrl(url);
}

void TileLoader::sendQueued() {
    const qsizetype limit = std::max(1, options_.maxInFlight);
    while (inFlight_.size() < limit && !queue_.empty()) {
        const TileId id = queue_.front();
        queue_.pop_front();
        QNetworkRequest request(urlOf(id));
        request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                             QNetworkRequest::PreferCache);
        request.setTransferTimeout(static_cast<int>(options_.transferTimeout.count()));
        QNetworkReply* reply = network_->get(request);
        inFlight_.insert(id, reply);
        connect(reply, &QNetworkReply::finished, this, [this, id, reply] { finished(id, reply); });
        // Some replies (a URL Qt cannot fetch at all) may be done before anyone listens.
        if (reply->isFinished()) {
            QMetaObject::invokeMethod(
                this, [this, id, reply] { finished(id, reply); }, Qt::QueuedConnection);
        }
    }
}

void TileLoader::finished(const TileId& id, QNetworkReply* reply) {
    const auto it = inFlight_.find(id);
    if (it == inFlight_.end() || *it != reply) {
        return;  // handled already
    }
    inFlight_.erase(it);
    reply->deleteLater();

    // Replies without a status (a file:// template) have only their error to go by.
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const bool answered = reply->error() == QNetworkReply::NoError &&
                          (!status.isValid() || (status.toInt() >= 200 && status.toInt() < 300));
    QImage image;
    const bool ok = answered && image.loadFromData(reply->readAll());
    if (ok) {
        retryAt_.remove(id);
        memory_.insert(id, new QImage(image.convertToFormat(QImage::Format_ARGB32_Premultiplied)));
    } else {
        retryAt_.insert(id, options_.now() + options_.retryAfter);
        // An answer that was no image may sit in the disk cache; the retry must not find it
        // there.
        if (QAbstractNetworkCache* cache = network_->cache()) {
            cache->remove(reply->url());
        }
    }
    sendQueued();
    if (ok) {
        emit tileReady(id.z, id.x, id.y);
    } else {
        emit tileFailed(id.z, id.x, id.y);
    }
}

}  // namespace tindaro
