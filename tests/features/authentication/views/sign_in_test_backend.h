#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// What the sign-in Quick Tests read and prepare outside the screens besides AppTestBackend:
// the local back-end's accounts and e-mailed codes, and the password kept in memory (QML
// module KavroSignInTest).
class SignInTestBackend : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static SignInTestBackend *create(QQmlEngine *, QJSEngine *);

    Q_INVOKABLE void addAccount(const QString &email, const QString &password, bool confirmed) const;
    // The code last e-mailed to the address, "" when none.
    Q_INVOKABLE QString codeFor(const QString &email) const;
    Q_INVOKABLE QString registrationPassword() const;

private:
    using QObject::QObject;
};
