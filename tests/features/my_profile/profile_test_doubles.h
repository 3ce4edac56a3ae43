#pragma once

#include "core/models/failure.h"
#include "core/services/encryption_service.h"
#include "features/my_profile/services/my_profile_service.h"

#include <QCoro/QCoroTimer>
#include <QTimer>

#include <chrono>
#include <optional>

// A profile service that answers after a turn of the event loop, with `failure` when set, and
// records the last profile change.
class FakeMyProfileService : public MyProfileService
{
public:
    FakeMyProfileService() : MyProfileService(nullptr, nullptr, nullptr, &encryption()) {}

    std::optional<Failure> failure;
    ProfileInfoModel profile;
    ProfileSettingsModel settings;
    int calls = 0;
    struct Change
    {
        QString lastName, firstName, phoneNumber;
        qint64 countryId = 0;
        std::optional<qint64> wilayaId, facultyId;
        QString level;
    };
    std::optional<Change> lastChange;

    QCoro::Task<ProfileInfoModel> getProfileInfo() override
    {
        co_await answer();
        co_return profile;
    }
    QCoro::Task<ProfileSettingsModel> getSettings() override
    {
        co_await answer();
        co_return settings;
    }
    QCoro::Task<bool> modifyProfileInfo(QString lastName, QString firstName, QString phoneNumber, qint64 countryId,
                                        std::optional<qint64> wilayaId, std::optional<qint64> facultyId,
                                        QString level) override
    {
        lastChange = Change{lastName, firstName, phoneNumber, countryId, wilayaId, facultyId, level};
        co_await answer();
        co_return true;
    }
    QCoro::Task<bool> modifiySettings(bool, int) override { return done(); }
    QCoro::Task<bool> sendEmail(QString) override { return done(); }
    QCoro::Task<bool> confirmEmail(QString, QString) override { return done(); }
    QCoro::Task<bool> changePassword(QString, QString, QString, QString) override { return done(); }
    QCoro::Task<bool> deleteAccount(QString) override { return done(); }
    QCoro::Task<bool> uploadProfilePicture() override { return done(); }

private:
    QCoro::Task<void> answer()
    {
        ++calls;
        QTimer timer;
        timer.start(std::chrono::milliseconds(1));
        co_await timer;
        if (failure)
            throw *failure;
    }
    QCoro::Task<bool> done()
    {
        co_await answer();
        co_return true;
    }

    static const EncryptionService &encryption()
    {
        static const EncryptionService service;
        return service;
    }
};
