/*
 * Sends the profile's requests to the back-end through one ApiClient, then carries out on this
 * device what follows a successful answer. Each public method builds an ApiCall from a path, an
 * optional JSON body and back-end error codes mapped to French messages, then awaits the client. A
 * failed call ends the method before any of its follow-up steps. The follow-up steps are: saved
 * names copied into appConstants and the secure store; a deleted account's sign-in cleared and the
 * user logged out. The picture upload goes from the picker through PictureUpload to the client's
 * upload.
 */
#include "features/my_profile/services/my_profile_service.h"

#include "core/constants/app_constants.h"
#include "core/network/api_path.h"
#include "core/service_locator/locator.h"
#include "core/services/encryption_service.h"
#include "core/services/image_picker_service.h"
#include "core/services/local_storage_service.h"
#include "core/services/picture_upload.h"
#include "core/services/unauthorized_user_service.h"
#include "core/utils/json.h"

#include <QLoggingCategory>

using namespace Qt::StringLiterals;
using network::ApiCall;
using network::ApiPath;

namespace {
Q_LOGGING_CATEGORY(lcProfile, "kavro.profile")

// The e-mail address as one segment of a profile path: "/profile/<email>/<action>".
QString emailPath(const QString &email, QStringView action)
{
    return ApiPath(u"/profile").segment(email).append(u"/").append(action);
}

}  // namespace

MyProfileService::MyProfileService(ImagePickerService *imagePicker, LocalStorageService *storage,
                                   UnauthorizedUserService *unauthorizedUser, const EncryptionService *encryption)
    : m_imagePicker(imagePicker), m_storage(storage), m_unauthorizedUser(unauthorizedUser),
      m_client(encryption, unauthorizedUser)
{
}

// Delegates to the injecting constructor with the services the locator holds when this service is
// built.
MyProfileService::MyProfileService()
    : MyProfileService(locator().get<ImagePickerService>(), locator().get<LocalStorageService>(),
                       locator().get<UnauthorizedUserService>(), locator().get<EncryptionService>())
{
}

QCoro::Task<ProfileInfoModel> MyProfileService::getProfileInfo()
{
    // The lambda turns the answer into the model: the text is taken as UTF-8, parsed as a JSON
    // object and read by ProfileInfoModel::fromJson.
    co_return co_await m_client.call(ApiCall::get(u"/profile"_s), [](const QString &text) {
        return ProfileInfoModel::fromJson(json::parseObject(text.toUtf8()));
    });
}

QCoro::Task<bool> MyProfileService::modifyProfileInfo(QString lastName, QString firstName, QString phoneNumber,
                                                      qint64 countryId, std::optional<qint64> wilayaId,
                                                      std::optional<qint64> facultyId, QString level)
{
    // wilayaId and facultyId go through addOptional, since either may be absent; the editing
    // screen passes neither outside Algeria.
    const QByteArray body = json::ObjectWriter()
                                .add("firstName"_L1, firstName)
                                .add("lastName"_L1, lastName)
                                .add("phoneNumber"_L1, phoneNumber)
                                .add("countryId"_L1, countryId)
                                .addOptional("wilayaId"_L1, wilayaId)
                                .addOptional("facultyId"_L1, facultyId)
                                .add("level"_L1, level)
                                .toJson();
    // Awaited before anything local changes, so a refused save throws here and leaves the
    // application's names and the store as they were.
    co_await m_client.call(ApiCall::put(u"/profile"_s, body));
    // The in-memory names change before the store is written, so the profile page shows the new
    // names even if the store then refuses them.
    appConstants().setFirstName(firstName);
    appConstants().setLastName(lastName);
    // storeNames catches every store failure and never throws, so once the back-end has accepted
    // the save the method always reports true.
    co_await storeNames(std::move(firstName), std::move(lastName));
    co_return true;
}

QCoro::Task<void> MyProfileService::storeNames(QString firstName, QString lastName)
{
    // Twice at most: the back-end holds the names whatever the store does, and the home start
    // stores them again from the back-end's answer.
    for (int attempt = 1; attempt <= 2; ++attempt) {
        // stored becomes true only after both names are written; if the first name is written and
        // the second refused, the next attempt writes both again.
        bool stored = false;
        try {
            co_await m_storage->addData(u"firstName"_s, firstName);
            co_await m_storage->addData(u"lastName"_s, lastName);
            stored = true;
        } catch (...) {
            // After the second refusal the loop ends without an error, and the names are held only
            // in memory and on the back-end.
            qCWarning(lcProfile) << "the secure store refused the profile names, attempt" << attempt;
        }
        if (stored)
            co_return;
    }
}

QCoro::Task<ProfileSettingsModel> MyProfileService::getSettings()
{
    // Parsed the same way as the profile: UTF-8 text, then a JSON object, then
    // ProfileSettingsModel::fromJson.
    co_return co_await m_client.call(ApiCall::get(u"/profile/sessionsettings"_s), [](const QString &text) {
        return ProfileSettingsModel::fromJson(json::parseObject(text.toUtf8()));
    });
}

