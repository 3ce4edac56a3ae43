#pragma once

#include "core/ui/widgets/covering_picture.h"

#include <QUrl>
#include <QtQml/qqmlregistration.h>

// A local file or resource drawn as a CoveringPicture (covering its box, rounded where asked): a
// raster picture is read once, a vector picture is drawn at the box's size. A source that cannot
// be read draws nothing and prints nothing (`ready` stays false).
class RoundedImage : public CoveringPicture
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QUrl source READ source WRITE setSource NOTIFY sourceChanged)

public:
    explicit RoundedImage(QQuickItem *parent = nullptr);

    const QUrl &source() const { return m_source; }
    void setSource(const QUrl &source);

signals:
    void sourceChanged();

protected:
    void componentComplete() override;
    BoxPicture boxPicture() const override;

private:
    void load();
    // The file of the source (a resource's path), empty when it is none.
    QString path() const;

    QUrl m_source;
    bool m_vector = false;
};
