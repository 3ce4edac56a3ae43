#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class LocalBackend;
class QQmlEngine;
class QJSEngine;
namespace testsupport {
class SignedInServices;
}

// What the home screen's Quick Tests arrange and read outside the screens (QML module
// KavroHomeTest): the local back-end's answers and the signed-in services.
class HomeTestSupport : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // The test's back-end and services, set up by its main before QML starts.
    static void attach(LocalBackend *backend, testsupport::SignedInServices *services);
    static HomeTestSupport *create(QQmlEngine *, QJSEngine *);

    // Signs the demo account in afresh (a new token), with its names stored.
    Q_INVOKABLE void signIn();
    // Signs that account in afresh, as above.
    Q_INVOKABLE void signInAs(const QString &email);
    Q_INVOKABLE QString secondEmail() const;
    Q_INVOKABLE QString currentToken() const;
    // The bearer token of each request for the menu's avatar since the last clearRequests().
    Q_INVOKABLE QStringList avatarRequestTokens() const;
    Q_INVOKABLE void clearRequests();
    // True when the picture cache holds exactly the back-end's avatar bytes of that account.
    Q_INVOKABLE bool cachedAvatarIsOf(const QString &email) const;
    Q_INVOKABLE void setAccountState(const QString &state);
    Q_INVOKABLE void setProfileComplete(bool complete);
    Q_INVOKABLE void setWindowsMinimum(const QString &version);
    // The application information answers this status until clearFaults().
    Q_INVOKABLE void failApplicationInformation(int status);
    // The application information is cut off (no answer at all) until clearFaults().
    Q_INVOKABLE void cutApplicationInformation();
    // The account page's call answers this status until clearFaults().
    Q_INVOKABLE void failAccountInformation(int status);
    Q_INVOKABLE void clearFaults();
    Q_INVOKABLE QString storedValue(const QString &key) const;
    // Where the screenshots go (KAVRO_SCREENSHOT_DIR); empty: none are taken.
    Q_INVOKABLE QString screenshotDirectory() const;

private:
    using QObject::QObject;
};
