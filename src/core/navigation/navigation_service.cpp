#include "core/navigation/navigation_service.h"

#include "core/controllers/base_controller.h"
#include "core/navigation/page_storage.h"
#include "core/navigation/route_hooks.h"
#include "core/service_locator/locator.h"

#include <QCoro/QCoroSignal>
#include <QJSEngine>
#include <QLoggingCategory>
#include <QMetaMethod>
#include <QPointer>

#include <algorithm>
#include <vector>

// Lets coroutines wait for one route or overlay to finish.
class NavigationCompletion : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

signals:
    void completed(const QVariant &result);
};

namespace {

Q_LOGGING_CATEGORY(lcNavigation, "kavro.navigation")

struct Route
{
    int id = 0;
    RouteDefinition definition;
    QVariantMap arguments;
    QPointer<QObject> controller;
    QPointer<NavigationCompletion> completion;
    // The page showing the route, once the root view attached it.
    QPointer<QObject> view;
    // What the route's screen keeps for the route's life.
    QPointer<PageStorage> pageStorage;
};

struct Overlay
{
    int id = 0;
    bool dismissible = true;
    QPointer<NavigationCompletion> completion;
    // How many routes there were when it opened: it belongs to the topmost of them, and a route
    // pushed later stands above it.
    int depth = 0;
    // Requests running from it (sentFromOverlay).
    int sending = 0;
};

// Runs the page's own back road, if it has one: a `handleBack()` function that returns true
// when it took care of the back action.
bool runOwnBackRoad(QObject *view)
{
    if (!view)
        return false;
    const QMetaObject *meta = view->metaObject();
    const int index = meta->indexOfMethod("handleBack()");
    if (index < 0)
        return false;
    const QMetaMethod method = meta->method(index);
    // A QML function returns a bool when its return type is declared, else a QVariant.
    if (method.returnMetaType() == QMetaType::fromType<bool>()) {
        bool handled = false;
        method.invoke(view, Qt::DirectConnection, Q_RETURN_ARG(bool, handled));
        return handled;
    }
    QVariant handled;
    method.invoke(view, Qt::DirectConnection, Q_RETURN_ARG(QVariant, handled));
    return handled.toBool();
}

// A route or overlay that left, with the value its waiter receives.
struct Finished
{
    QPointer<NavigationCompletion> completion;
    QVariant result;
};

}  // namespace

struct NavigationService::Private
{
    NavigationService *q;
    std::vector<Route> routes;
    std::vector<Overlay> overlays;
    int nextId = 1;

    // Returns the new route's id, 0 when the route refuses its arguments (nothing changes).
    int push(const QString &name, const QVariantMap &arguments, int keptDepth, bool closingOverlays = false);
    void disposeController(const Route &route);
    // Removes the routes above the first `keptDepth` ones, and the overlays that belong to them.
    std::vector<Finished> removeRoutesAbove(int keptDepth);
    std::vector<Finished> closeAllOverlays();
    // Whether the topmost overlay stands above the topmost route (it opened over it).
    bool overlayOnTop() const;
    void finish(std::vector<Finished> finished);
    // Pops the routes above the first `keptDepth` ones; the topmost route's waiter gets `result`.
    void popTo(int keptDepth, const QVariant &result);
    NavigationCompletion *completionOf(QPointer<NavigationCompletion> &slot);
};

int NavigationService::Private::push(const QString &name, const QVariantMap &arguments, int keptDepth,
                                     bool closingOverlays)
{
    Route route;
    route.definition = NavigationRouter::generateRoute(name, arguments);
    if (!route.definition.argumentsAccepted) {
        // A caller's mistake; the arguments themselves may be private and are not logged.
        qCWarning(lcNavigation) << "navigation to" << name << "refused: the arguments do not hold the route's record";
        return 0;
    }
    std::vector<Finished> finished = closingOverlays ? closeAllOverlays() : std::vector<Finished>();
    std::vector<Finished> removed = removeRoutesAbove(keptDepth);
    finished.insert(finished.begin(), removed.begin(), removed.end());
    route.id = nextId++;
    route.arguments = arguments;
    route.pageStorage = new PageStorage(q);
    route.controller = route.definition.createController();
    if (route.controller)
        route.controller->setParent(q);

    QVariantMap properties;
    if (route.definition.isDefined) {
        if (route.definition.screenArguments.isValid())
            properties.insert(QStringLiteral("routeArguments"), route.definition.screenArguments);
        if (route.controller)
            properties.insert(QStringLiteral("controller"), QVariant::fromValue(route.controller.data()));
    } else {
        properties.insert(QStringLiteral("routeName"), name);
    }
    routes.push_back(route);
    emit q->routePushed(route.id, keptDepth, route.definition.page, route.definition.kind, properties);
    emit q->routesChanged();
    finish(std::move(finished));
    return route.id;
}

