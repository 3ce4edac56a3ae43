#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class LocalBackend;
class QQmlEngine;
class QJSEngine;

// What the sign-in Quick Tests read and prepare outside the screens: the local back-end's
// accounts and e-mailed codes, and the facts kept in memory (QML module KavroSignInTest).
class SignInTestBackend : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // The back-end the tests run against; set by the test main before any test.
    static void setBackend(LocalBackend *backend);
    static SignInTestBackend *create(QQmlEngine *, QJSEngine *);

    // Back to the start: sample accounts, no code, empty store, settings pointing at the back-end.
    Q_INVOKABLE void reset() const;
    Q_INVOKABLE QString demoPassword() const;
    Q_INVOKABLE void addAccount(const QString &email, const QString &password, bool confirmed) const;
    // The code last e-mailed to the address, "" when none.
    Q_INVOKABLE QString codeFor(const QString &email) const;
    Q_INVOKABLE int requestCount() const;
    Q_INVOKABLE QString registrationPassword() const;
    // Where screenshots go (KAVRO_SCREENSHOT_DIR), "" when none are asked for.
    Q_INVOKABLE QString screenshotDir() const;

private:
    using QObject::QObject;
};
