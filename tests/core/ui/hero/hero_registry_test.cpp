/*
 * Checks that the hero registry pairs a tagged item under a leaving page with the item under a
 * coming page that has the same tag. The table-driven cases parent tagged items under one of three
 * roots and ask the singleton registry for the flights between the two page roots. They then
 * compare the flight tags in order, and check that each source lies under the leaving page and
 * each target under the coming page. The plain tests cover the same page twice, null pages,
 * deleted items, tags on objects that are not items, and which shuttle a flight carries.
 */
#include "core/ui/hero/hero_tag.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Elsewhere puts the item under a root that belongs to neither page.
enum class Place { FromPage, ToPage, Elsewhere };

struct Tagged
{
    const char *tag;
    Place place;
    // Only the hidden_target case sets this to false, on the coming item, and it expects no
    // flight.
    bool visible = true;
};

struct PairingCase
{
    const char *label;
    std::vector<Tagged> items;
    // The tags expected in the order flightsBetween returns them; an empty list means no flight.
    QStringList flyingTags;
};

// Lets gtest print a failing case by its label instead of its raw bytes.
void PrintTo(const PairingCase &c, std::ostream *os)
{
    *os << c.label;
}

class HeroPairing : public ::testing::TestWithParam<PairingCase>
{
protected:
    // Both the item and its attached tag get a parent, so Qt's parent-child ownership deletes them
    // when the page root is destroyed.
    QQuickItem *addItem(QQuickItem *parent, const Tagged &tagged)
    {
        auto *item = new QQuickItem(parent);
        item->setVisible(tagged.visible);
        (new HeroTagAttached(item))->setTag(QString::fromLatin1(tagged.tag));
        return item;
    }

    QQuickItem *parentFor(Place place)
    {
        switch (place) {
        case Place::FromPage:
            return m_fromContent;
        case Place::ToPage:
            return m_toContent;
        case Place::Elsewhere:
            return m_elsewhere.get();
        }
        return nullptr;
    }

    // Members initialise in declaration order, so the three roots exist before m_fromContent and
    // m_toContent take two of them as parents.
    std::unique_ptr<QQuickItem> m_fromPage = std::make_unique<QQuickItem>();
    std::unique_ptr<QQuickItem> m_toPage = std::make_unique<QQuickItem>();
    std::unique_ptr<QQuickItem> m_elsewhere = std::make_unique<QQuickItem>();
    // Tagged items sit deeper than the page itself, as in a screen's layout.
    QQuickItem *m_fromContent = new QQuickItem(m_fromPage.get());
    QQuickItem *m_toContent = new QQuickItem(m_toPage.get());
};

TEST_P(HeroPairing, FliesTheTagsThatBothPagesShowOnce)
{
    std::vector<QQuickItem *> items;
    for (const Tagged &tagged : GetParam().items)
        items.push_back(addItem(parentFor(tagged.place), tagged));

    // The registry is handed the page roots, not the content items, so a match one level below a
    // page must still count.
    const auto flights = HeroRegistry::instance()->flightsBetween(m_fromPage.get(), m_toPage.get());
    QStringList tags;
    for (const HeroFlightPair &flight : flights) {
        tags.append(flight.tag);
        // isAncestorOf looks past the direct parent, which here is the content item.
        EXPECT_TRUE(m_fromPage->isAncestorOf(flight.source));
        EXPECT_TRUE(m_toPage->isAncestorOf(flight.target));
    }
    // QStringList equality also compares order.
    EXPECT_EQ(tags, GetParam().flyingTags);
}

// In other_tags, a is only on the leaving page and b only on the coming one, so only c flies. In
// twice_on_one_page the coming page has two buttonHero items and nothing flies. In
// outside_the_pages the partner sits under m_elsewhere.
const PairingCase pairingCases[] = {
    {"both_pages", {{"buttonHero", Place::FromPage}, {"buttonHero", Place::ToPage}}, {"buttonHero"}},
    {"only_the_leaving_page", {{"buttonHero", Place::FromPage}}, {}},
    {"only_the_coming_page", {{"buttonHero", Place::ToPage}}, {}},
    {"other_tags", {{"a", Place::FromPage}, {"b", Place::ToPage}, {"c", Place::FromPage}, {"c", Place::ToPage}}, {"c"}},
    {"hidden_target", {{"buttonHero", Place::FromPage}, {"buttonHero", Place::ToPage, false}}, {}},
    {"twice_on_one_page",
     {{"buttonHero", Place::FromPage}, {"buttonHero", Place::ToPage}, {"buttonHero", Place::ToPage}},
     {}},
    {"outside_the_pages", {{"buttonHero", Place::FromPage}, {"buttonHero", Place::Elsewhere}}, {}},
    {"empty_tag", {{"", Place::FromPage}, {"", Place::ToPage}}, {}},
};

