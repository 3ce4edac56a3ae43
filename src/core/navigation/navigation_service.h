#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// The application's one navigator, held in C++ so that services can navigate and open dialogs
// without a screen. The route stack lives here; the root view's page stack mirrors it.
// Overlays (dialogs and bottom sheets) sit above the routes and are tracked by id, so that a
// caller can close "the sheet that made the call" only if it is still open.
class NavigationService : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit NavigationService(QObject *parent = nullptr);
    ~NavigationService() override;
    static NavigationService *create(QQmlEngine *, QJSEngine *);

    // --- Routes (names from the route table; arguments are handed to the screen) ---
    Q_INVOKABLE void pushNamed(const QString &name, const QVariantMap &arguments = {});
    // Completes with the value the route is popped with (invalid when popped without one or
    // removed by another navigation).
    QCoro::Task<QVariant> pushNamedForResult(QString name, QVariantMap arguments = {});
    Q_INVOKABLE void pushReplacementNamed(const QString &name, const QVariantMap &arguments = {});
    // Replaces the whole stack (overlays included) by one route.
    Q_INVOKABLE void pushNamedAndRemoveAll(const QString &name, const QVariantMap &arguments = {});
    // Removes every route above the first one, then pushes.
    Q_INVOKABLE void pushNamedAndRemoveUntilFirst(const QString &name, const QVariantMap &arguments = {});
    // Closes the topmost overlay if one is open, else pops the topmost route.
    Q_INVOKABLE void pop(const QVariant &result = {});
    Q_INVOKABLE bool canPop() const;
    Q_INVOKABLE QStringList routeNames() const;

    // --- Overlays ---
    // Opens a dialog or sheet (a QML component URL and its initial properties) above everything;
    // returns its id. A non-dismissible overlay ignores taps outside and the back action.
    Q_INVOKABLE int openOverlay(const QString &componentUrl, const QVariantMap &properties = {},
                                bool dismissible = true);
    QCoro::Task<QVariant> overlayResult(int id);
    Q_INVOKABLE void closeOverlay(int id, const QVariant &result = {});
    Q_INVOKABLE bool isOverlayOpen(int id) const;
    // Closes the topmost overlay, or pops the topmost route when none is open.
    void closeTopmost();

private:
    struct Private;
    Private *d;
};
