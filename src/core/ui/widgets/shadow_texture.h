#pragma once

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QSize>

#include <memory>

class QQuickWindow;
class QSGTexture;

// The picture a box's shadow is cut from: the box's rounded shape, blurred, in the shadow's
// colour, in device pixels. Along an axis where the box is long enough the picture holds only
// the two ends and one line between them that stretches (a nine-patch); along a short axis it
// holds the whole length.
struct ShadowShape
{
    // The picture's size, and how far the blur reaches past the shape on every side.
    QSize size;
    int margin = 0;
    // The shape's corner radius and the blur's standard deviation.
    qreal radius = 0;
    qreal sigma = 0;
    QRgb colour = 0;
    // Whether each axis is a nine-patch (its middle line stretches) rather than the whole length.
    bool stretchesX = false;
    bool stretchesY = false;

    // The shape of a shadow cast by a box of `box` logical pixels (the spread already added),
    // corners of `radius`, blurred over `blur` (a blur radius: a Gaussian of deviation
    // blur / sqrt(3) + 1/2), drawn at `devicePixelRatio`.
    static ShadowShape of(QSizeF box, qreal radius, qreal blur, const QColor &colour, qreal devicePixelRatio);

    // Where the stretchable line lies along each axis, in the picture's pixels (the ends are as
    // long as this on both sides).
    int endX() const { return stretchesX ? (size.width() - 1) / 2 : size.width(); }
    int endY() const { return stretchesY ? (size.height() - 1) / 2 : size.height(); }

    QImage render() const;

    bool operator==(const ShadowShape &) const = default;
};

size_t qHash(const ShadowShape &shape, size_t seed = 0);

// The shadows' pictures, made once per shape and window and shared by every shadow of that
// window that has the shape. Called on the thread that renders the window; the pictures go when
// its scene graph does, or when none uses them and others are needed.
namespace shadowtextures {
std::shared_ptr<QSGTexture> texture(QQuickWindow *window, const ShadowShape &shape);
}
