/*
 * Keeps a process-wide table of registered routes and turns a route name plus its arguments into a
 * RouteDefinition. registerRoute replaces or appends by name. tableRoute looks the name up and
 * checks the arguments through the row's requiredRecord or argumentsCheck. generateRoute falls
 * back to the undefined-route page when the name is unknown or its page is not among the
 * resources.
 */
#include "core/navigation/navigation_router.h"

#include <QFile>

#include <algorithm>

namespace {

QList<RouteRegistration> &routes()
{
    // A function-local static is built on first use, so any registration finds the table ready
    // whatever the order of initialization.
    static QList<RouteRegistration> table;
    return table;
}

bool carriesCode(const QVariantMap &arguments)
{
    const QVariant code = arguments.value(QStringLiteral("code"));
    // A key with a null value counts as no code.
    return code.isValid() && !code.isNull();
}

}  // namespace

QObject *RouteDefinition::createController() const
{
    return controllerFactory ? controllerFactory() : nullptr;
}

void NavigationRouter::registerRoute(RouteRegistration route)
{
    QList<RouteRegistration> &table = routes();
    const auto existing = std::find_if(table.begin(), table.end(),
                                       [&route](const RouteRegistration &r) { return r.name == route.name; });
    // Registering a name again overwrites its row in place, so its position in routeNames stays
    // the same.
    if (existing != table.end())
        *existing = std::move(route);
    else
        table.append(std::move(route));
}

void NavigationRouter::clearRoutes()
{
    routes().clear();
}

std::optional<RouteDefinition> NavigationRouter::tableRoute(const QString &name, const QVariantMap &arguments)
{
    const QList<RouteRegistration> &table = routes();
    const auto row = std::find_if(table.cbegin(), table.cend(),
                                  [&name](const RouteRegistration &r) { return r.name == name; });
    if (row == table.cend())
        return std::nullopt;
    RouteDefinition route;
    route.name = name;
    route.page = row->page;
    // A route marked immediateWithCode drops its transition when the arguments carry a non-null
    // code.
    route.kind = row->immediateWithCode && carriesCode(arguments) ? PageKind::NoTransition : row->kind;
    route.controllerClass = row->controllerClass;
    route.controllerFactory = row->controllerFactory;
    route.isDefined = true;
    // With requiredRecord, the screen receives the parsed record instead of the raw map, and a
    // failed parse leaves screenArguments as an empty QVariant.
    if (row->requiredRecord) {
        const std::optional<QVariant> record = row->requiredRecord(arguments);
        route.argumentsAccepted = record.has_value();
        route.screenArguments = record.value_or(QVariant());
    } else {
        // Without argumentsCheck, argumentsAccepted keeps its RouteDefinition default, and an
        // empty map is not passed on as screen arguments.
        if (row->argumentsCheck)
            route.argumentsAccepted = row->argumentsCheck(arguments);
        if (!arguments.isEmpty())
            route.screenArguments = arguments;
    }
    return route;
}

RouteDefinition NavigationRouter::generateRoute(const QString &name, const QVariantMap &arguments)
{
    std::optional<RouteDefinition> route = tableRoute(name, arguments);
    // The page's URL path gets a ':' prefix to become a resource path. Example:
    // qrc:/Kavro/Features/x.qml is checked as :/Kavro/Features/x.qml.
    if (route && QFile::exists(QLatin1Char(':') + route->page.path()))
        return *route;
    RouteDefinition fallback;
    fallback.name = name;
    fallback.page = undefinedRoutePage();
    // An unknown name counts as accepted, so only a known route whose page is missing can carry
    // its own refusal into the fallback.
    fallback.argumentsAccepted = !route || route->argumentsAccepted;
    return fallback;
}

QStringList NavigationRouter::routeNames()
{
    QStringList names;
    for (const RouteRegistration &route : std::as_const(routes()))
        names.append(route.name);
    return names;
}

QUrl NavigationRouter::undefinedRoutePage()
{
    return QUrl(QStringLiteral("qrc:/Kavro/Core/navigation/UndefinedRouteView.qml"));
}

QUrl NavigationRouter::featurePage(QStringView pathInFeatures)
{
    return QUrl(QStringLiteral("qrc:/Kavro/Features/") + pathInFeatures.toString());
}
