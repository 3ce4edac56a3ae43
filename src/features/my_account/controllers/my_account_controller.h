#pragma once

#include "core/controllers/base_controller.h"

#include <QCoro/QCoroTask>
#include <QString>

class MyAccountService;

// The account: access level, the back-end's description of the account and the support
// number. Created with the route "myAccount".
class MyAccountController : public BaseController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Created with the account route")
    Q_PROPERTY(QString accessLabel READ accessLabel NOTIFY changed)
    Q_PROPERTY(QString description READ description NOTIFY changed)
    Q_PROPERTY(QString phoneNumber READ phoneNumber NOTIFY changed)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY changed)

public:
    static inline const QString fullAccessLabel = QStringLiteral("Accès complet");
    static inline const QString reducedAccessLabel = QStringLiteral("Accès réduit");

    // Takes its service from the locator (the route table creates it so).
    explicit MyAccountController(QObject *parent = nullptr);
    explicit MyAccountController(MyAccountService *service, QObject *parent = nullptr);

    QString accessLabel() const { return m_accessLabel; }
    QString description() const { return m_description; }
    QString phoneNumber() const { return m_phoneNumber; }
    bool isLoading() const { return m_isLoading; }

    // Loads the account; rethrows the service's Failure after ending the loading.
    QCoro::Task<void> getAccountInfo();

private:
    MyAccountService *m_service;

    QString m_accessLabel;
    QString m_description;
    QString m_phoneNumber;
    bool m_isLoading = true;
};
