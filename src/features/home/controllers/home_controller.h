#pragma once

#include "core/controllers/base_controller.h"
#include "features/home/models/remote_app_info_model.h"

#include <QCoro/QCoroTask>
#include <QString>

class CrashReporter;
class FCMService;
class HomeService;
class LocalStorageService;

// The controller of the home route: the home start (application information, published data
// version, offer and account state, stored names, push topics, update and profile checks), its
// flags and the reset. Created with the route, so every opening of "home" starts from the
// spinner.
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

public:
    // Takes its services from the locator (the route table creates it so).
    explicit HomeController(QObject *parent = nullptr);
    HomeController(HomeService *service, LocalStorageService *storage, FCMService *fcm, CrashReporter *crashReporter,
                   QObject *parent = nullptr);

    bool isLoading() const { return m_isLoading; }
    bool isBannerShown() const { return m_isBannerShown; }
    QString bannerDescription() const { return m_bannerDescription; }
    bool isUpdateRequired() const { return m_isUpdateRequired; }
    bool isProfileIncomplete() const { return m_isProfileIncomplete; }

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

private:
    QCoro::Task<void> runHomeStart();
    QCoro::Task<void> joinTopicOfState(QString state);
    void setLoading(bool loading);

    HomeService *m_service;
    LocalStorageService *m_storage;
    FCMService *m_fcm;
    CrashReporter *m_crashReporter;

    bool m_isLoading = true;
    bool m_isBannerShown = false;
    QString m_bannerDescription;
    bool m_isUpdateRequired = false;
    bool m_isProfileIncomplete = false;
};
