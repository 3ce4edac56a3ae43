#pragma once

#include "core/controllers/base_controller.h"

#include <QCoro/QCoroTask>
#include <QString>

class IpAdressSetupService;
class NavigationService;

// The controller of the "ipAddressSetup" route: the typed address becomes the base URL of
// every request for the rest of the run.
class IpAdressSetupController : public BaseController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Created with the ipAddressSetup route")
    Q_PROPERTY(QString initialAddress READ initialAddress CONSTANT)
    Q_PROPERTY(bool hasError READ hasError NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)

public:
    explicit IpAdressSetupController(QObject *parent = nullptr);
    IpAdressSetupController(IpAdressSetupService *service, NavigationService *navigation,
                            QObject *parent = nullptr);

    // The base URL when the screen opened; the field starts with it.
    QString initialAddress() const { return m_initialAddress; }
    bool hasError() const { return !m_errorText.isEmpty(); }
    QString errorText() const { return m_errorText; }

    QCoro::Task<void> saveLocalBuildURL(QString address);
    // "Suivant": an empty address (after trimming) shows "* Champ obligatoire"; otherwise it is
    // stored, becomes the base URL and the screen is replaced by "introScreen".
    Q_INVOKABLE void onPressAction(const QString &address);
    QCoro::Task<void> submit(QString address);

private:
    static QCoro::Task<void> saveAndUse(IpAdressSetupService *service, QString address);
    void setErrorText(const QString &text);

    IpAdressSetupService *m_service;
    NavigationService *m_navigation;
    const QString m_initialAddress;
    QString m_errorText;
};
