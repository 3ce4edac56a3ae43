#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlComponent>
#include <QQuickItem>
#include <QString>
#include <QVariantList>
#include <QtQml/qqml.h>
#include <QtQml/qqmlregistration.h>

#include <vector>

class QQmlEngine;
class QJSEngine;

// `HeroTag.tag` on an item makes it one end of a shared-element transition: when a route
// change leaves a page that holds an item with a tag for a page that holds an item with the
// same tag, the root view flies the item from its place on the old page into its place on
// the new one (HeroOverlay).
//
// What flies is, by default, the leaving item's picture turning into the coming item's.
// `HeroTag.shuttle` may name a component to fly instead, laid out afresh at each step (a
// picture stretched far from its size looks wrong): it is built with a property
// `required property Item hero` holding the item that lands.
class HeroTagAttached : public QObject
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QString tag READ tag WRITE setTag NOTIFY tagChanged)
    Q_PROPERTY(QQmlComponent *shuttle READ shuttle WRITE setShuttle NOTIFY shuttleChanged)

public:
    explicit HeroTagAttached(QObject *owner);
    ~HeroTagAttached() override;

    const QString &tag() const { return m_tag; }
    void setTag(const QString &tag);
    QQmlComponent *shuttle() const { return m_shuttle; }
    void setShuttle(QQmlComponent *shuttle);
    // The tagged item; null when the tag was attached to something that is not an item.
    QQuickItem *item() const { return m_item; }

signals:
    void tagChanged();
    void shuttleChanged();

private:
    QString m_tag;
    QPointer<QQmlComponent> m_shuttle;
    QPointer<QQuickItem> m_item;
};

class HeroTag : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("HeroTag is an attached property.")
    QML_ATTACHED(HeroTagAttached)

public:
    static HeroTagAttached *qmlAttachedProperties(QObject *object);
};

// One item that flies on a route change: from `source` on the page that leaves to `target`
// on the page that comes. `shuttle` is the coming item's shuttle, else the leaving one's.
struct HeroFlightPair
{
    QString tag;
    QQuickItem *source = nullptr;
    QQuickItem *target = nullptr;
    QQmlComponent *shuttle = nullptr;
};

// The tagged items alive in the process, and which of them fly on a route change.
class HeroRegistry : public QObject
{
    Q_OBJECT

public:
    static HeroRegistry *instance();

    // The tags held by both pages, each with its item on either side. An item flies only
    // while it is shown; a tag that a page holds more than once does not fly (it is ambiguous).
    std::vector<HeroFlightPair> flightsBetween(const QQuickItem *fromPage, const QQuickItem *toPage) const;
    // The same for QML: a list of {tag, source, target, shuttle}.
    Q_INVOKABLE QVariantList flights(QQuickItem *fromPage, QQuickItem *toPage) const;

    void add(HeroTagAttached *tag);
    void remove(HeroTagAttached *tag);

private:
    explicit HeroRegistry(QObject *parent = nullptr);

    std::vector<HeroTagAttached *> m_tags;
};

// QML's HeroRegistry singleton: HeroRegistry::instance() (foreign, see NavigationServiceForeign).
struct HeroRegistryForeign
{
    Q_GADGET
    QML_FOREIGN(HeroRegistry)
    QML_NAMED_ELEMENT(HeroRegistry)
    QML_SINGLETON

public:
    static HeroRegistry *create(QQmlEngine *, QJSEngine *);
};