QCoro::Task<bool> MyProfileService::modifiySettings(bool hideQuestionType, int warningTimeAt)
{
    const QByteArray body =
        json::ObjectWriter().add("hideQuestionType"_L1, hideQuestionType).add("warningTimeAt"_L1, warningTimeAt).toJson();
    // The answer's content is not used; reaching the next line means the back-end accepted the
    // settings.
    co_await m_client.call(ApiCall::put(u"/profile/sessionsettings"_s, body));
    co_return true;
}

QCoro::Task<bool> MyProfileService::sendEmail(QString email)
{
    // No body, but the JSON content type all the same.
    ApiCall call = ApiCall::post(emailPath(email, u"sendemail")).jsonContentType();
    // Two back-end codes get their own messages: a repeated request and an already confirmed
    // address. sendEmailFailed is set as the generic message.
    call.errors({{u"confirmation_key_spam"_s, u"Vous avez envoyé plusieurs demandes de vérification"_s},
                 {u"email_already_confirmed"_s, u"Email déjà confirmé"_s}})
        .generic(sendEmailFailed);
    co_await m_client.call(std::move(call));
    co_return true;
}

QCoro::Task<bool> MyProfileService::confirmEmail(QString token, QString email)
{
    const QByteArray body = json::ObjectWriter().add("token"_L1, token).toJson();
    // The typed code goes in the body as "token". Two back-end codes for a wrong code share one
    // message, and the expired code has its own.
    ApiCall call = ApiCall::post(emailPath(email, u"validatetoken"), body);
    call.errors({{u"wrong_confirmation_key"_s, u"Code de confirmation erroné"_s},
                 {u"Invalid_Token"_s, u"Code de confirmation erroné"_s},
                 {u"ConfirmationKey_Expired"_s, u"Code de confirmation expiré"_s}});
    co_await m_client.call(std::move(call));
    co_return true;
}

QCoro::Task<bool> MyProfileService::changePassword(QString confirmPassword, QString token, QString email,
                                                   QString newPassword)
{
    const QByteArray body = json::ObjectWriter()
                                .add("confirmPassword"_L1, confirmPassword)
                                .add("newPassword"_L1, newPassword)
                                .add("token"_L1, token)
                                .toJson();
    // Same path form as sendEmail, with the action changepassword; the code already checked by
    // confirmEmail is sent again here as token.
    ApiCall call = ApiCall::post(emailPath(email, u"changepassword"), body);
    call.errors({{u"Same_Password"_s, u"Vous avez entré votre ancien mot de passe, essayez-en un nouveau"_s}});
    co_await m_client.call(std::move(call));
    co_return true;
}

QCoro::Task<bool> MyProfileService::deleteAccount(QString password)
{
    const QByteArray body = json::ObjectWriter().add("password"_L1, password).toJson();
    // A DELETE whose JSON body holds the password; Wrong_Password gets its own message.
    ApiCall call = ApiCall::remove(u"/profile/deleteaccount"_s, body);
    call.errors({{u"Wrong_Password"_s, u"Mot de passe incorrect"_s}});
    co_await m_client.call(std::move(call));
    // Reached only once the back-end has deleted the account. A failure of the local wipe is
    // turned by rethrowAsFailure into a Failure for the caller, although the account is already
    // gone.
    try {
        co_await forgetSignedInUser();
    } catch (...) {
        network::rethrowAsFailure(std::current_exception());
    }
    co_return true;
}

QCoro::Task<void> MyProfileService::forgetSignedInUser()
{
    // The sign-in held in memory goes first: nothing may be sent for the deleted account
    // while the stored keys and the pictures are being removed.
    appConstants().setToken({});
    appConstants().setFirstName({});
    appConstants().setLastName({});
    appConstants().setEmail({});
    // Awaited last, after the token and the names are emptied; according to the header, this is
    // the sign-out wipe of the stored keys, the module cache file and the pictures.
    co_await m_unauthorizedUser->logOutUser();
}

QCoro::Task<bool> MyProfileService::uploadProfilePicture()
{
    // May stay empty when nothing was chosen; prepare receives noImageSelected as the message for
    // that case.
    std::optional<QString> picked;
    try {
        picked = co_await m_imagePicker->choosePicture(ImageSource::gallery);
    } catch (...) {
        // A picker failure reaches the caller as a Failure, like the network ones.
        network::rethrowAsFailure(std::current_exception());
    }
    // The re-encoded copy is removed once the upload has ended, however it ended.
    const PictureUpload picture = co_await PictureUpload::prepare(picked, noImageSelected);
    // Named first: g++ 12 cannot build a braced default argument inside a co_await.
    network::ApiClient::UploadOptions options;
    // The part's file name comes from the prepared picture, so a re-encoded copy is sent under the
    // name PictureUpload gives it.
    options.partFileName = picture.partName();
    options.errorMessages = {network::fileTypeNotSupported()};
    co_await m_client.upload(u"/profile/uploadpicture"_s, picture.file(), std::move(options));
    co_return true;
}
