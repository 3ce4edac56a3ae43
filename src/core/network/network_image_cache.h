#pragma once

#include "core/network/api_client.h"

#include <QCache>
#include <QFuture>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

class EncryptionService;
class QQmlEngine;
class QJSEngine;

// Every picture the application shows from the back-end goes through this cache: it fetches
// an address with the request headers of the call (a fresh X-Key for each fetch), keeps the
// bytes keyed by the address alone on disk and in memory, and serves them to QML through the
// image provider "network". Decoding runs on a worker thread. The memory keeps the pictures
// as they came (compressed), not decoded: a picture shown again needs no disk read or
// request, and paging through many pictures costs little memory.
//
// QML binds an Image to
//     NetworkImages.source(address, NetworkImages.revision)
// The revision is part of the image URL, so that evicting an address or clearing the memory
// cache makes every image on screen load again (from disk, or from the back-end when evicted).
// An address is loaded once at a time: every view that asks for it meanwhile shares that load,
// so a picture shown by several views is fetched once. The cache tells the views when a picture
// of an address comes in and when one is evicted (pictureArrived, pictureEvicted). A fetch reports the bytes received
// (downloadProgress), which the full-screen viewers show.
class NetworkImageCache : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(NetworkImages)
    QML_SINGLETON
    Q_PROPERTY(int revision READ revision NOTIFY revisionChanged)

public:
    static inline const QString providerId = QStringLiteral("network");

    // The files go to the application's private folder (AppPaths).
    explicit NetworkImageCache(const EncryptionService *encryption, QObject *parent = nullptr);
    // The locator's instance; also installs the image provider on the engine.
    static NetworkImageCache *create(QQmlEngine *engine, QJSEngine *);
    // Installs the image provider of the locator's instance on the engine, unless it has one.
    static void installProvider(QQmlEngine *engine);

    int revision() const { return m_revision; }

    // An image URL for the picture at `address`, fetched with the bearer token and X-Key; none
    // without a sign-in (signed out, or signing out), when it could only fail.
    Q_INVOKABLE QUrl source(const QString &address, int revision) const;
    // The same, fetched with the bearer token alone (profile pictures).
    Q_INVOKABLE QUrl bearerOnlySource(const QString &address, int revision) const;

    // Removes the address from the disk cache; images showing it load again.
    QCoro::Task<void> evict(QString address);
    // The same for several addresses at once: the images on screen load again once.
    QCoro::Task<void> evict(QStringList addresses);
    // The sign-out: no picture is fetched with this token any more (the pictures on screen
    // reload when the cache changes, and would fetch the departing user's pictures again).
    void refuseToken(const QString &token);
    // Drops every picture kept in memory, those on screen included: they load again from disk.
    void clearMemoryCache();
    // Removes every picture from the disk cache and the memory cache (the sign-out wipe).
    QCoro::Task<void> clearDiskCache();

    // The picture of an image id (the part of a source URL after "image://network/"); throws
    // when it cannot be had.
    QCoro::Task<QImage> image(QString id);
    // The image id of a source URL, as the image provider is given it.
    static QString imageId(const QUrl &source);

    // The disk cache file of an address.
    static QString filePath(const QString &address);

signals:
    void revisionChanged();
    // A picture of the address has come into the cache (from the back-end or from the disk):
    // every view of the address that could not show it may now, from memory.
    void pictureArrived(const QString &address);
    // The picture of the address is being evicted: the views showing it let it go and show their
    // placeholder until the new one is in (they ask again when the revision changes).
    void pictureEvicted(const QString &address);
    // A fetch from the back-end of the picture at `address` has received `received` bytes of
    // `total` (-1 while the answer has not announced its size). A fetch starts at (0, -1).
    void downloadProgress(const QString &address, qint64 received, qint64 total);

private:
    // Signed in, and not with the token of a sign-out under way.
    bool canFetch() const;
    // The load of one address: memory, disk, then the back-end.
    QCoro::Task<QImage> load(QString address, network::Access access);
    void bumpRevision();
    // What a fetch's result is checked against: the address evicted or the disk cache cleared
    // since the fetch began make it outdated.
    qint64 freshness(const QString &address) const;
    // Whether the disk cache may still hold a picture of the address that is being removed.
    bool diskIsGoing(const QString &address) const;
    // Keeps the bytes of a picture unless it is outdated.
    void remember(const QString &address, const QByteArray &bytes, qint64 freshnessAtStart);

    struct SharedLoad
    {
        int id = 0;
        QFuture<QImage> picture;  // a null picture: the load failed
    };

    network::ApiClient m_client;
    int m_revision = 0;
    // The loads running, by address.
    QHash<QString, SharedLoad> m_loads;
    int m_nextLoadId = 1;
    // Evictions and clearings, counted in one sequence: when the disk cache was last cleared,
    // and when each address was last evicted since.
    qint64 m_changes = 0;
    qint64 m_clearedAt = 0;
    QHash<QString, qint64> m_evictedAt;
    // Files being removed now, by address, and the removals of the whole folder under way: a
    // load skips the disk meanwhile, where it could still read the picture that is going.
    QHash<QString, int> m_removing;
    int m_clearing = 0;
    // The bytes of the pictures shown, by address.
    QCache<QString, QByteArray> m_memory{64 * 1024};  // cost in KiB
    QString m_refusedToken;
};
