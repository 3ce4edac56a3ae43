#pragma once

#include "core/network/api_client.h"
#include "core/services/picture_upload.h"
#include "features/my_profile/models/profile_info_model.h"
#include "features/my_profile/models/profile_settings_model.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

class EncryptionService;
class ImagePickerService;
class LocalStorageService;
class UnauthorizedUserService;

// The profile's back-end calls: the profile and its choices, the session settings, the
// password change by an e-mailed code, the deletion of the account and the picture upload.
// Every failure is thrown as a Failure.
class MyProfileService
{
public:
    // The largest picture sent, in bytes (10 MiB).
    static constexpr qint64 maxPictureBytes = PictureUpload::maxBytes;

    static inline const QString noImageSelected = QStringLiteral("Aucune image sélectionnée");
    static inline const QString fileTypeNotSupported = PictureUpload::unsupportedType;
    static inline const QString fileTooLarge = PictureUpload::fileTooLarge;
    static inline const QString sendEmailFailed = QStringLiteral("Une erreur est survenue lors de l'envoi de l'email");

    MyProfileService(ImagePickerService *imagePicker, LocalStorageService *storage,
                     UnauthorizedUserService *unauthorizedUser, const EncryptionService *encryption);
    // Takes its services from the locator.
    MyProfileService();
    virtual ~MyProfileService() = default;

    virtual QCoro::Task<ProfileInfoModel> getProfileInfo();
    // After the back-end saved it, the names become the application's (in memory and in the
    // secure store). A store that refuses the names is tried again; the save is reported as
    // done either way, since the back-end holds it.
    virtual QCoro::Task<bool> modifyProfileInfo(QString lastName, QString firstName, QString phoneNumber,
                                                qint64 countryId, std::optional<qint64> wilayaId,
                                                std::optional<qint64> facultyId, QString level);
    virtual QCoro::Task<ProfileSettingsModel> getSettings();
    virtual QCoro::Task<bool> modifiySettings(bool hideQuestionType, int warningTimeAt);
    // Has the back-end e-mail a password-change code to the address.
    virtual QCoro::Task<bool> sendEmail(QString email);
    // Checks the code typed (`token`).
    virtual QCoro::Task<bool> confirmEmail(QString token, QString email);
    virtual QCoro::Task<bool> changePassword(QString confirmPassword, QString token, QString email, QString newPassword);
    // Deletes the account; once the back-end has, everything of it on this device goes: the
    // sign-out wipe (stored keys, module cache file, pictures) and the sign-in held in memory.
    virtual QCoro::Task<bool> deleteAccount(QString password);
    // Picks a picture (the gallery on phones, the file-open dialog on desktops), re-encodes it
    // on desktops into a copy of its own, sends it and removes the copy.
    virtual QCoro::Task<bool> uploadProfilePicture();

private:
    QCoro::Task<void> storeNames(QString firstName, QString lastName);
    QCoro::Task<void> forgetSignedInUser();

    ImagePickerService *m_imagePicker;
    LocalStorageService *m_storage;
    UnauthorizedUserService *m_unauthorizedUser;
    network::ApiClient m_client;
};
