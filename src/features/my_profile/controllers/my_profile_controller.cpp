/*
 * Wraps MyProfileService for the profile screens: each call holds a BusyScope while its request
 * runs and returns the service's answer as it is. All calls but uploadProfilePicture set the
 * shared BaseController busy state. The upload sets isUploadingPicture instead, so it does not
 * turn the whole screen busy. QML gets the locator's single instance through create.
 */
#include "features/my_profile/controllers/my_profile_controller.h"

#include "core/controllers/owner_action.h"
#include "core/models/failure.h"
#include "core/service_locator/locator.h"
#include "features/my_profile/services/my_profile_service.h"

#include <QJSEngine>

MyProfileController::MyProfileController(MyProfileService *service, QObject *parent)
    : BaseController(parent), m_service(service)
{
}

MyProfileController *MyProfileController::create(QQmlEngine *, QJSEngine *)
{
    auto *controller = locator().get<MyProfileController>();
    // C++ ownership keeps the QML engine from deleting the locator's instance.
    QJSEngine::setObjectOwnership(controller, QJSEngine::CppOwnership);
    return controller;
}

QCoro::Task<ProfileInfoModel> MyProfileController::getProfileInfo()
{
    // The scope sets busy on entry and clears it when the coroutine ends; its destructor also runs
    // when the awaited call throws.
    const BusyScope busy(this, &BaseController::setBusy);
    co_return co_await m_service->getProfileInfo();
}

QCoro::Task<ProfileSettingsModel> MyProfileController::getProfileSettings()
{
    const BusyScope busy(this, &BaseController::setBusy);
    co_return co_await m_service->getSettings();
}

QCoro::Task<bool> MyProfileController::modifyProfileInfo(QString lastName, QString firstName, QString phoneNumber,
                                                         qint64 countryId, std::optional<qint64> wilayaId,
                                                         std::optional<qint64> facultyId, QString level)
{
    const BusyScope busy(this, &BaseController::setBusy);
    // Arguments are moved into the service call, since the coroutine owns its copies.
    co_return co_await m_service->modifyProfileInfo(std::move(lastName), std::move(firstName), std::move(phoneNumber),
                                                    countryId, wilayaId, facultyId, std::move(level));
}

QCoro::Task<bool> MyProfileController::modifiySettings(bool hideQuestionType, int warningTimeAt)
{
    const BusyScope busy(this, &BaseController::setBusy);
    co_return co_await m_service->modifiySettings(hideQuestionType, warningTimeAt);
}

QCoro::Task<bool> MyProfileController::sendEmail(QString email)
{
    const BusyScope busy(this, &BaseController::setBusy);
    co_return co_await m_service->sendEmail(std::move(email));
}

QCoro::Task<bool> MyProfileController::confirmEmail(QString token, QString email)
{
    const BusyScope busy(this, &BaseController::setBusy);
    co_return co_await m_service->confirmEmail(std::move(token), std::move(email));
}

QCoro::Task<bool> MyProfileController::changePassword(QString confirmPassword, QString token, QString email,
                                                      QString newPassword)
{
    const BusyScope busy(this, &BaseController::setBusy);
    co_return co_await m_service->changePassword(std::move(confirmPassword), std::move(token), std::move(email),
                                                 std::move(newPassword));
}

QCoro::Task<bool> MyProfileController::deleteAccount(QString password)
{
    const BusyScope busy(this, &BaseController::setBusy);
    co_return co_await m_service->deleteAccount(std::move(password));
}

QCoro::Task<bool> MyProfileController::uploadProfilePicture()
{
    // Flips setUploadingPicture rather than setBusy.
    const BusyScope uploading(this, &MyProfileController::setUploadingPicture);
    co_return co_await m_service->uploadProfilePicture();
}

void MyProfileController::setUploadingPicture(bool uploading)
{
    // Both setting and clearing notify listeners, so watchers see the upload start and end.
    m_isUploadingPicture = uploading;
    notifyListeners();
}
