#include "core/network/network_image_cache.h"

#include "core/constants/app_constants.h"
#include "core/service_locator/locator.h"
#include "core/utils/app_paths.h"
#include "core/utils/atomic_file.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QMutex>
#include <QPointer>
#include <QPromise>
#include <QQmlEngine>
#include <QQuickAsyncImageProvider>
#include <QtConcurrent>

#include <QCoro/QCoroFuture>

#include <memory>
#include <utility>

namespace {

const QString signedKind = QStringLiteral("signed");
const QString bearerOnlyKind = QStringLiteral("bearer");

// The address is one encoded segment, so that its own query and escapes survive intact.
QUrl imageUrl(const QString &kind, const QString &address, int revision)
{
    return QUrl(QStringLiteral("image://%1/%2/%3/%4")
                    .arg(NetworkImageCache::providerId, kind, QString::number(revision),
                         QString::fromLatin1(QUrl::toPercentEncoding(address))));
}

QImage decode(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return QImageReader(&buffer).read();
}

// The cache folder inside the application's private folder, created owner-only.
QString cacheFolder()
{
    const QString folder = AppPaths::privateTempDir() + QStringLiteral("/network_images");
    QDir().mkdir(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return folder;
}

QString cacheFile(const QString &address)
{
    return cacheFolder() + u'/'
           + QString::fromLatin1(QCryptographicHash::hash(address.toUtf8(), QCryptographicHash::Sha256).toHex());
}

// A picture with the bytes it was decoded from.
struct Decoded
{
    QByteArray bytes;
    QImage picture;
};

// A missing or unreadable file is a cache miss.
Decoded readCached(const QString &address)
{
    try {
        QByteArray bytes = AtomicFile::readNow(cacheFile(address));
        QImage picture = decode(bytes);
        return {std::move(bytes), std::move(picture)};
    } catch (const FileError &) {
        return {};
    }
}

// A picture that cannot be kept is only fetched again next time.
void keep(const QString &address, const QByteArray &bytes)
{
    try {
        AtomicFile::writeNow(cacheFile(address), bytes);
    } catch (const FileError &error) {
        qWarning("Network image not cached: %s", error.what());
    }
}

void forget(const QString &address)
{
    const QString path = cacheFile(address);
    if (QFile::exists(path))
        AtomicFile::removeNow(path);
}

class NetworkImageResponse;

// Where the cache's thread hands its picture to a response that lives on the QML image
// loader's thread: the picture or the loader's cancel, whichever comes first, ends the
// response, and nothing reaches it after that (the loader deletes it once it has finished).
struct ResponseLink
{
    QMutex mutex;
    NetworkImageResponse *response = nullptr;
};

class NetworkImageResponse : public QQuickImageResponse
{
public:
    NetworkImageResponse() { m_link->response = this; }
    ~NetworkImageResponse() override { release(); }

    std::shared_ptr<ResponseLink> link() const { return m_link; }

    // Hands the picture (or the error) to the response behind `link`, unless it has ended.
    static void finish(const std::shared_ptr<ResponseLink> &link, QImage image, QString error)
    {
        QMutexLocker lock(&link->mutex);
        if (NetworkImageResponse *response = std::exchange(link->response, nullptr)) {
            response->m_image = std::move(image);
            response->m_error = std::move(error);
            emit response->finished();
        }
    }

    // The loader no longer wants the picture (its image went, or the engine is going): the
    // response ends at once, on the loader's next turn, without waiting for the load. The loader
    // deletes a response only once it has finished, and calls this while it holds its own lock,
    // which the finished signal takes: hence the queued signal.
    void cancel() override
    {
        if (!release())
            return;
        m_error = Failures::generic;
        QMetaObject::invokeMethod(this, &QQuickImageResponse::finished, Qt::QueuedConnection);
    }

    QQuickTextureFactory *textureFactory() const override
    {
        return QQuickTextureFactory::textureFactoryForImage(m_image);
    }
    QString errorString() const override { return m_error; }

private:
    // Ends the link; false when the response had already ended.
    bool release()
    {
        QMutexLocker lock(&m_link->mutex);
        return std::exchange(m_link->response, nullptr) != nullptr;
    }

    std::shared_ptr<ResponseLink> m_link = std::make_shared<ResponseLink>();
    QImage m_image;
    QString m_error;
};

QCoro::Task<void> serve(QPointer<NetworkImageCache> cache, QString id, std::shared_ptr<ResponseLink> response)
{
    try {
        if (!cache)
            throw Failure::generic();
        NetworkImageResponse::finish(response, co_await cache->image(id), {});
    } catch (const Failure &failure) {
        NetworkImageResponse::finish(response, {}, failure.message);
    } catch (...) {
        NetworkImageResponse::finish(response, {}, Failures::generic);
    }
}

// Runs on the QML image loader's thread and hands each request to the cache's thread.
class NetworkImageProvider : public QQuickAsyncImageProvider
{
public:
    explicit NetworkImageProvider(NetworkImageCache *cache) : m_cache(cache) {}

    QQuickImageResponse *requestImageResponse(const QString &id, const QSize &) override
    {
        auto *response = new NetworkImageResponse;
        const bool queued = QMetaObject::invokeMethod(
            m_cache, [cache = m_cache, id, link = response->link()] { serve(cache, id, link); }, Qt::QueuedConnection);
        // Without a cache, fail once the loader has taken the response.
        if (!queued) {
            QMetaObject::invokeMethod(
                response, [link = response->link()] { NetworkImageResponse::finish(link, {}, Failures::generic); },
                Qt::QueuedConnection);
        }
        return response;
    }

private:
    QPointer<NetworkImageCache> m_cache;
};

}  // namespace

NetworkImageCache::NetworkImageCache(const EncryptionService *encryption, QObject *parent)
    : QObject(parent), m_client(encryption)
{
}

NetworkImageCache *NetworkImageCache::create(QQmlEngine *engine, QJSEngine *)
{
    auto *cache = locator().get<NetworkImageCache>();
    QJSEngine::setObjectOwnership(cache, QJSEngine::CppOwnership);
    installProvider(engine);
    return cache;
}

void NetworkImageCache::installProvider(QQmlEngine *engine)
{
    if (engine && !engine->imageProvider(providerId))
        engine->addImageProvider(providerId, new NetworkImageProvider(locator().get<NetworkImageCache>()));
}

bool NetworkImageCache::canFetch() const
{
    const QString token = appConstants().token();
    return !token.isEmpty() && token != m_refusedToken;
}

QUrl NetworkImageCache::source(const QString &address, int revision) const
{
    return canFetch() ? imageUrl(signedKind, address, revision) : QUrl();
}

QUrl NetworkImageCache::bearerOnlySource(const QString &address, int revision) const
{
    return canFetch() ? imageUrl(bearerOnlyKind, address, revision) : QUrl();
}

QString NetworkImageCache::filePath(const QString &address)
{
    return cacheFile(address);
}

QString NetworkImageCache::imageId(const QUrl &source)
{
    return source.toString(QUrl::RemoveScheme | QUrl::RemoveAuthority).mid(1);
}

QCoro::Task<QImage> NetworkImageCache::image(QString id)
{
    const QStringList parts = id.split(u'/');
    if (parts.size() != 3 || (parts[0] != signedKind && parts[0] != bearerOnlyKind))
        throw Failure::generic();
    const auto access = parts[0] == signedKind ? network::Access::signedIn : network::Access::bearerOnly;
    const QString address = QUrl::fromPercentEncoding(parts[2].toUtf8());

    if (const QByteArray *remembered = m_memory.object(address)) {
        QFuture<QImage> decoded = QtConcurrent::run(decode, *remembered);
        const QImage picture = co_await decoded;
        if (!picture.isNull())
            co_return picture;
    }
    // Another view loads the address already: its picture serves here too.
    if (const auto running = m_loads.constFind(address); running != m_loads.constEnd()) {
        QFuture<QImage> shared = running->picture;
        const QImage picture = co_await shared;
        if (picture.isNull())
            throw Failure::generic();
        co_return picture;
    }
    QPromise<QImage> promise;
    promise.start();
    const int loadId = m_nextLoadId++;
    m_loads.insert(address, SharedLoad{loadId, promise.future()});
    QImage picture;
    std::exception_ptr failure;
    try {
        picture = co_await load(address, access);
    } catch (...) {
        failure = std::current_exception();
    }
    // An eviction meanwhile may have let a newer load of the address begin: that one stays.
    if (const auto ours = m_loads.constFind(address); ours != m_loads.constEnd() && ours->id == loadId)
        m_loads.erase(ours);
    promise.addResult(picture);
    promise.finish();
    if (failure)
        std::rethrow_exception(failure);
    co_return picture;
}

QCoro::Task<QImage> NetworkImageCache::load(QString address, network::Access access)
{
    const qint64 freshnessAtStart = freshness(address);
    // Futures are held in locals before they are awaited: g++ 12 destroys the captures of a
    // lambda that is a temporary inside a co_await expression twice.
    if (!diskIsGoing(address)) {
        QFuture<Decoded> cached = QtConcurrent::run(readCached, address);
        const Decoded kept = co_await cached;
        if (!kept.picture.isNull()) {
            remember(address, kept.bytes, freshnessAtStart);
            co_return kept.picture;
        }
    }

    // Signed out: there is no one to fetch a signed picture for.
    if (!canFetch())
        throw Failure::generic();
    const QString token = appConstants().token();
    emit downloadProgress(address, 0, -1);
    const QPointer<NetworkImageCache> self(this);
    const network::ApiClient::Progress progress = [self, address](qint64 received, qint64 total) {
        if (self)
            emit self->downloadProgress(address, received, total);
    };
    QCoro::Task<network::ApiResponse> fetch = m_client.get(QUrl(address), access, progress);
    const network::ApiResponse response = co_await std::move(fetch);
    if (response.status != 200)
        throw Failure::generic();
    // A picture evicted while it was being fetched, or fetched for an account that has left
    // since, may be outdated or another user's: show it, but do not keep it.
    const bool current = freshness(address) == freshnessAtStart && appConstants().token() == token;
    QFuture<QImage> decoded = QtConcurrent::run([address, bytes = response.body, current] {
        QImage picture = decode(bytes);
        if (!picture.isNull() && current)
            keep(address, bytes);
        return picture;
    });
    const QImage image = co_await decoded;
    if (image.isNull())
        throw Failure::generic();
    if (current)
        remember(address, response.body, freshnessAtStart);
    co_return image;
}

qint64 NetworkImageCache::freshness(const QString &address) const
{
    return std::max(m_clearedAt, m_evictedAt.value(address));
}

bool NetworkImageCache::diskIsGoing(const QString &address) const
{
    return m_clearing > 0 || m_removing.contains(address);
}

void NetworkImageCache::remember(const QString &address, const QByteArray &bytes, qint64 freshnessAtStart)
{
    if (freshness(address) != freshnessAtStart)
        return;
    // Emitted while the load is still shared: a view that asks again now gets the picture from
    // memory, or joins this load.
    if (m_memory.insert(address, new QByteArray(bytes), qMax<qsizetype>(1, bytes.size() / 1024)))
        emit pictureArrived(address);
}

QCoro::Task<void> NetworkImageCache::clearDiskCache()
{
    m_clearedAt = ++m_changes;
    m_evictedAt.clear();
    m_loads.clear();
    m_memory.clear();
    ++m_clearing;
    QFuture<void> cleared = QtConcurrent::run([] {
        QDir folder(cacheFolder());
        for (const QString &name : folder.entryList(QDir::Files))
            QFile::remove(folder.filePath(name));
    });
    co_await cleared;
    --m_clearing;
    bumpRevision();
}

QCoro::Task<void> NetworkImageCache::evict(QString address)
{
    QCoro::Task<void> evicted = evict(QStringList(address));
    co_await std::move(evicted);
}

QCoro::Task<void> NetworkImageCache::evict(QStringList addresses)
{
    for (const QString &address : std::as_const(addresses)) {
        m_evictedAt.insert(address, ++m_changes);
        m_loads.remove(address);
        m_memory.remove(address);
        ++m_removing[address];
    }
    for (const QString &address : std::as_const(addresses))
        emit pictureEvicted(address);
    QFuture<void> forgotten = QtConcurrent::run([addresses] {
        for (const QString &address : addresses)
            forget(address);
    });
    co_await forgotten;
    for (const QString &address : std::as_const(addresses)) {
        m_memory.remove(address);
        if (--m_removing[address] == 0)
            m_removing.remove(address);
    }
    bumpRevision();
}

void NetworkImageCache::refuseToken(const QString &token)
{
    m_refusedToken = token;
}

void NetworkImageCache::clearMemoryCache()
{
    bumpRevision();
}

void NetworkImageCache::bumpRevision()
{
    m_memory.clear();
    ++m_revision;
    emit revisionChanged();
}
