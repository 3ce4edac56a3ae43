/*
 * Builds, caches and shares blurred rounded-rectangle shadow textures per window. ShadowShape::of
 * turns a box size, corner radius, blur radius, colour and device pixel ratio into a hashable key
 * in device pixels. render draws the shape into an alpha mask, blurs it with a separable Gaussian
 * and tints it with the colour. texture looks up or creates a window's texture under one global
 * mutex. A window's cache is dropped when its scene graph is invalidated or the window is
 * destroyed, and unused entries are pruned once 24 are stored.
 */
#include "core/ui/widgets/shadow_texture.h"

#include <QHash>
#include <QMutex>
#include <QPainter>
#include <QPainterPath>
#include <QQuickWindow>
#include <QSGTexture>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Rounds to a quarter of a pixel, so that sizes that differ by less share a picture.
qreal quarter(qreal value)
{
    return std::round(value * 4) / 4;
}

// The picture's length along one axis, and whether it stretches: a nine-patch needs the shape
// long enough for both rounded ends and the blur within them.
std::pair<int, bool> axis(qreal boxPixels, int end, int margin)
{
    // Example: a 100-pixel box with end 10 and margin 3 gives whole 106, which is at least 21, so
    // the picture is 21 long and stretches; a 10-pixel box gives 16, kept whole.
    const int whole = int(std::lround(boxPixels)) + 2 * margin;
    if (whole >= 2 * end + 1)
        return {2 * end + 1, true};
    // The max with 1 keeps an empty box with no margin from asking for a zero-length image.
    return {std::max(whole, 1), false};
}

// A Gaussian blur of a w x h plane of values, along rows then columns, over `radius` on each side.
void blur(std::vector<float> &plane, int w, int h, qreal sigma, int radius)
{
    if (sigma <= 0 || radius <= 0)
        return;
    std::vector<float> kernel(size_t(2 * radius + 1));
    float sum = 0;
    for (int i = -radius; i <= radius; ++i) {
        // The weights are normalised to sum 1 below, so a flat region keeps its value.
        kernel[size_t(i + radius)] = float(std::exp(-double(i * i) / (2 * sigma * sigma)));
        sum += kernel[size_t(i + radius)];
    }
    for (float &k : kernel)
        k /= sum;
    std::vector<float> out(plane.size());
    const auto pass = [&](int lines, int length, int lineStep, int step) {
        for (int line = 0; line < lines; ++line) {
            for (int at = 0; at < length; ++at) {
                float value = 0;
                // Taps that would fall outside the line are skipped, as if the plane were zero
                // beyond its edges.
                for (int i = std::max(-radius, -at); i <= std::min(radius, length - 1 - at); ++i)
                    value += kernel[size_t(i + radius)] * plane[size_t(line * lineStep + (at + i) * step)];
                out[size_t(line * lineStep + at * step)] = value;
            }
        }
        // After the swap, out holds the old values, and the next pass overwrites every one of
        // them.
        plane.swap(out);
    };
    pass(h, w, w, 1);
    pass(w, h, 1, w);
}

struct WindowTextures
{
    QHash<ShadowShape, std::shared_ptr<QSGTexture>> textures;
};

QMutex mutex;
QHash<QQuickWindow *, WindowTextures> windows;

// Pictures no shadow uses are let go past this many.
constexpr qsizetype kept = 24;

}  // namespace

