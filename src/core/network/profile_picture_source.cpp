/*
 * Keeps an Image source in step with a cached profile picture. The constructor subscribes to the
 * cache's revision changes, so both an address change and a revision change start load(). load()
 * marks the current source as loading, awaits the cached image, and shows the source only if that
 * image is non-null. Each load takes a fresh request number, so when loads overlap only the latest
 * one may publish its outcome.
 */
#include "core/network/profile_picture_source.h"

#include "core/network/network_image_cache.h"
#include "core/service_locator/locator.h"

#include <QImage>
#include <QQmlEngine>

ProfilePictureSource::ProfilePictureSource(QObject *parent)
    : QObject(parent), m_cache(locator().get<NetworkImageCache>())
{
    connect(m_cache, &NetworkImageCache::revisionChanged, this, &ProfilePictureSource::load);
}

void ProfilePictureSource::classBegin()
{
    // The engine is only known once QML creates the object, which is why the provider is installed
    // here and not in the constructor.
    NetworkImageCache::installProvider(qmlEngine(this));
}

void ProfilePictureSource::setAddress(const QString &address)
{
    if (m_address == address)
        return;
    m_address = address;
    emit addressChanged();
    load();
}

void ProfilePictureSource::show(const QUrl &source, bool loading)
{
    // Skips the signal when nothing changed, so bindings are not re-evaluated for nothing.
    if (m_source == source && m_loading == loading)
        return;
    m_source = source;
    m_loading = loading;
    emit changed();
}

QCoro::Task<void> ProfilePictureSource::load()
{
    // Example: an address change starts request 1 and a revision bump starts request 2. If request
    // 1 finishes last, 1 != m_request (2), so it returns without showing anything.
    const int request = ++m_request;
    const QUrl source = m_address.isEmpty() || !m_cache ? QUrl()
                                                        : m_cache->bearerOnlySource(m_address, m_cache->revision());
    // No address, or no sign-in to fetch it with: nothing to ask.
    if (source.isEmpty()) {
        show({}, false);
        co_return;
    }
    // Keeps the previous picture visible, flagged as loading, until the fetch ends.
    show(m_source, true);
    // The object may be destroyed while the fetch is awaited; the guard is checked before any
    // member is touched again.
    const QPointer<ProfilePictureSource> self(this);
    bool had = false;
    try {
        QCoro::Task<QImage> picture = m_cache->image(NetworkImageCache::imageId(source));
        const QImage image = co_await std::move(picture);
        had = !image.isNull();
    } catch (...) {
        had = false;
    }
    if (!self || request != self->m_request)
        co_return;
    self->show(had ? source : QUrl(), false);
}
