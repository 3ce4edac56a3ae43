#pragma once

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
    QString controllerClass{};
    // False for a name that no feature registered, and for a screen that is not built in yet:
    // the page is then the "No route defined for" page.
    bool isDefined = false;
    // What the screen receives as `routeArguments`: the route's record (a value type) for a
    // route that requires one, else the arguments as given; invalid when there are none.
    QVariant screenArguments;
    // False when the route requires a record that the arguments do not hold (a field missing
    // or of another type): the navigation is refused.
    bool argumentsAccepted = true;
    // Makes the controller created with the route; empty when there is none.
    std::function<QObject *()> controllerFactory{};

    // A new controller for the route, or nullptr. The caller owns it.
    QObject *createController() const;
};

// One row of the route table, registered by the feature that owns the screen.
struct RouteRegistration
{
    QString name;
    // The screen's QML file in its feature's module: "qrc:/Kavro/Features/<Feature>/views/X.qml".
    QUrl page;
    PageKind kind = PageKind::Plain;
    // Routes reached with a code from an e-mail link show their page at once when the arguments
    // carry a `code`.
    bool immediateWithCode = false;
    // The controller created with the route and deleted when it leaves (see withController()).
    QString controllerClass{};
    std::function<QObject *()> controllerFactory{};
    // Set for a route that requires an argument record (see requiring()).
    std::function<std::optional<QVariant>(const QVariantMap &)> requiredRecord{};
    // Set for a route whose screen reads its record from the arguments map (see checking()).
    std::function<bool(const QVariantMap &)> argumentsCheck{};

    // The route creates a T (constructor without arguments) with it.
    template<class T>
    RouteRegistration &&withController() &&
    {
        controllerClass = QString::fromLatin1(T::staticMetaObject.className());
        controllerFactory = [] { return static_cast<QObject *>(new T); };
        return std::move(*this);
    }
    // The route requires a Record (a value type with `static std::optional<Record>
    // fromVariantMap(const QVariantMap &)`); the screen receives the record.
    template<class Record>
    RouteRegistration &&requiring() &&
    {
        requiredRecord = [](const QVariantMap &arguments) -> std::optional<QVariant> {
            const std::optional<Record> record = Record::fromVariantMap(arguments);
            return record ? std::optional<QVariant>(QVariant::fromValue(*record)) : std::nullopt;
        };
        return std::move(*this);
    }
    // The route refuses arguments that `Record::read` does not accept (a field missing or of
    // another type), as requiring() does; the screen still receives the arguments map.
    template<class Record>
    RouteRegistration &&checking() &&
    {
        argumentsCheck = [](const QVariantMap &arguments) { return Record::read(arguments).has_value(); };
        return std::move(*this);
    }
};

// The application's route table: every screen is reached by its name. The table starts empty;
// each feature registers its own routes at start-up (see src/app/application_features.cpp) and
// exports their names in its routes header (src/features/<feature>/<feature>_routes.h). A name
// that no feature registered shows the "No route defined for" page. Where the core leads to a
// feature's route, it reads the name from the route hooks (route_hooks.h).
class NavigationRouter
{
public:
    NavigationRouter() = delete;

    // Adds a route (or replaces the route of the same name).
    static void registerRoute(RouteRegistration route);
    // Forgets every route (tests).
    static void clearRoutes();

    // The route for a name, or the "No route defined for" page (also while the screen's QML
    // file is not in the resources).
    static RouteDefinition generateRoute(const QString &name, const QVariantMap &arguments = {});
    // The registered route for a name, whether or not its screen is built in; nullopt for a
    // name that no feature registered.
    static std::optional<RouteDefinition> tableRoute(const QString &name, const QVariantMap &arguments = {});

    // Every registered route name, in registration order.
    static QStringList routeNames();

    // The page shown for a name that is not in the table; it has a `routeName` property.
    static QUrl undefinedRoutePage();
    // A screen of a feature module: featurePage(u"Home/views/HomeView.qml").
    static QUrl featurePage(QStringView pathInFeatures);
};
