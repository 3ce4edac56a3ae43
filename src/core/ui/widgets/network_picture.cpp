#include "core/ui/widgets/network_picture.h"

#include "core/controllers/owner_action.h"
#include "core/network/network_image_cache.h"
#include "core/service_locator/locator.h"

NetworkPicture::NetworkPicture(QQuickItem *parent) : NetworkPicture(Access::callHeaders, parent) {}

NetworkPicture::NetworkPicture(Access access, QQuickItem *parent)
    : CoveringPicture(parent), m_cache(locator().get<NetworkImageCache>()), m_access(access)
{
    connect(m_cache, &NetworkImageCache::revisionChanged, this, [this] {
        if (isComponentComplete())
            load();
    });
    // A picture replaced on the back-end: the old one goes at once, and the view shows its
    // placeholder until the new one is in (asked once the cache's revision changes).
    connect(m_cache, &NetworkImageCache::pictureEvicted, this, [this](const QString &address) {
        if (address != m_address || !isComponentComplete())
            return;
        ++m_request;
        show({}, false, true);
    });
    // A picture that another view brought in reaches this one when it could not have it.
    connect(m_cache, &NetworkImageCache::pictureArrived, this, [this](const QString &address) {
        if (address == m_address && isComponentComplete() && !ready() && !loading())
            load();
    });
}

void NetworkPicture::setAddress(const QString &address)
{
    if (m_address == address)
        return;
    m_address = address;
    emit addressChanged();
    if (isComponentComplete())
        load();
}

void NetworkPicture::componentComplete()
{
    CoveringPicture::componentComplete();
    load();
}

void NetworkPicture::load()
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
    setLoading(true);
    // A later request (another address, the cache changed) has the last word.
    runAction(this, m_cache->image(NetworkImageCache::imageId(source)))
        .onSuccess([this, request](const QImage &picture) {
            if (request != m_request)
                return;
            show(picture, !picture.isNull());
        })
        .onFailure([this, request](const Failure &) {
            if (request != m_request)
                return;
            show({}, false);
        })
        .start();
}
