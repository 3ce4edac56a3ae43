#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// What the home screen's Quick Tests arrange and read outside the screens (QML module
// KavroHomeTest): the demo account on the local back-end, and its avatar on both ends.
class HomeTestSupport : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static HomeTestSupport *create(QQmlEngine *, QJSEngine *);

    // The installed version, as the start-up publishes it.
    Q_INVOKABLE void setInstalledVersion(const QString &version) const;
    Q_INVOKABLE QString secondEmail() const;
    // The bearer token of each request for the menu's avatar since the last clearRequests().
    Q_INVOKABLE QStringList avatarRequestTokens() const;
    Q_INVOKABLE void clearRequests() const;
    // True when the picture cache holds exactly the back-end's avatar bytes of that account.
    Q_INVOKABLE bool cachedAvatarIsOf(const QString &email) const;
    // The demo account's state, profile, and the versions the back-end asks for.
    Q_INVOKABLE void setAccountState(const QString &state) const;
    Q_INVOKABLE void setProfileComplete(bool complete) const;
    Q_INVOKABLE void setWindowsMinimum(const QString &version) const;

private:
    using QObject::QObject;
};
