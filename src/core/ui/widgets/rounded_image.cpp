#include "core/ui/widgets/rounded_image.h"

#include "core/controllers/owner_action.h"
#include "core/network/network_image_cache.h"
#include "core/service_locator/locator.h"

#include <QImageReader>
#include <QPainter>
#include <QQuickWindow>

#include <algorithm>

namespace {

bool isNetworkSource(const QUrl &source)
{
    return source.scheme() == QLatin1String("image") && source.host() == NetworkImageCache::providerId;
}

QString localPath(const QUrl &source)
{
    if (source.scheme() == QLatin1String("qrc"))
        return u':' + source.path();
    return source.isLocalFile() ? source.toLocalFile() : QString();
}

}  // namespace

RoundedImage::RoundedImage(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void RoundedImage::setSource(const QUrl &source)
{
    if (m_source == source)
        return;
    m_source = source;
    emit sourceChanged();
    if (isComponentComplete())
        load();
}

void RoundedImage::setRadius(qreal radius)
{
    if (qFuzzyCompare(m_radius, radius))
        return;
    m_radius = radius;
    emit radiusChanged();
    round();
}

void RoundedImage::componentComplete()
{
    QQuickPaintedItem::componentComplete();
    load();
}

void RoundedImage::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() == oldGeometry.size() || !isComponentComplete())
        return;
    // A vector picture is read again at the new size.
    if (!m_source.isEmpty() && !isNetworkSource(m_source)) {
        const QImage picture = readLocal();
        show(picture, !picture.isNull(), false);
        return;
    }
    round();
}

void RoundedImage::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickPaintedItem::itemChange(change, value);
    if (change == ItemDevicePixelRatioHasChanged || change == ItemSceneChange)
        round();
}

void RoundedImage::load()
{
    const int request = ++m_request;
    if (m_source.isEmpty()) {
        show({}, false, false);
        return;
    }
    if (!isNetworkSource(m_source)) {
        const QImage picture = readLocal();
        show(picture, !picture.isNull(), false);
        return;
    }
    setStatus(m_ready, true);
    NetworkImageCache *cache = locator().get<NetworkImageCache>();
    runAction(this, cache->image(NetworkImageCache::imageId(m_source)))
        .onSuccess([this, request](const QImage &picture) {
            if (request == m_request)
                show(picture, !picture.isNull(), false);
        })
        .onFailure([this, request](const Failure &) {
            if (request == m_request)
                show({}, false, false);
        })
        .start();
}

QImage RoundedImage::readLocal() const
{
    QImageReader reader(localPath(m_source));
    const QSize natural = reader.size();
    const QSize box = pixelSize();
    if (box.isEmpty())
        return {};
    const QByteArray format = reader.format();
    if ((format == "svg" || format == "svgz") && natural.isValid())
        reader.setScaledSize(natural.scaled(box, Qt::KeepAspectRatioByExpanding));
    return reader.read();
}

void RoundedImage::show(const QImage &picture, bool ready, bool loading)
{
    m_picture = picture;
    round();
    setStatus(ready, loading);
}

void RoundedImage::setStatus(bool ready, bool loading)
{
    if (m_ready == ready && m_loading == loading)
        return;
    m_ready = ready;
    m_loading = loading;
    emit statusChanged();
}

QSize RoundedImage::pixelSize() const
{
    const qreal ratio = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    return QSize(qRound(width() * ratio), qRound(height() * ratio));
}

void RoundedImage::round()
{
    const QSize box = pixelSize();
    if (m_picture.isNull() || box.isEmpty()) {
        m_rounded = QImage();
        update();
        return;
    }
    const QImage covering = m_picture.scaled(box, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    const QImage cut = covering.copy((covering.width() - box.width()) / 2, (covering.height() - box.height()) / 2,
                                     box.width(), box.height());
    QImage rounded(box, QImage::Format_ARGB32_Premultiplied);
    rounded.fill(Qt::transparent);
    QPainter painter(&rounded);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(cut);
    const qreal ratio = width() > 0 ? box.width() / width() : 1.0;
    const qreal corner = std::min(m_radius * ratio, std::min(box.width(), box.height()) / 2.0);
    painter.drawRoundedRect(QRectF(QPointF(0, 0), box), corner, corner);
    painter.end();
    m_rounded = rounded;
    update();
}

void RoundedImage::paint(QPainter *painter)
{
    if (m_rounded.isNull())
        return;
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(boundingRect(), m_rounded);
}
