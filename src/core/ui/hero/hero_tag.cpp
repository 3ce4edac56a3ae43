/*
 * Keeps a process-wide list of tag attachments, each added as it is attached to an object and
 * removed as it is destroyed, and pairs them up for a route change. flightsBetween sorts the
 * shown, tagged items into a leaving side and a coming side per tag, keeps the tags held exactly
 * once on both sides, and picks each flight's shuttle. flights turns that result into maps for
 * QML.
 */
#include "core/ui/hero/hero_tag.h"

#include <QJSEngine>
#include <QLoggingCategory>
#include <QQuickItem>

#include <map>

namespace {
Q_LOGGING_CATEGORY(lcHero, "kavro.hero")

// The items of a page that carry one tag: a flight needs exactly one.
struct PageSide
{
    // The last tag found on this side; it names the side's single item only while count is 1.
    const HeroTagAttached *tag = nullptr;
    int count = 0;
};

}  // namespace

// m_item stays null when the owner is not an item; such attachments still enter the registry but
// flightsBetween skips them.
HeroTagAttached::HeroTagAttached(QObject *owner) : QObject(owner), m_item(qobject_cast<QQuickItem *>(owner))
{
    HeroRegistry::instance()->add(this);
}

HeroTagAttached::~HeroTagAttached()
{
    HeroRegistry::instance()->remove(this);
}

void HeroTagAttached::setTag(const QString &tag)
{
    if (tag == m_tag)
        return;
    m_tag = tag;
    emit tagChanged();
}

void HeroTagAttached::setShuttle(QQmlComponent *shuttle)
{
    if (shuttle == m_shuttle)
        return;
    m_shuttle = shuttle;
    emit shuttleChanged();
}

HeroTagAttached *HeroTag::qmlAttachedProperties(QObject *object)
{
    return new HeroTagAttached(object);
}

HeroRegistry::HeroRegistry(QObject *parent) : QObject(parent) {}

HeroRegistry *HeroRegistry::instance()
{
    // Function-local static: built on the first call and destroyed at process exit, so every
    // attachment and QML share this one object.
    static HeroRegistry registry;
    return &registry;
}

HeroRegistry *HeroRegistryForeign::create(QQmlEngine *, QJSEngine *)
{
    HeroRegistry *registry = HeroRegistry::instance();
    // The static object is not the engine's to delete, so the engine is told that C++ owns it.
    QJSEngine::setObjectOwnership(registry, QJSEngine::CppOwnership);
    return registry;
}

void HeroRegistry::add(HeroTagAttached *tag)
{
    m_tags.push_back(tag);
}

void HeroRegistry::remove(HeroTagAttached *tag)
{
    // Removes every entry equal to `tag`; the constructor adds each attachment once, so this drops
    // its one entry.
    std::erase(m_tags, tag);
}

std::vector<HeroFlightPair> HeroRegistry::flightsBetween(const QQuickItem *fromPage, const QQuickItem *toPage) const
{
    if (!fromPage || !toPage || fromPage == toPage)
        return {};
    // By tag, in tag order so that the flights come out in a stable order.
    std::map<QString, std::pair<PageSide, PageSide>> sides;
    for (const HeroTagAttached *tag : m_tags) {
        QQuickItem *item = tag->item();
        if (!item || tag->tag().isEmpty() || !item->isVisible())
            continue;
        // Each side is checked on its own, so an item under both pages counts on both; indexing
        // `sides` also makes an entry for a tag that neither page holds, which then has no tag on
        // either side and is skipped below.
        for (auto [page, side] :
             {std::pair{fromPage, &sides[tag->tag()].first}, std::pair{toPage, &sides[tag->tag()].second}}) {
            if (page->isAncestorOf(item)) {
                side->tag = tag;
                ++side->count;
            }
        }
    }
    std::vector<HeroFlightPair> flights;
    for (const auto &[tag, pair] : sides) {
        const auto &[from, to] = pair;
        // Example: two shown items tagged "avatar" under the leaving page give from.count 2, so
        // "avatar" does not fly even when the coming page holds it once.
        if (from.count > 1 || to.count > 1) {
            qCWarning(lcHero) << "hero tag" << tag << "is held by several items of one page";
            continue;
        }
        // A tag held by only one of the pages has a null tag on the other side and gives no
        // flight.
        if (from.tag && to.tag) {
            QQmlComponent *shuttle = to.tag->shuttle() ? to.tag->shuttle() : from.tag->shuttle();
            flights.push_back({tag, from.tag->item(), to.tag->item(), shuttle});
        }
    }
    return flights;
}

QVariantList HeroRegistry::flights(QQuickItem *fromPage, QQuickItem *toPage) const
{
    QVariantList list;
    // Built afresh on each call, so the list reflects what is shown at the moment QML asks.
    for (const HeroFlightPair &flight : flightsBetween(fromPage, toPage)) {
        list.append(QVariantMap{{QStringLiteral("tag"), flight.tag},
                                {QStringLiteral("source"), QVariant::fromValue(flight.source)},
                                {QStringLiteral("target"), QVariant::fromValue(flight.target)},
                                {QStringLiteral("shuttle"), QVariant::fromValue(flight.shuttle)}});
    }
    return list;
}
