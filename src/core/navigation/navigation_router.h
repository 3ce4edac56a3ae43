#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace PageKindNs {
Q_NAMESPACE
QML_NAMED_ELEMENT(PageKind)

// How a route's page enters and leaves the page stack. (Enumerators of QML-facing enums are
// capitalised: QML looks enumerators up by upper-case names only.)
enum class PageKind {
    Plain,         // the theme's page transition (fade-upwards on desktop)
    IosStyle,      // slides in from the right edge
    Fade,          // fades in and out over 300 ms
    NoTransition,  // shown and removed at once
};
Q_ENUM_NS(PageKind)
}  // namespace PageKindNs

using PageKind = PageKindNs::PageKind;

// What the route table yields for one navigation: the page to show, its transition and the
// controller that lives as long as the route.
struct RouteDefinition
{
    QString name;
    QUrl page;
    PageKind kind = PageKind::Plain;
    // Class name of the controller created with the route; empty when the route has none.
    QString controllerClass;
    // False for a name that is not in the table, and for a screen that is not built in yet:
    // the page is then the "No route defined for" page.
    bool isDefined = false;
    // What the screen receives as `routeArguments`: the route's record (a value type) for a
    // route that requires one, else the arguments as given; invalid when there are none.
    QVariant screenArguments;
    // False when the route requires a record that the arguments do not hold (a field missing
    // or of another type): the navigation is refused.
    bool argumentsAccepted = true;

    // A new controller for the route, or nullptr (no controller, or its class is not
    // registered). The caller owns it.
    QObject *createController() const;
};

// The application's route table: every screen is reached by its name.
class NavigationRouter
{
public:
    NavigationRouter() = delete;

    // The route for a name, or the "No route defined for" page (also while the screen's QML
    // file is not in the resources).
    static RouteDefinition generateRoute(const QString &name, const QVariantMap &arguments = {});
    // The table's row for a name, whether or not its screen is built in; nullopt for a name
    // that is not in the table.
    static std::optional<RouteDefinition> tableRoute(const QString &name,
                                                     const QVariantMap &arguments = {});

    // Every route name of the table, in table order.
    static QStringList routeNames();

    // The page shown for a name that is not in the table; it has a `routeName` property.
    static QUrl undefinedRoutePage();

    // Makes the route(s) whose controller column names T create a T with them. Features call
    // this at start-up for their route controllers (T has a constructor without arguments).
    template<class T>
    static void registerController()
    {
        registerControllerFactory(QString::fromLatin1(T::staticMetaObject.className()),
                                  [] { return static_cast<QObject *>(new T); });
    }
    static void registerControllerFactory(const QString &controllerClass,
                                          std::function<QObject *()> factory);

    // Makes the route refuse arguments that Record::read does not accept (a field missing or
    // of another type), as the routes of the core's records do. Features call this at start-up
    // for the routes whose record they define; the screen still receives the arguments map.
    template<class Record>
    static void requireArguments(const QString &routeName)
    {
        registerArgumentsCheck(routeName, [](const QVariantMap &arguments) { return Record::read(arguments).has_value(); });
    }
    static void registerArgumentsCheck(const QString &routeName, std::function<bool(const QVariantMap &)> check);
    // Forgets every registered controller (tests).
    static void clearControllers();
};