void NavigationService::Private::disposeController(const Route &route)
{
    if (!route.controller)
        return;
    if (auto *controller = qobject_cast<BaseController *>(route.controller.data()))
        controller->dispose();
    // A controller handed to its page goes with the page; otherwise it goes now. Later, not at
    // once: the route may be leaving from inside one of the controller's own calls.
    if (route.controller->parent() == q)
        route.controller->deleteLater();
}

std::vector<Finished> NavigationService::Private::removeRoutesAbove(int keptDepth)
{
    std::vector<Finished> overlaysClosed;
    while (!overlays.empty() && overlays.back().depth > keptDepth) {
        const Overlay overlay = overlays.back();
        overlays.pop_back();
        emit q->overlayClosed(overlay.id);
        overlaysClosed.push_back({overlay.completion, {}});
    }
    // The routes first, topmost first (a pop hands its result to the first), then the overlays.
    std::vector<Finished> finished;
    while (int(routes.size()) > keptDepth) {
        disposeController(routes.back());
        // Later, not at once: the leaving page may still read it while it goes.
        if (routes.back().pageStorage)
            routes.back().pageStorage->deleteLater();
        finished.push_back({routes.back().completion, {}});
        routes.pop_back();
    }
    finished.insert(finished.end(), overlaysClosed.begin(), overlaysClosed.end());
    return finished;
}

std::vector<Finished> NavigationService::Private::closeAllOverlays()
{
    std::vector<Finished> finished;
    while (!overlays.empty()) {
        const Overlay overlay = overlays.back();
        overlays.pop_back();
        emit q->overlayClosed(overlay.id);
        finished.push_back({overlay.completion, {}});
    }
    return finished;
}

bool NavigationService::Private::overlayOnTop() const
{
    return !overlays.empty() && overlays.back().depth >= int(routes.size());
}

// Wakes the waiters once the stack is consistent again: a waiter may navigate at once.
void NavigationService::Private::finish(std::vector<Finished> finished)
{
    for (Finished &entry : finished) {
        if (entry.completion) {
            emit entry.completion->completed(entry.result);
            entry.completion->deleteLater();
        }
    }
}

NavigationCompletion *NavigationService::Private::completionOf(QPointer<NavigationCompletion> &slot)
{
    if (!slot)
        slot = new NavigationCompletion(q);
    return slot;
}

NavigationService::NavigationService(QObject *parent)
    : QObject(parent), d(std::make_unique<Private>(Private{this, {}, {}, 1}))
{
}

NavigationService::~NavigationService() = default;

NavigationService *NavigationServiceForeign::create(QQmlEngine *, QJSEngine *)
{
    auto *service = locator().get<NavigationService>();
    QJSEngine::setObjectOwnership(service, QJSEngine::CppOwnership);
    return service;
}

void NavigationService::pushNamed(const QString &name, const QVariantMap &arguments)
{
    d->push(name, arguments, depth());
}

void NavigationService::pushStart()
{
    pushNamed(routeHooks().start);
}

QCoro::Task<QVariant> NavigationService::pushNamedForResult(QString name, QVariantMap arguments)
{
    const int id = d->push(name, arguments, depth());
    auto route = std::find_if(d->routes.begin(), d->routes.end(), [id](const Route &r) { return r.id == id; });
    if (route == d->routes.end())  // a waiter of the push already navigated it away
        co_return QVariant();
    QPointer<NavigationCompletion> completion = d->completionOf(route->completion);
    co_return co_await qCoro(completion.data(), &NavigationCompletion::completed);
}

void NavigationService::pushReplacementNamed(const QString &name, const QVariantMap &arguments)
{
    d->push(name, arguments, std::max(depth() - 1, 0));
}

void NavigationService::pushNamedAndRemoveAll(const QString &name, const QVariantMap &arguments)
{
    d->push(name, arguments, 0, true);
}

void NavigationService::pushNamedAndRemoveUntilFirst(const QString &name, const QVariantMap &arguments)
{
    d->push(name, arguments, std::min(depth(), 1), true);
}

void NavigationService::pop(const QVariant &result)
{
    if (d->overlayOnTop()) {
        closeOverlay(d->overlays.back().id, result);
        return;
    }
    if (d->routes.size() < 2)
        return;
    d->popTo(depth() - 1, result);
}

void NavigationService::popUntilFirst()
{
    std::vector<Finished> closed = d->closeAllOverlays();
    if (d->routes.size() > 1)
        d->popTo(1, {});
    d->finish(std::move(closed));
}

