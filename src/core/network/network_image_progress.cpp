/*
 * Follows one picture's download by keeping only the cache's downloadProgress signals for the
 * bound address, storing bytes received and total, and emitting progressChanged only when a value
 * changes.
 */
#include "core/network/network_image_progress.h"

#include "core/network/network_image_cache.h"
#include "core/service_locator/locator.h"

#include <algorithm>

NetworkImageProgress::NetworkImageProgress(QObject *parent)
    : NetworkImageProgress(locator().get<NetworkImageCache>(), parent)
{
}

NetworkImageProgress::NetworkImageProgress(NetworkImageCache *cache, QObject *parent) : QObject(parent)
{
    if (cache)
        connect(cache, &NetworkImageCache::downloadProgress, this, &NetworkImageProgress::take);
}

void NetworkImageProgress::setAddress(const QString &address)
{
    if (m_address == address)
        return;
    m_address = address;
    emit addressChanged();
    // Resets to (0, -1) so the previous address's progress never shows for the new one.
    take(address, 0, -1);
}

double NetworkImageProgress::fraction() const
{
    if (!sizeKnown())
        return -1;
    // Clamped, so 150 bytes of an announced 100 gives 1.0.
    return std::clamp(double(m_received) / double(m_total), 0.0, 1.0);
}

void NetworkImageProgress::take(const QString &address, qint64 received, qint64 total)
{
    if (address != m_address || (received == m_received && total == m_total))
        return;
    m_received = received;
    m_total = total;
    emit progressChanged();
}
