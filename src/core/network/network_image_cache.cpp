#include "core/network/network_image_cache.h"

#include "core/service_locator/locator.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickAsyncImageProvider>
#include <QSaveFile>
#include <QStandardPaths>
#include <QtConcurrent>

#include <QCoro/QCoroFuture>

namespace {

const QString signedKind = QStringLiteral("signed");
const QString bearerOnlyKind = QStringLiteral("bearer");

QImage decode(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return QImageReader(&buffer).read();
}

QImage readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return decode(file.readAll());
}

void writeFile(const QString &folder, const QString &path, const QByteArray &bytes)
{
    if (!QDir().mkpath(folder))
        return;
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size())
        file.commit();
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
            throw Failure{Failures::generic};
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
        QMetaObject::invokeMethod(m_cache, [cache = m_cache, id, response] { serve(cache, id, response); },
                                  Qt::QueuedConnection);
        return response;
    }

private:
    QPointer<NetworkImageCache> m_cache;
};

}  // namespace

NetworkImageCache::NetworkImageCache(const EncryptionService *encryption, QString folder, QObject *parent)
    : QObject(parent), m_client(encryption), m_folder(std::move(folder))
{
}

NetworkImageCache::NetworkImageCache(const EncryptionService *encryption, QObject *parent)
    : NetworkImageCache(encryption,
                        QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)
                            + QStringLiteral("/network_images"),
                        parent)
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

QUrl NetworkImageCache::source(const QString &address, int revision) const
{
    return imageUrl(signedKind, address, revision);
}

QUrl NetworkImageCache::bearerOnlySource(const QString &address, int revision) const
{
    return imageUrl(bearerOnlyKind, address, revision);
}

QUrl NetworkImageCache::imageUrl(QStringView kind, const QString &address, int revision) const
{
    // The address is one encoded segment, so that its own query and escapes survive intact.
    return QUrl(QStringLiteral("image://%1/%2/%3/%4")
                    .arg(providerId, kind, QString::number(revision),
                         QString::fromLatin1(QUrl::toPercentEncoding(address))));
}

QString NetworkImageCache::filePath(const QString &address) const
{
    return m_folder + u'/'
           + QString::fromLatin1(QCryptographicHash::hash(address.toUtf8(), QCryptographicHash::Sha256).toHex());
}

QCoro::Task<QImage> NetworkImageCache::image(QString id)
{
    const QStringList parts = id.split(u'/');
    if (parts.size() != 3 || (parts[0] != signedKind && parts[0] != bearerOnlyKind))
        throw Failure{Failures::generic};
    const auto access = parts[0] == signedKind ? network::Access::signedIn : network::Access::bearerOnly;
    const QString address = QUrl::fromPercentEncoding(parts[2].toUtf8());
    const QString path = filePath(address);

    QImage image = co_await QtConcurrent::run(readFile, path);
    if (!image.isNull())
        co_return image;

    const int revisionAtStart = m_revision;
    const network::ApiResponse response = co_await m_client.get(QUrl(address), access);
    if (response.status != 200)
        throw Failure{Failures::generic};
    // A picture evicted while it was being fetched may be outdated: show it, but do not keep it.
    const bool keep = m_revision == revisionAtStart;
    image = co_await QtConcurrent::run([folder = m_folder, path, bytes = response.body, keep] {
        QImage decoded = decode(bytes);
        if (!decoded.isNull() && keep)
            writeFile(folder, path, bytes);
        return decoded;
    });
    if (image.isNull())
        throw Failure{Failures::generic};
    co_return image;
}

QCoro::Task<void> NetworkImageCache::evict(QString address)
{
    co_await QtConcurrent::run([path = filePath(address)] { QFile::remove(path); });
    bumpRevision();
}

void NetworkImageCache::clearMemoryCache()
{
    bumpRevision();
}

void NetworkImageCache::bumpRevision()
{
    ++m_revision;
    emit revisionChanged();
}
