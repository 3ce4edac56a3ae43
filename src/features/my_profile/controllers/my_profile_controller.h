#pragma once

#include "core/controllers/base_controller.h"
#include "features/my_profile/models/profile_info_model.h"
#include "features/my_profile/models/profile_settings_model.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

class MyProfileService;
class QQmlEngine;
class QJSEngine;

// The application-wide controller of the profile screens. Each call but the picture upload
// turns the one view state busy while it runs, so that every profile screen watching it
// shows the running request; the upload raises `isUploadingPicture` instead. Failures reach
// the caller unchanged, after the state or the flag went back.
class MyProfileController : public BaseController
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool isUploadingPicture READ isUploadingPicture NOTIFY changed)

public:
    explicit MyProfileController(MyProfileService *service, QObject *parent = nullptr);
    // The locator's instance, owned by C++.
    static MyProfileController *create(QQmlEngine *, QJSEngine *);

    bool isUploadingPicture() const { return m_isUploadingPicture; }

    QCoro::Task<ProfileInfoModel> getProfileInfo();
    QCoro::Task<ProfileSettingsModel> getProfileSettings();
    QCoro::Task<bool> modifyProfileInfo(QString lastName, QString firstName, QString phoneNumber, qint64 countryId,
                                        std::optional<qint64> wilayaId, std::optional<qint64> facultyId, QString level);
    QCoro::Task<bool> modifiySettings(bool hideQuestionType, int warningTimeAt);
    QCoro::Task<bool> sendEmail(QString email);
    QCoro::Task<bool> confirmEmail(QString token, QString email);
    QCoro::Task<bool> changePassword(QString confirmPassword, QString token, QString email, QString newPassword);
    // Once the back-end has deleted the account, the service has wiped it from the device,
    // whether or not the screen that asked is still shown.
    QCoro::Task<bool> deleteAccount(QString password);
    QCoro::Task<bool> uploadProfilePicture();

private:
    void setUploadingPicture(bool uploading);

    MyProfileService *m_service;
    bool m_isUploadingPicture = false;
};
