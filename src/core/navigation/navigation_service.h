#pragma once

#include "core/navigation/navigation_router.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <QVariantMap>
#include <QtQml/qqml.h>
#include <QtQml/qqmlregistration.h>

#include <memory>

class PageStorage;
class QQmlEngine;
class QJSEngine;

// The application's one navigator, held in C++ so that services can navigate and open dialogs
// without a screen. The route stack lives here; the root view's page stack mirrors it.
// Overlays (dialogs and bottom sheets) are tracked by id, so that a caller can close "the sheet
// that made the call" only if it is still open. An overlay belongs to the route it opened over:
// a route pushed while it is open stands above it (the note-photo viewer over the notes sheet),
// the overlay is there again once that route has gone, and it closes when its own route leaves.
//
// A route's controller (route table) is created with the route and disposed when the route
// leaves. Until the root view attaches the route's page (attachView) the service owns the
// controller; afterwards the page does, so that the controller outlives the page's exit
// transition and goes together with the page.
class NavigationService : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString currentRouteName READ currentRouteName NOTIFY routesChanged)
    Q_PROPERTY(int depth READ depth NOTIFY routesChanged)

public:
    explicit NavigationService(QObject *parent = nullptr);
    ~NavigationService() override;

    // --- Routes (names from the route table; arguments are handed to the screen) ---
    // A route that requires an argument record refuses arguments that do not hold it: the
    // navigation is dropped with a warning, and a waiter gets an invalid result at once.
    Q_INVOKABLE void pushNamed(const QString &name, const QVariantMap &arguments = {});
    // The application's first route (the route hooks' `start`), pushed by the root view.
    Q_INVOKABLE void pushStart();
    // Completes with the value the route is popped with (invalid when popped without one or
    // removed by another navigation).
    QCoro::Task<QVariant> pushNamedForResult(QString name, QVariantMap arguments = {});
    Q_INVOKABLE void pushReplacementNamed(const QString &name, const QVariantMap &arguments = {});
    // Replaces the whole stack (overlays included) by one route.
    Q_INVOKABLE void pushNamedAndRemoveAll(const QString &name, const QVariantMap &arguments = {});
    // Removes every route above the first one (and every overlay), then pushes.
    Q_INVOKABLE void pushNamedAndRemoveUntilFirst(const QString &name, const QVariantMap &arguments = {});
    // Closes the topmost overlay if it stands above the topmost route, else pops that route
    // (with the overlays of its own, opened over it). The first route is never popped.
    Q_INVOKABLE void pop(const QVariant &result = {});
    // Closes every overlay and pops every route above the first one, in one step back to it.
    Q_INVOKABLE void popUntilFirst();
    Q_INVOKABLE bool canPop() const;
    Q_INVOKABLE QStringList routeNames() const;
    QString currentRouteName() const;
    // The arguments the topmost route was pushed with.
    Q_INVOKABLE QVariantMap currentRouteArguments() const;
    // The id of the topmost route (0 when there is none), and whether the route with that id
    // is still on the stack: a screen made for the topmost route can tell later whether it
    // was left.
    int currentRouteId() const;
    bool isRouteOpen(int routeId) const;
    // The page storage of the route with that id: made with the route, forgotten when it
    // leaves (null once it has left).
    PageStorage *pageStorage(int routeId) const;
    int depth() const;
    // The controller created with the topmost route, if any.
    QObject *currentController() const;

    // --- Overlays ---
    // Opens a dialog or sheet (a QML component URL and its initial properties) over the topmost
    // route; returns its id. A non-dismissible overlay ignores taps outside and the back action.
    Q_INVOKABLE int openOverlay(const QString &componentUrl, const QVariantMap &properties = {},
                                bool dismissible = true);
    QCoro::Task<QVariant> overlayResult(int id);
    Q_INVOKABLE void closeOverlay(int id, const QVariant &result = {});
    Q_INVOKABLE bool isOverlayOpen(int id) const;
    // Closes the topmost overlay, or pops the topmost route when none is open.
    void closeTopmost();
    // Runs `request`, sent from the form of the overlay `id` (a sheet that waits for its answer).
    // While it runs, closeSendingOverlays() closes that overlay: a sign-in expiry does so before
    // its dialog shows, as the form could no longer be sent.
    template<class T>
    QCoro::Task<T> sentFromOverlay(int id, QCoro::Task<T> request);
    // Closes the open overlays whose requests are running (sentFromOverlay), the topmost first.
    void closeSendingOverlays();

    // The system back (Escape or the Back key): closes the topmost overlay when it stands above
    // the topmost route and is dismissible (a non-dismissible one swallows it); else lets the
    // current page run its own back road (its `handleBack()` returns true when it did), else
    // pops the current route.
    // False when nothing used it (the first route alone): the platform may then leave.
    Q_INVOKABLE bool handleBack();

    // --- For the root view that mirrors the stack ---
    // Tells the route which page item shows it, and hands it the route's controller.
    Q_INVOKABLE void attachView(int routeId, QObject *view);

signals:
    // The routes above the first `keptDepth` ones were removed, then route `id` was pushed.
    // `properties` are the page's initial properties: `routeArguments` when the route has
    // arguments, `controller` when it has one, `routeName` for the undefined-route page.
    void routePushed(int id, int keptDepth, const QUrl &page, PageKind kind, const QVariantMap &properties);
    // The routes above the first `keptDepth` ones left (one route for a plain pop); `kind` is
    // the transition of the topmost of them, `id` its id.
    void routePopped(int id, int keptDepth, PageKind kind);
    void overlayOpened(int id, const QUrl &component, const QVariantMap &properties, bool dismissible);
    void overlayClosed(int id);
    void routesChanged();

private:
    // Counts a request sent from the overlay for its lifetime (a navigator gone meanwhile is left alone).
    class SendingScope
    {
    public:
        SendingScope(NavigationService *navigation, int id);
        ~SendingScope();
        SendingScope(const SendingScope &) = delete;
        SendingScope &operator=(const SendingScope &) = delete;

    private:
        const QPointer<NavigationService> m_navigation;
        const int m_id;
    };

    struct Private;
    std::unique_ptr<Private> d;
};

template<class T>
QCoro::Task<T> NavigationService::sentFromOverlay(int id, QCoro::Task<T> request)
{
    const SendingScope sending(this, id);
    co_return co_await std::move(request);
}

// QML's NavigationService singleton: the locator's instance. (A foreign registration, because
// Qt 6.4 would construct a second instance of a default-constructible class of its own.)
struct NavigationServiceForeign
{
    Q_GADGET
    QML_FOREIGN(NavigationService)
    QML_NAMED_ELEMENT(NavigationService)
    QML_SINGLETON

public:
    static NavigationService *create(QQmlEngine *, QJSEngine *);
};
