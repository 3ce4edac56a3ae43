#pragma once

#include "core/controllers/base_controller.h"

#include <QCoro/QCoroTask>
#include <QString>

class MyAccountService;
class NavigationService;
class UrlLauncher;

// The account page: access level, the back-end's description of the account and, for a
// reduced account, the support number. Created with the route "myAccount".
class MyAccountController : public BaseController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Created with the account route")
    Q_PROPERTY(QString accessLabel READ accessLabel NOTIFY changed)
    Q_PROPERTY(QString description READ description NOTIFY changed)
    Q_PROPERTY(QString phoneNumber READ phoneNumber NOTIFY changed)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY changed)
    Q_PROPERTY(bool isError READ isError NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(bool hasFullAccess READ hasFullAccess NOTIFY changed)
    Q_PROPERTY(bool canCallSupport READ canCallSupport NOTIFY changed)

public:
    static inline const QString fullAccessLabel = QStringLiteral("Accès complet");
    static inline const QString reducedAccessLabel = QStringLiteral("Accès réduit");
    static inline const QString phoneNumberDialogUrl =
        QStringLiteral("qrc:/Kavro/Features/MyAccount/widgets/PhoneNumberDialog.qml");

    // Takes its services from the locator (the route table creates it so).
    explicit MyAccountController(QObject *parent = nullptr);
    MyAccountController(MyAccountService *service, NavigationService *navigation, UrlLauncher *urlLauncher,
                        QObject *parent = nullptr);

    QString accessLabel() const { return m_accessLabel; }
    QString description() const { return m_description; }
    QString phoneNumber() const { return m_phoneNumber; }
    bool isLoading() const { return m_isLoading; }
    bool isError() const { return m_isError; }
    QString errorText() const { return m_errorText; }
    bool hasFullAccess() const { return m_accessLabel == fullAccessLabel; }
    // Only a reduced account is offered the support call.
    bool canCallSupport() const { return m_accessLabel == reducedAccessLabel; }

    // Loads the account; rethrows the service's Failure after ending the loading.
    QCoro::Task<void> getAccountInfo();

    // --- Screen actions ---
    // Starts a load; a Failure shows the error panel with its message.
    Q_INVOKABLE void load();
    // "Appeler le support": phones dial the number; the desktop shows it in a dialog.
    Q_INVOKABLE void callSupport();

private:
    void callNumber(QString number);

    MyAccountService *m_service;
    NavigationService *m_navigation;
    UrlLauncher *m_urlLauncher;

    QString m_accessLabel;
    QString m_description;
    QString m_phoneNumber;
    bool m_isLoading = true;
    bool m_isError = false;
    QString m_errorText;
};
