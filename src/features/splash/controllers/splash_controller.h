#pragma once

#include "core/controllers/base_controller.h"

#include <QCoro/QCoroTask>
#include <QVariantMap>

class DynamicLinksService;
class NavigationService;
class SplashService;

// The controller of the "splash" route: decides once where the user starts and replaces the
// splash by "home", "emailVerification" or "introScreen". It never changes its view state.
class SplashController : public BaseController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Created with the splash route")

public:
    static constexpr auto migrationDataVersion = "2";
    static constexpr QLatin1StringView installationMarkerName{"/kavro_app_installed.txt"};

    // Takes its services from the locator (the route table creates it so); the installation
    // marker lives in the application's private folder.
    explicit SplashController(QObject *parent = nullptr);
    SplashController(SplashService *service, NavigationService *navigation, QString markerPath,
                     DynamicLinksService *dynamicLinks, QObject *parent = nullptr);

    // Phones first hand the launch link to the e-mail links service and start listening for
    // later links, then decide; desktops only decide.
    QCoro::Task<void> startRoad();
    QCoro::Task<void> handleDynamicLinks();
    QCoro::Task<void> checkStartupLogic();

    // Desktop only: a missing installation marker (content "true") means a new installation,
    // whose secure store may hold a previous installation's sign-in: it is wiped. The marker is
    // written first, and the store is wiped only once it is, so that a folder that cannot be
    // written does not wipe the sign-in at every start.
    QCoro::Task<void> checkWindowsInstallation();
    QCoro::Task<bool> isFileNotExists(QString path);

private:
    struct StartRoute
    {
        QString name;
        QVariantMap arguments;
    };
    // The route to start on; Failure when the store cannot be read.
    QCoro::Task<StartRoute> decideStartRoute();
    QCoro::Task<void> startRoadSteps();

    SplashService *m_service;
    NavigationService *m_navigation;
    QString m_markerPath;
    DynamicLinksService *m_dynamicLinks;
};
