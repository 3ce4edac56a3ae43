#pragma once

#include "core/network/api_client.h"

#include <QCache>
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
// bytes on disk keyed by the address alone and the decoded picture in memory, and serves them
// to QML through the image provider "network". Decoding runs on a worker thread.
//
// QML binds an Image to
//     NetworkImages.source(address, NetworkImages.revision)
// The revision is part of the image URL, so that evicting an address or clearing the memory
// cache makes every image on screen load again (from disk, or from the back-end when evicted).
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

    int revision() const { return m_revision; }

    // An image URL for the picture at `address`, fetched with the bearer token and X-Key; none
    // without a sign-in (signed out, or signing out), when it could only fail.
    Q_INVOKABLE QUrl source(const QString &address, int revision) const;
    // The same, fetched with the bearer token alone (profile pictures).
    Q_INVOKABLE QUrl bearerOnlySource(const QString &address, int revision) const;

    // Removes the address from the disk cache; images showing it load again.
    QCoro::Task<void> evict(QString address);
    // The sign-out: no picture is fetched with this token any more (the pictures on screen
    // reload when the cache changes, and would fetch the departing user's pictures again).
    void refuseToken(const QString &token);
    // Drops every decoded picture, those on screen included: they load again from disk.
    void clearMemoryCache();
    // Removes every picture from the disk cache and the memory cache (the sign-out wipe).
    QCoro::Task<void> clearDiskCache();

    // The picture of an image id (the part of a source URL after "image://network/"); throws
    // when it cannot be had.
    QCoro::Task<QImage> image(QString id);

    // The disk cache file of an address.
    static QString filePath(const QString &address);

signals:
    void revisionChanged();

private:
    // Signed in, and not with the token of a sign-out under way.
    bool canFetch() const;
    void bumpRevision();
    // Keeps a decoded picture unless the cache was evicted or cleared since the fetch began.
    void remember(const QString &address, const QImage &image, int revisionAtStart);

    network::ApiClient m_client;
    int m_revision = 0;
    // Decoded pictures by address, so that a picture shown again needs no disk read or request.
    QCache<QString, QImage> m_memory{64 * 1024};  // cost in KiB
    QString m_refusedToken;
};
