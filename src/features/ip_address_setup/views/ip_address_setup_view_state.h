#pragma once

#include "core/navigation/route_binding.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

class IpAdressSetupController;

// The state of the "ipAddressSetup" screen: the field's first text (the base URL when the
// screen opened), its error line, and "Suivant". Made with its page while its route is the
// topmost one.
class IpAddressSetupViewState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(IpAdressSetupController *controller READ controller WRITE setController NOTIFY changed)
    Q_PROPERTY(QString initialAddress READ initialAddress CONSTANT)
    Q_PROPERTY(bool hasError READ hasError NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)

public:
    explicit IpAddressSetupViewState(QObject *parent = nullptr);

    IpAdressSetupController *controller() const { return m_controller; }
    void setController(IpAdressSetupController *controller);
    // The base URL when the screen opened; the field starts with it.
    QString initialAddress() const { return m_initialAddress; }
    bool hasError() const { return !m_errorText.isEmpty(); }
    QString errorText() const { return m_errorText; }

    // "Suivant": an empty address (after trimming) shows "* Champ obligatoire"; otherwise it is
    // stored, becomes the base URL and the screen is replaced by "introScreen". A failure
    // changes nothing: its toast shows and the screen stays so that the user can try again.
    Q_INVOKABLE void onPressAction(const QString &address);
    QCoro::Task<void> submit(QString address);

signals:
    void changed();

private:
    void setErrorText(const QString &text);

    const RouteBinding m_route;
    QPointer<IpAdressSetupController> m_controller;
    const QString m_initialAddress;
    QString m_errorText;
};
