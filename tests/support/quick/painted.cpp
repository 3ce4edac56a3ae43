#include "support/quick/painted.h"

#include <QImage>
#include <QQuickWindow>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

int distance(QRgb pixel, const QColor &colour)
{
    return std::abs(qRed(pixel) - colour.red()) + std::abs(qGreen(pixel) - colour.green())
           + std::abs(qBlue(pixel) - colour.blue());
}

// A pixel counts as drawn in `colour` once it is nearer it than the colour around it: an
// edge pixel half covered counts, one a quarter covered does not.
bool drawnIn(QRgb pixel, const QColor &colour, const QColor &background)
{
    return distance(pixel, colour) < distance(pixel, QColor(background.rgb()));
}

// A pixel counts as painted in `colour` over `background` once at least three quarters of it
// are: the colour of a shadow or of a veil that merely leans towards `colour` does not count.
bool paintedIn(QRgb pixel, const QColor &colour, const QColor &background)
{
    return 4 * distance(pixel, colour) <= distance(background.rgb(), colour);
}

struct Grab
{
    QImage image;
    double ratio = 1;
    QPointF origin;  // the item's top-left corner in the image's pixels
};

Grab grab(QQuickItem *item)
{
    Grab result;
    if (!item || !item->window())
        return result;
    result.image = item->window()->grabWindow().convertToFormat(QImage::Format_RGB32);
    result.ratio = result.image.devicePixelRatio();
    result.origin = item->mapToScene(QPointF(0, 0)) * result.ratio;
    return result;
}

}  // namespace

QVariantMap Painted::box(QQuickItem *item, const QColor &colour, const QVariant &background, double margin) const
{
    const Grab shot = grab(item);
    if (shot.image.isNull())
        return {{"found", false}};
    const QRectF scene =
        item->mapRectToScene(QRectF(0, 0, item->width(), item->height())).adjusted(-margin, -margin, margin, margin);
    const QRect area =
        QRectF(scene.topLeft() * shot.ratio, scene.size() * shot.ratio).toAlignedRect().intersected(shot.image.rect());
    if (area.isEmpty())
        return {{"found", false}};
    const QColor given = background.value<QColor>();
    const QColor around = given.isValid() ? given : QColor(shot.image.pixel(area.topLeft()));
    int left = area.right() + 1;
    int top = area.bottom() + 1;
    int right = area.left() - 1;
    int bottom = area.top() - 1;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(shot.image.constScanLine(y));
        for (int x = area.left(); x <= area.right(); ++x) {
            if (!paintedIn(line[x], colour, around))
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < left)
        return {{"found", false}};
    return {{"found", true},
            {"x", (left - shot.origin.x()) / shot.ratio},
            {"y", (top - shot.origin.y()) / shot.ratio},
            {"width", (right - left + 1) / shot.ratio},
            {"height", (bottom - top + 1) / shot.ratio}};
}

QVariantMap Painted::ring(QQuickItem *item, const QColor &colour) const
{
    const Grab shot = grab(item);
    if (shot.image.isNull())
        return {{"found", false}};
    const double width = item->width() * shot.ratio;
    const double height = item->height() * shot.ratio;
    const QPointF centre = shot.origin + QPointF(width / 2, height / 2);
    // Nothing is drawn in the ring's middle: what shows there is what lies around it.
    const QColor background = QColor(shot.image.pixel(QPoint(std::floor(centre.x()), std::floor(centre.y()))));
    // A spinner's ring stands inside its box: what lies past it (the text beside a button's
    // spinner) is no part of it.
    const double reach = std::min(width, height) / 2 + 1.5;
    constexpr double step = 0.125;
    constexpr int rays = 720;
    std::vector<double> outer;
    std::vector<double> thickness;
    for (int ray = 0; ray < rays; ++ray) {
        const double angle = 2 * std::numbers::pi * ray / rays;
        const QPointF direction(std::cos(angle), std::sin(angle));
        double first = -1;
        double last = -1;
        double inside = 0;
        for (double r = 0; r <= reach; r += step) {
            const QPointF point = centre + direction * r;
            const QPoint at(std::floor(point.x()), std::floor(point.y()));
            if (!shot.image.rect().contains(at))
                break;
            if (!drawnIn(shot.image.pixel(at), colour, background))
                continue;
            if (first < 0)
                first = r;
            last = r;
            inside += step;
        }
        if (first < 0)
            continue;
        outer.push_back(last + step);
        thickness.push_back(inside);
    }
    if (thickness.empty())
        return {{"found", false}};
    // The rays through the ring's open part and its rounded ends cross less of it: the stroke
    // is the mean over the rays that cross it whole, the outer radius their median.
    std::vector<double> sorted = thickness;
    std::sort(sorted.begin(), sorted.end());
    const double median = sorted[sorted.size() / 2];
    double strokes = 0;
    std::vector<double> radii;
    for (std::size_t i = 0; i < thickness.size(); ++i) {
        if (thickness[i] >= 0.8 * median) {
            strokes += thickness[i];
            radii.push_back(outer[i]);
        }
    }
    const auto counted = static_cast<double>(radii.size());
    std::nth_element(radii.begin(), radii.begin() + radii.size() / 2, radii.end());
    const double diameter = 2 * radii[radii.size() / 2] / shot.ratio;
    return {{"found", true},
            {"diameter", diameter},
            {"stroke", strokes / counted / shot.ratio},
            {"top", item->height() / 2 - diameter / 2}};
}