ShadowShape ShadowShape::of(QSizeF box, qreal radius, qreal blurRadius, const QColor &colour, qreal devicePixelRatio)
{
    ShadowShape shape;
    const qreal dpr = devicePixelRatio > 0 ? devicePixelRatio : 1;
    // Rounded to hundredths so nearby blurs share a key: blur 6 at ratio 2 gives (3.4641 + 0.5) ×
    // 2 = 7.9282, kept as 7.93.
    shape.sigma = blurRadius > 0 ? std::round((blurRadius * 0.57735 + 0.5) * dpr * 100) / 100 : 0;
    // With sigma 7.93 this is ceil(23.79) = 24; render also passes it to blur as the kernel's
    // radius.
    shape.margin = int(std::ceil(3 * shape.sigma));
    const qreal width = std::max<qreal>(box.width(), 0) * dpr;
    const qreal height = std::max<qreal>(box.height(), 0) * dpr;
    shape.radius = quarter(std::clamp<qreal>(radius * dpr, 0, std::min(width, height) / 2));
    // An end spans the margin outside the shape, the corner, and one more margin of blur inside,
    // so the line after it is not affected by the corner.
    const int end = 2 * shape.margin + int(std::ceil(shape.radius));
    const auto [w, stretchesX] = axis(width, end, shape.margin);
    const auto [h, stretchesY] = axis(height, end, shape.margin);
    shape.size = QSize(w, h);
    shape.stretchesX = stretchesX;
    shape.stretchesY = stretchesY;
    shape.colour = colour.rgba();
    return shape;
}

QImage ShadowShape::render() const
{
    const int w = size.width();
    const int h = size.height();
    // Painting black into an Alpha8 image sets full alpha inside the shape and partial alpha on
    // its antialiased edge.
    QImage mask(w, h, QImage::Format_Alpha8);
    mask.fill(0);
    {
        QPainter painter(&mask);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
        painter.drawRoundedRect(QRectF(margin, margin, w - 2 * margin, h - 2 * margin), radius, radius);
    }
    std::vector<float> plane(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y) {
        const uchar *line = mask.constScanLine(y);
        for (int x = 0; x < w; ++x)
            plane[size_t(y * w + x)] = float(line[x]) / 255.f;
    }
    blur(plane, w, h, sigma, margin);
    QImage picture(w, h, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < h; ++y) {
        auto *line = reinterpret_cast<QRgb *>(picture.scanLine(y));
        for (int x = 0; x < w; ++x) {
            // Coverage is clamped to 0..1, scaled by the colour's own alpha, then premultiplied as
            // the image format requires.
            const int alpha = int(std::lround(std::clamp(plane[size_t(y * w + x)], 0.f, 1.f) * float(qAlpha(colour))));
            line[x] = qPremultiply(qRgba(qRed(colour), qGreen(colour), qBlue(colour), alpha));
        }
    }
    return picture;
}

size_t qHash(const ShadowShape &shape, size_t seed)
{
    // Hashes every field that operator== compares, so equal shapes always hash alike.
    return qHashMulti(seed, shape.size.width(), shape.size.height(), shape.margin, shape.radius, shape.sigma,
                      shape.colour, shape.stretchesX, shape.stretchesY);
}

namespace shadowtextures {

std::shared_ptr<QSGTexture> texture(QQuickWindow *window, const ShadowShape &shape)
{
    QMutexLocker lock(&mutex);
    // Checked before operator[], which inserts, so the cleanup connections are made once per
    // window.
    const bool known = windows.contains(window);
    WindowTextures &own = windows[window];
    if (!known) {
        // The pictures belong to the window's scene graph: they go with it, on its thread.
        const auto forget = [window] {
            // gone is declared before the lock, so the textures are destroyed after the mutex has
            // been released.
            QHash<ShadowShape, std::shared_ptr<QSGTexture>> gone;
            QMutexLocker lock(&mutex);
            if (const auto found = windows.find(window); found != windows.end()) {
                gone.swap(found->textures);
                windows.erase(found);
            }
        };
        QObject::connect(window, &QQuickWindow::sceneGraphInvalidated, window, forget, Qt::DirectConnection);
        QObject::connect(window, &QObject::destroyed, forget);
    }
    if (const auto found = own.textures.constFind(shape); found != own.textures.constEnd())
        return *found;
    // Only entries whose texture the cache alone holds are dropped; if every texture is in use,
    // the cache grows past this count.
    if (own.textures.size() >= kept)
        own.textures.removeIf([](const auto &entry) { return entry.value().use_count() == 1; });
    std::shared_ptr<QSGTexture> made(
        window->createTextureFromImage(shape.render(), QQuickWindow::TextureHasAlphaChannel));
    made->setFiltering(QSGTexture::Nearest);
    own.textures.insert(shape, made);
    return made;
}

}  // namespace shadowtextures
