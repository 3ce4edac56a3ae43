#pragma once

#include <QObject>
#include <QQuickItem>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;

class QJSEngine;

// The local back-end, the secure store and the settings as the Quick Tests arrange and read
// them outside the screens (QML module KavroAppTest). Paths are written below "/v1".
class AppTestBackend : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static AppTestBackend *create(QQmlEngine *, QJSEngine *);

    // Back to the start: sample accounts and data, no fault, empty request log, empty store,
    // settings pointing at the back-end.
    Q_INVOKABLE void reset() const;
    // Signs an account in as a sign-in does: a live token, stored and published.
    Q_INVOKABLE void signIn(const QString &email) const;
    Q_INVOKABLE QString demoPassword() const;

    // Every request received since the last reset.
    Q_INVOKABLE int requestCount() const;
    // The requests received for `method` and `target` (path and query, as sent, below "/v1").
    Q_INVOKABLE int requestCountOf(const QString &method, const QString &target) const;
    // The bodies of the requests received for `method` and `path`, in arrival order.
    Q_INVOKABLE QStringList requestBodies(const QString &method, const QString &path) const;

    // Scripts the answer of a route: `fault` may hold status, body, delayMs, times and
    // dropConnection (see Fault).
    Q_INVOKABLE void setFault(const QString &method, const QString &path, const QVariantMap &fault) const;
    Q_INVOKABLE void clearFaults() const;

    Q_INVOKABLE QString storedValue(const QString &key) const;
    // What assistive tools are told of an item: its name and role (a QAccessible::Role, as
    // the QML Accessible roles).
    Q_INVOKABLE QString accessibleName(QQuickItem *item) const;
    Q_INVOKABLE int accessibleRole(QQuickItem *item) const;
    // Where screenshots go (KAVRO_SCREENSHOT_DIR), "" when none are asked for.
    Q_INVOKABLE QString screenshotDir() const;

    // A JPEG picture of that size in the private folder; its path.
    Q_INVOKABLE QString writeJpeg(const QString &name, int width, int height) const;
    // What the desktop file dialog "chooses" next ("" : the user cancels); nothing at first.
    Q_INVOKABLE void chooseFile(const QString &path) const;
    // Puts a stand-in in place of the application's file dialog (the Quick Tests' set-up does,
    // before any service takes the picker service).
    static void useFileDialogStandIn();

private:
    using QObject::QObject;
};
