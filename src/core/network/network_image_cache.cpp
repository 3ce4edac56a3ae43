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
#include <QPointer>
#include <QQmlEngine>
#include <QQuickAsyncImageProvider>
#include <QtConcurrent>

#include <QCoro/QCoroFuture>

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

// A missing or unreadable file is a cache miss.
QImage readCached(const QString &address)
{
    try {
        return decode(AtomicFile::readNow(cacheFile(address)));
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

class NetworkImageResponse : public QQuickImageResponse
{
public:
    // May be called from any thread, once.
    void finish(QImage image, QString error)
    {
        m_image = std::move(image);
        m_error = std::move(error);
        emit finished();
    }
    QQuickTextureFactory *textureFactory() const override
    {
        return QQuickTextureFactory::textureFactoryForImage(m_image);
    }
    QString errorString() const override { return m_error; }

private:
    QImage m_image;
    QString m_error;
};

QCoro::Task<void> serve(QPointer<NetworkImageCache> cache, QString id, NetworkImageResponse *response)
{
    try {
        if (!cache)
            throw Failure::generic();
        response->finish(co_await cache->image(id), {});
    } catch (const Failure &failure) {
        response->finish({}, failure.message);
    } catch (...) {
        response->finish({}, Failures::generic);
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
            m_cache, [cache = m_cache, id, response] { serve(cache, id, response); }, Qt::QueuedConnection);
        // Without a cache, fail once the loader has taken the response.
        if (!queued) {
            QMetaObject::invokeMethod(
                response, [response] { response->finish({}, Failures::generic); }, Qt::QueuedConnection);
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
    if (!engine->imageProvider(providerId))
        engine->addImageProvider(providerId, new NetworkImageProvider(cache));
    return cache;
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

QCoro::Task<QImage> NetworkImageCache::image(QString id)
{
    const QStringList parts = id.split(u'/');
    if (parts.size() != 3 || (parts[0] != signedKind && parts[0] != bearerOnlyKind))
        throw Failure::generic();
    const auto access = parts[0] == signedKind ? network::Access::signedIn : network::Access::bearerOnly;
    const QString address = QUrl::fromPercentEncoding(parts[2].toUtf8());

    if (const QImage *remembered = m_memory.object(address))
        co_return *remembered;
    const int revisionAtStart = m_revision;
    // Futures are held in locals before they are awaited: g++ 12 destroys the captures of a
    // lambda that is a temporary inside a co_await expression twice.
    QFuture<QImage> cached = QtConcurrent::run(readCached, address);
    QImage image = co_await cached;
    if (!image.isNull()) {
        remember(address, image, revisionAtStart);
        co_return image;
    }

    // Signed out: there is no one to fetch a signed picture for.
    if (!canFetch())
        throw Failure::generic();
    const QString token = appConstants().token();
    const network::ApiResponse response = co_await m_client.get(QUrl(address), access);
    if (response.status != 200)
        throw Failure::generic();
    // A picture evicted while it was being fetched, or fetched for an account that has left
    // since, may be outdated or another user's: show it, but do not keep it.
    const bool current = m_revision == revisionAtStart && appConstants().token() == token;
    QFuture<QImage> decoded = QtConcurrent::run([address, bytes = response.body, current] {
        QImage picture = decode(bytes);
        if (!picture.isNull() && current)
            keep(address, bytes);
        return picture;
    });
    image = co_await decoded;
    if (image.isNull())
        throw Failure::generic();
    if (current)
        remember(address, image, revisionAtStart);
    co_return image;
}

void NetworkImageCache::remember(const QString &address, const QImage &image, int revisionAtStart)
{
    if (m_revision == revisionAtStart)
        m_memory.insert(address, new QImage(image), qMax<qsizetype>(1, image.sizeInBytes() / 1024));
}

QCoro::Task<void> NetworkImageCache::clearDiskCache()
{
    QFuture<void> cleared = QtConcurrent::run([] {
        QDir folder(cacheFolder());
        for (const QString &name : folder.entryList(QDir::Files))
            QFile::remove(folder.filePath(name));
    });
    co_await cleared;
    bumpRevision();
}

QCoro::Task<void> NetworkImageCache::evict(QString address)
{
    m_memory.remove(address);
    QFuture<void> forgotten = QtConcurrent::run(forget, address);
    co_await forgotten;
    m_memory.remove(address);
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
