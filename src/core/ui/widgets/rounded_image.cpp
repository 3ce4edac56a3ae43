#include "core/ui/widgets/rounded_image.h"

#include <QImageReader>

RoundedImage::RoundedImage(QQuickItem *parent) : CoveringPicture(parent) {}

void RoundedImage::setSource(const QUrl &source)
{
    if (m_source == source)
        return;
    m_source = source;
    emit sourceChanged();
    if (isComponentComplete())
        load();
}

void RoundedImage::componentComplete()
{
    CoveringPicture::componentComplete();
    load();
}

QString RoundedImage::path() const
{
    if (m_source.scheme() == QLatin1String("qrc"))
        return u':' + m_source.path();
    return m_source.isLocalFile() ? m_source.toLocalFile() : QString();
}

void RoundedImage::load()
{
    m_vector = false;
    const QString file = path();
    if (file.isEmpty()) {
        show({}, false);
        return;
    }
    QImageReader reader(file);
    const QByteArray format = reader.format();
    // A vector picture is read at each box's size as it is drawn.
    if ((format == "svg" || format == "svgz") && reader.size().isValid()) {
        m_vector = true;
        show({}, true);
        return;
    }
    const QImage picture = reader.read();
    show(picture, !picture.isNull());
}

CoveringPicture::BoxPicture RoundedImage::boxPicture() const
{
    if (!m_vector)
        return CoveringPicture::boxPicture();
    return [file = path()](const QSize &box) {
        QImageReader reader(file);
        const QSize natural = reader.size();
        if (natural.isValid())
            reader.setScaledSize(natural.scaled(box, Qt::KeepAspectRatioByExpanding));
        return reader.read();
    };
}