// Each label becomes the test name suffix, so labels may only use letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, HeroPairing, ::testing::ValuesIn(pairingCases),
                         [](const auto &info) { return std::string(info.param.label); });

TEST(HeroRegistry, ForgetsDestroyedItemsAndOddPages)
{
    // Roots on the stack delete their children, source included, when they go out of scope.
    QQuickItem fromPage;
    QQuickItem toPage;
    auto *source = new QQuickItem(&fromPage);
    (new HeroTagAttached(source))->setTag(QStringLiteral("buttonHero"));
    auto *target = new QQuickItem(&toPage);
    (new HeroTagAttached(target))->setTag(QStringLiteral("buttonHero"));
    HeroRegistry *registry = HeroRegistry::instance();

    EXPECT_EQ(registry->flightsBetween(&fromPage, &toPage).size(), 1u);
    EXPECT_TRUE(registry->flightsBetween(&fromPage, &fromPage).empty());
    EXPECT_TRUE(registry->flightsBetween(nullptr, &toPage).empty());
    EXPECT_TRUE(registry->flightsBetween(&fromPage, nullptr).empty());

    // Deleting target also deletes its attached tag as a child, and the test expects the pair to
    // disappear with it.
    delete target;
    EXPECT_TRUE(registry->flightsBetween(&fromPage, &toPage).empty());
}

TEST(HeroRegistry, ATagOnSomethingElseThanAnItemIsIgnored)
{
    QQuickItem fromPage;
    QQuickItem toPage;
    (new HeroTagAttached(new QQuickItem(&fromPage)))->setTag(QStringLiteral("buttonHero"));
    QObject notAnItem;
    // Calls the QML attached-property factory directly on a QObject that is not a QQuickItem.
    HeroTagAttached *tag = HeroTag::qmlAttachedProperties(&notAnItem);
    tag->setTag(QStringLiteral("buttonHero"));
    // The tag has no item, and the lone tag on the leaving page finds no partner.
    EXPECT_EQ(tag->item(), nullptr);
    EXPECT_TRUE(HeroRegistry::instance()->flightsBetween(&fromPage, &toPage).empty());
}

}  // namespace

namespace {

TEST(HeroRegistry, ShuttleOfTheComingItemElseOfTheLeavingOne)
{
    QQmlEngine engine;
    QQmlComponent leavingShuttle(&engine);
    QQmlComponent comingShuttle(&engine);
    // The components are compared only by pointer and are never loaded.
    struct Case
    {
        const char *label;
        QQmlComponent *leaving;
        QQmlComponent *coming;
        QQmlComponent *expected;
    };
    const Case cases[] = {
        {"both", &leavingShuttle, &comingShuttle, &comingShuttle},
        {"leaving only", &leavingShuttle, nullptr, &leavingShuttle},
        {"coming only", nullptr, &comingShuttle, &comingShuttle},
        {"none", nullptr, nullptr, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        // New pages in each iteration destroy the previous items, so a page never holds the tag
        // twice.
        QQuickItem fromPage;
        QQuickItem toPage;
        auto *leaving = new HeroTagAttached(new QQuickItem(&fromPage));
        leaving->setTag(QStringLiteral("buttonHero"));
        leaving->setShuttle(c.leaving);
        auto *coming = new HeroTagAttached(new QQuickItem(&toPage));
        coming->setTag(QStringLiteral("buttonHero"));
        coming->setShuttle(c.coming);

        const auto flights = HeroRegistry::instance()->flightsBetween(&fromPage, &toPage);
        // ASSERT stops here on a wrong count, so front() is never called on an empty list.
        ASSERT_EQ(flights.size(), 1u);
        EXPECT_EQ(flights.front().shuttle, c.expected);
    }
}

}  // namespace
