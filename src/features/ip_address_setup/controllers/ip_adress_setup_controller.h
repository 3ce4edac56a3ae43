#pragma once

#include "core/controllers/base_controller.h"

#include <QCoro/QCoroTask>
#include <QString>

class IpAdressSetupService;

// The controller of the "ipAddressSetup" route: stores the typed address, which becomes the
// base URL of every request for the rest of the run. Its state never changes.
class IpAdressSetupController : public BaseController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Created with the ipAddressSetup route")

public:
    explicit IpAdressSetupController(QObject *parent = nullptr);
    explicit IpAdressSetupController(IpAdressSetupService *service, QObject *parent = nullptr);

    QCoro::Task<void> saveLocalBuildURL(QString address);
    // Stores the address, then makes it the base URL; a saved address is used from then on even
    // when the screen closed meanwhile. Throws the store's Failure, with the base URL unchanged.
    QCoro::Task<void> saveAndUse(QString address);

private:
    static QCoro::Task<void> saveAndUse(IpAdressSetupService *service, QString address);

    IpAdressSetupService *m_service;
};
