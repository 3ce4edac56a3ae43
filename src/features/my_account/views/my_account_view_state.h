#pragma once

#include "core/ui/widgets/screen_load_state.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

class MyAccountController;
class UrlLauncher;

// The state of the account page "Mon compte": its load with the error panel, the access
// level's colour and the support call, offered to a reduced account only. Made with its page
// while its route is the topmost one.
class MyAccountViewState : public ScreenLoadState
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(MyAccountController *controller READ controller WRITE setController NOTIFY changed)
    Q_PROPERTY(bool hasFullAccess READ hasFullAccess NOTIFY changed)
    Q_PROPERTY(bool canCallSupport READ canCallSupport NOTIFY changed)

public:
    static inline const QString phoneNumberDialogUrl = QStringLiteral(
        "qrc:/Kavro/Features/MyAccount/widgets/PhoneNumberDialog.qml");

    // Takes the URL launcher from the locator.
    explicit MyAccountViewState(QObject *parent = nullptr);
    explicit MyAccountViewState(UrlLauncher *urlLauncher, QObject *parent = nullptr);

    MyAccountController *controller() const { return m_controller; }
    void setController(MyAccountController *controller);
    bool hasFullAccess() const;
    // Only a reduced account is offered the support call.
    bool canCallSupport() const;

    // Starts a load; a Failure shows the error panel with its message.
    Q_INVOKABLE void load();
    // "Appeler le support": phones dial the number; the desktop shows it in a dialog.
    Q_INVOKABLE void callSupport();

protected:
    bool canLoad() const override { return !m_controller.isNull(); }

private:
    void callNumber(QString number);

    UrlLauncher *m_urlLauncher;
    QPointer<MyAccountController> m_controller;
};
