/*
 * Turns an address into an Image source by asking the network image cache for the picture and
 * exposing the source only once the picture is in. A new address or a revision change starts
 * load(). A request counter lets only the newest request settle the source, and a failure settles
 * it empty.
 */
#include "core/network/network_picture_source.h"

#include "core/controllers/owner_action.h"
#include "core/network/network_image_cache.h"
#include "core/service_locator/locator.h"

#include <QImage>
#include <QQmlEngine>

NetworkPictureSource::NetworkPictureSource(QObject *parent) : NetworkPictureSource(Access::callHeaders, parent) {}

NetworkPictureSource::NetworkPictureSource(Access access, QObject *parent)
    : QObject(parent), m_cache(locator().get<NetworkImageCache>()), m_access(access)
{
    // An eviction or cache clear bumps the revision, so the picture is asked for again under the
    // new URL.
    connect(m_cache, &NetworkImageCache::revisionChanged, this, &NetworkPictureSource::load);
}

void NetworkPictureSource::classBegin()
{
    NetworkImageCache::installProvider(qmlEngine(this));
}

void NetworkPictureSource::setAddress(const QString &address)
{
    if (m_address == address)
        return;
    m_address = address;
    emit addressChanged();
    load();
}

void NetworkPictureSource::show(const QUrl &source, bool loading)
{
    if (m_source == source && m_loading == loading)
        return;
    m_source = source;
    m_loading = loading;
    emit changed();
}

void NetworkPictureSource::load()
{
    const int request = ++m_request;
    QUrl source;
    if (!m_address.isEmpty() && m_cache) {
        source = m_access == Access::bearerOnly ? m_cache->bearerOnlySource(m_address, m_cache->revision())
                                                : m_cache->source(m_address, m_cache->revision());
    }
    // No address, or no sign-in to fetch it with: nothing to ask.
    if (source.isEmpty()) {
        show({}, false);
        return;
    }
    // The last picture stays on screen and only `loading` turns on until the new request settles.
    show(m_source, true);
    // A later request (another address, the cache changed) has the last word.
    const auto settle = [this, request](const QUrl &had) {
        if (request == m_request)
            show(had, false);
    };
    // The id is taken from the same source URL that is later exposed, so the Image then asks the
    // provider for that id.
    runAction(this, m_cache->image(NetworkImageCache::imageId(source)))
        .onSuccess([settle, source](const QImage &image) { settle(image.isNull() ? QUrl() : source); })
        .onFailure([settle](const Failure &) { settle({}); })
        .start();
}
