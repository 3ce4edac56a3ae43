#pragma once

#include "core/controllers/base_controller.h"
#include "features/home/enums/home_content.h"
#include "features/home/models/remote_app_info_model.h"

#include <QCoro/QCoroTask>
#include <QString>

class CrashReporter;
class FCMService;
class HomeService;
class LocalStorageService;
class NavigationService;
class UrlLauncher;

// The controller of the home route: the home start (application information, published data
// version, offer and account state, stored names, push topics, update and profile checks) and
// the state and actions of the home screen. Created with the route, so every opening of "home"
// starts from the spinner.
class HomeController : public BaseController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Created with the home route")
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY changed)
    Q_PROPERTY(bool isBannerShown READ isBannerShown NOTIFY changed)
    Q_PROPERTY(QString bannerDescription READ bannerDescription NOTIFY changed)
    Q_PROPERTY(bool isUpdateRequired READ isUpdateRequired NOTIFY changed)
    Q_PROPERTY(bool isProfileIncomplete READ isProfileIncomplete NOTIFY changed)
    Q_PROPERTY(bool isError READ isError NOTIFY changed)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY changed)
    Q_PROPERTY(bool isErrorUnexpected READ isErrorUnexpected NOTIFY changed)
    Q_PROPERTY(HomeContentNs::HomeContent content READ content NOTIFY changed)
    Q_PROPERTY(QString greeting READ greeting NOTIFY changed)
    Q_PROPERTY(QString todayText READ todayText NOTIFY changed)

public:
    // Takes its services from the locator (the route table creates it so).
    explicit HomeController(QObject *parent = nullptr);
    HomeController(HomeService *service, LocalStorageService *storage, FCMService *fcm,
                   NavigationService *navigation, CrashReporter *crashReporter, UrlLauncher *urlLauncher,
                   QObject *parent = nullptr);

    bool isLoading() const { return m_isLoading; }
    bool isBannerShown() const { return m_isBannerShown; }
    QString bannerDescription() const { return m_bannerDescription; }
    bool isUpdateRequired() const { return m_isUpdateRequired; }
    bool isProfileIncomplete() const { return m_isProfileIncomplete; }
    bool isError() const { return m_isError; }
    QString errorMessage() const { return m_errorMessage; }
    bool isErrorUnexpected() const { return m_isErrorUnexpected; }
    HomeContent content() const;
    // "Bonjour " + the trimmed first name with its first letter upper-cased + "!".
    QString greeting() const;
    // Today in the French long form, "13 décembre 2026".
    QString todayText() const;

    // The home start. Throws the Failure that stopped it, after ending the loading.
    QCoro::Task<void> getRemoteAppInfo();
    QCoro::Task<void> updateUserInfoLocally(UserInfo userInfo);
    // Compares "major.minor.patch" texts part by part. Versions that are not made of three
    // parts need no update; three parts that are not all whole numbers throw the unexpected
    // Failure (the minimum comes from the back-end: an unreadable one is an unreadable answer).
    static bool isUpdateNeeded(const QString &installedVersion, const QString &minimumVersion);
    QCoro::Task<void> resetData();

    Q_INVOKABLE void hideBanner();
    Q_INVOKABLE void profileInfoUpdatedAction();

    // --- Screen actions ---
    // Starts a load; a Failure shows the error panel.
    Q_INVOKABLE void load();
    // The error panel's reset link: the wipe, then the intro screen as the only route.
    Q_INVOKABLE void reset();
    // Opens a feature route from a tile or the header.
    Q_INVOKABLE void openFeature(const QString &routeName);
    // The banner's "MON COMPTE".
    Q_INVOKABLE void openMyAccount();
    // The incomplete-profile screen's button: the hub replaces it once the profile is saved.
    Q_INVOKABLE void completeProfile();
    // The update screen's "Mettre à jour": the product's web page on the desktop.
    Q_INVOKABLE void launchUpdate();

private:
    QCoro::Task<void> runHomeStart();
    QCoro::Task<void> joinTopicOfState(QString state);
    void setLoading(bool loading);

    HomeService *m_service;
    LocalStorageService *m_storage;
    FCMService *m_fcm;
    NavigationService *m_navigation;
    CrashReporter *m_crashReporter;
    UrlLauncher *m_urlLauncher;

    bool m_isLoading = true;
    bool m_isBannerShown = false;
    QString m_bannerDescription;
    bool m_isUpdateRequired = false;
    bool m_isProfileIncomplete = false;
    bool m_isError = false;
    QString m_errorMessage;
    bool m_isErrorUnexpected = false;
};