void NavigationService::Private::popTo(int keptDepth, const QVariant &result)
{
    const Route top = routes.back();
    std::vector<Finished> finished = removeRoutesAbove(keptDepth);
    finished.front().result = result;
    emit q->routePopped(top.id, keptDepth, top.definition.kind);
    emit q->routesChanged();
    finish(std::move(finished));
}

bool NavigationService::canPop() const
{
    return d->routes.size() > 1 || !d->overlays.empty();
}

QStringList NavigationService::routeNames() const
{
    QStringList names;
    for (const Route &route : d->routes)
        names.append(route.definition.name);
    return names;
}

QString NavigationService::currentRouteName() const
{
    return d->routes.empty() ? QString() : d->routes.back().definition.name;
}

QVariantMap NavigationService::currentRouteArguments() const
{
    return d->routes.empty() ? QVariantMap() : d->routes.back().arguments;
}

int NavigationService::currentRouteId() const
{
    return d->routes.empty() ? 0 : d->routes.back().id;
}

bool NavigationService::isRouteOpen(int routeId) const
{
    return std::any_of(d->routes.begin(), d->routes.end(),
                       [routeId](const Route &route) { return route.id == routeId; });
}

PageStorage *NavigationService::pageStorage(int routeId) const
{
    const auto route = std::find_if(d->routes.begin(), d->routes.end(),
                                    [routeId](const Route &r) { return r.id == routeId; });
    return route == d->routes.end() ? nullptr : route->pageStorage.data();
}

int NavigationService::depth() const
{
    return int(d->routes.size());
}

QObject *NavigationService::currentController() const
{
    return d->routes.empty() ? nullptr : d->routes.back().controller.data();
}

int NavigationService::openOverlay(const QString &componentUrl, const QVariantMap &properties, bool dismissible)
{
    const int id = d->nextId++;
    d->overlays.push_back({id, dismissible, {}, depth()});
    emit overlayOpened(id, QUrl(componentUrl), properties, dismissible);
    return id;
}

QCoro::Task<QVariant> NavigationService::overlayResult(int id)
{
    auto overlay = std::find_if(d->overlays.begin(), d->overlays.end(), [id](const Overlay &o) { return o.id == id; });
    if (overlay == d->overlays.end())
        co_return QVariant();
    QPointer<NavigationCompletion> completion = d->completionOf(overlay->completion);
    co_return co_await qCoro(completion.data(), &NavigationCompletion::completed);
}

void NavigationService::closeOverlay(int id, const QVariant &result)
{
    auto overlay = std::find_if(d->overlays.begin(), d->overlays.end(), [id](const Overlay &o) { return o.id == id; });
    if (overlay == d->overlays.end())
        return;
    const QPointer<NavigationCompletion> completion = overlay->completion;
    d->overlays.erase(overlay);
    emit overlayClosed(id);
    d->finish({{completion, result}});
}

bool NavigationService::isOverlayOpen(int id) const
{
    return std::any_of(d->overlays.begin(), d->overlays.end(), [id](const Overlay &o) { return o.id == id; });
}

void NavigationService::closeTopmost()
{
    pop();
}

NavigationService::SendingScope::SendingScope(NavigationService *navigation, int id)
    : m_navigation(navigation), m_id(id)
{
    for (Overlay &overlay : navigation->d->overlays) {
        if (overlay.id == id)
            ++overlay.sending;
    }
}

NavigationService::SendingScope::~SendingScope()
{
    if (!m_navigation)
        return;
    for (Overlay &overlay : m_navigation->d->overlays) {
        if (overlay.id == m_id && overlay.sending > 0)
            --overlay.sending;
    }
}

void NavigationService::closeSendingOverlays()
{
    std::vector<int> sending;
    for (auto overlay = d->overlays.rbegin(); overlay != d->overlays.rend(); ++overlay) {
        if (overlay->sending > 0)
            sending.push_back(overlay->id);
    }
    for (const int id : sending)
        closeOverlay(id);
}

bool NavigationService::handleBack()
{
    if (d->overlayOnTop()) {
        if (d->overlays.back().dismissible)
            closeOverlay(d->overlays.back().id);
        return true;
    }
    if (d->routes.empty())
        return false;
    if (runOwnBackRoad(d->routes.back().view))
        return true;
    if (!canPop())
        return false;
    pop();
    return true;
}

void NavigationService::attachView(int routeId, QObject *view)
{
    for (Route &route : d->routes) {
        if (route.id != routeId)
            continue;
        route.view = view;
        if (route.controller && view)
            route.controller->setParent(view);
    }
}

#include "navigation_service.moc"
