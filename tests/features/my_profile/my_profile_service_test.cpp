// MyProfileService against the local back-end: each call's request and answer, every error
// key to its message, the picture's size limit and the account deletion's wipe.
#include "profile_fixture.h"

#include "backend/routes/session_routes.h"
#include "backend/state/question_tools_state.h"
#include "core/constants/app_constants.h"
#include "core/models/failure.h"
#include "core/network/network_image_cache.h"
#include "core/platform/platform_info.h"
#include "core/service_locator/locator.h"
#include "core/services/cache_service.h"
#include "core/services/unauthorized_user_service.h"
#include "core/utils/app_paths.h"
#include "features/my_profile/services/my_profile_service.h"
#include "support/fake_photo_picker.h"
#include "support/large_photo.h"
#include "support/test_support.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>

#include <functional>

using namespace Qt::StringLiterals;
using testsupport::runTask;

namespace {

// Exercises the profile service against the local back-end through the shared fixture, which
// provides the back-end, storage, pickers and service. Each test runs a call to completion and
// checks the request's method, path, headers and body, the answer returned, and what changed in
// the back-end state, the app constants and stored keys. The picture tests write JPEG files of
// chosen sizes to the private temp folder and hand them in through the photo picker or file
// dialog. A parameterized suite sets one fault per route and checks which Failure each error
// answer becomes.
const QString plusSlashEmail = u"a+b/c@kavro.test"_s;
// Sent as both the new password and its confirmation.
const QString newPassword = u"Nouveau-2025"_s;

// A real JPEG picture padded with trailing bytes to exactly `size` bytes.
QString jpegOfSize(const QString &folder, qint64 size)
{
    QImage image(64, 64, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    // Zero bytes appended after the encoded image bring the file to exactly size bytes; size must
    // not be below the encoded 64x64 image's length.
    bytes.append(QByteArray(size - bytes.size(), '\0'));
    // Always the same name, so each call overwrites the previous picture in that folder.
    const QString path = folder + u"/picked.jpg"_s;
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return path;
}

}  // namespace

class MyProfileServiceTest : public ProfileTest
{};

TEST_F(MyProfileServiceTest, ProfileReadsTheUsersValuesAndEveryChoice)
{
    // The profile answer carries the user's values together with every list the form offers.
    const ProfileInfoModel profile = runTask(service().getProfileInfo());
    EXPECT_EQ(profile.firstName, u"Amina"_s);
    EXPECT_EQ(profile.countryId, 1);
    EXPECT_EQ(profile.wilayaId, 16);
    EXPECT_EQ(profile.level, u"Cinquieme"_s);
    ASSERT_FALSE(profile.countries.isEmpty());
    EXPECT_EQ(profile.countries.first(), (Country{1, u"DZ"_s, u"Algérie"_s}));
    // The service keeps "ND" in the levels; only the form leaves it out.
    EXPECT_TRUE(profile.levels.contains(u"ND"_s));
    EXPECT_FALSE(profile.wilayas.isEmpty());
    EXPECT_FALSE(profile.faculties.isEmpty());

    // Exactly one request: a GET with no content type, carrying the key header and the bearer
    // token from the app constants.
    const auto requests = backend().requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_FALSE(requests[0].header("Content-Type").has_value());
    EXPECT_TRUE(requests[0].header("X-Key").has_value());
    EXPECT_EQ(requests[0].header("Authorization"), ("Bearer " + appConstants().token()).toStdString());
}

TEST_F(MyProfileServiceTest, ProfileChangeSendsNullIdsInKeyOrderAndStoresTheNames)
{
    EXPECT_TRUE(runTask(service().modifyProfileInfo(u"Benali"_s, u"Amel"_s, u"0555000111"_s, 2, std::nullopt,
                                                    std::nullopt, u"Internat"_s)));
    const auto requests = backend().requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "PUT");
    EXPECT_EQ(requests[0].path(), "/v1/profile");
    // The call passes the last name before the first name, while the body lists firstName first;
    // keys come in a fixed order, with the absent ids as JSON null.
    EXPECT_EQ(requests[0].body, R"({"firstName":"Amel","lastName":"Benali","phoneNumber":"0555000111","countryId":2,)"
                                R"("wilayaId":null,"facultyId":null,"level":"Internat"})");
    // The new names are kept both in the app constants and in storage under firstName and
    // lastName.
    EXPECT_EQ(appConstants().firstName(), u"Amel"_s);
    EXPECT_EQ(appConstants().lastName(), u"Benali"_s);
    EXPECT_EQ(storage().values.value(u"firstName"_s), u"Amel"_s);
    EXPECT_EQ(storage().values.value(u"lastName"_s), u"Benali"_s);

    // Reading back shows the back-end stored the change, with no wilaya.
    const ProfileInfoModel saved = runTask(service().getProfileInfo());
    EXPECT_EQ(saved.firstName, u"Amel"_s);
    EXPECT_EQ(saved.countryId, 2);
    EXPECT_EQ(saved.wilayaId, std::nullopt);
    EXPECT_EQ(saved.phoneNumber, u"0555000111"_s);
}

TEST_F(MyProfileServiceTest, SavedProfileIsReportedEvenWhenTheStoreRefusesTheNames)
{
    // Storage refuses every write, yet the save still reports true, the names still reach the
    // constants and the back-end keeps the new level.
    storage().failAll = true;
    EXPECT_TRUE(runTask(service().modifyProfileInfo(u"Benali"_s, u"Amel"_s, u"0555000111"_s, 1, 16, 1, u"Sixieme"_s)));
    EXPECT_EQ(appConstants().firstName(), u"Amel"_s);
    storage().failAll = false;
    EXPECT_EQ(runTask(service().getProfileInfo()).level, u"Sixieme"_s);
}

TEST_F(MyProfileServiceTest, SettingsAreKeptForTheSessionsOfTheUser)
{
    EXPECT_TRUE(runTask(service().modifiySettings(true, 120)));
    const auto requests = backend().requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "PUT");
    EXPECT_EQ(requests[0].body, R"({"hideQuestionType":true,"warningTimeAt":120})");
    EXPECT_EQ(runTask(service().getSettings()), (ProfileSettingsModel{120, true}));

    // What the session routes send with each session's data.
    const auto locked = backend().context().state();
    // The session store's history is read by the account's id.
    const QuestionHistory &history = locked->module<SessionStore>().histories[locked->findByEmail(demoEmail())->id];
    EXPECT_TRUE(history.hideQuestionType);
    EXPECT_EQ(history.warningTimeAt, 120);
}

TEST_F(MyProfileServiceTest, PasswordChangeWithTheMailedCodeThenSignInWithTheNewPassword)
{
    // An address holding a plus and a slash, to check how the address is placed in the path. The
    // account is added and signed in, then the request log is cleared.
    backend().addAccount(plusSlashEmail, sample::password(), u"Ali"_s, u"Test"_s);
    signIn(plusSlashEmail);
    backend().clearRequests();

    EXPECT_TRUE(runTask(service().sendEmail(plusSlashEmail)));
    // The back-end exposes the code it mailed, so the test can enter it as the user would.
    const std::optional<QString> code = backend().lastCodeFor(plusSlashEmail);
    ASSERT_TRUE(code.has_value());
    EXPECT_TRUE(runTask(service().confirmEmail(*code, plusSlashEmail)));
    EXPECT_TRUE(runTask(service().changePassword(newPassword, *code, plusSlashEmail, newPassword)));

    const auto requests = backend().requests();
    ASSERT_EQ(requests.size(), 3u);
    // The address travels as one path segment.
    EXPECT_EQ(requests[0].path(), "/v1/profile/a+b%2Fc@kavro.test/sendemail");
    EXPECT_EQ(requests[1].path(), "/v1/profile/a+b%2Fc@kavro.test/validatetoken");
    EXPECT_EQ(requests[2].path(), "/v1/profile/a+b%2Fc@kavro.test/changepassword");
    // sendEmail: the JSON content type without a body.
    EXPECT_EQ(requests[0].body, "");
    EXPECT_EQ(requests[0].header("Content-Type"), "application/json");
    // The code goes as token; the password change sends it with the new password twice.
    EXPECT_EQ(requests[1].body, QStringLiteral(R"({"token":"%1"})").arg(*code).toStdString());
    EXPECT_EQ(requests[2].body, QStringLiteral(R"({"confirmPassword":"%1","newPassword":"%1","token":"%2"})")
                                    .arg(newPassword, *code)
                                    .toStdString());

    const auto locked = backend().context().state();
    // The back-end's stored password now matches the new one.
    EXPECT_TRUE(locked->findByEmail(plusSlashEmail)->password.matches(newPassword));
}

TEST_F(MyProfileServiceTest, CallsAboutAnotherAddressAreRefused)
{
    // Requests about an address other than the signed-in one: sending gives the send-failed
    // message and issues no code, while confirming and changing give the generic failure.
    const QString other = QString::fromLatin1(sample::secondEmail);
    EXPECT_EQ(failureOf(service().sendEmail(other)), Failure::generic(MyProfileService::sendEmailFailed));
    EXPECT_FALSE(backend().lastCodeFor(other).has_value());
    EXPECT_EQ(failureOf(service().confirmEmail(u"1234"_s, other)), Failure::generic());
    EXPECT_EQ(failureOf(service().changePassword(newPassword, u"1234"_s, other, newPassword)), Failure::generic());
    const auto locked = backend().context().state();
    // The other account's password is left as it was.
    EXPECT_TRUE(locked->findByEmail(other)->password.matches(sample::password()));
}

TEST_F(MyProfileServiceTest, PictureOfExactlyTenMebibytesIsSentAndOneByteMoreIsNot)
{
    // On a phone the picture comes from the photo picker, not from the file dialog the desktop
    // tests use.
    PlatformInfo::setKindForTesting(PlatformKind::phone);
    // A file of exactly the size limit is accepted.
    photoPicker().pickedPath = jpegOfSize(AppPaths::privateTempDir(), MyProfileService::maxPictureBytes);
    EXPECT_TRUE(runTask(service().uploadProfilePicture()));
    auto requests = backend().requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].path(), "/v1/profile/uploadpicture");
    EXPECT_NE(requests[0].body.find("name=\"fileData\"; filename=\"picked.jpg\""), std::string::npos);
    // The multipart body is larger than the file, as headers surround it.
    EXPECT_GT(requests[0].body.size(), size_t(MyProfileService::maxPictureBytes));
    {
        const auto locked = backend().context().state();
        // The stored picture has the file's exact size, so the file was sent without re-encoding.
        EXPECT_EQ(locked->findByEmail(demoEmail())->picture->full.read().size(), MyProfileService::maxPictureBytes);
    }

    backend().clearRequests();
    // One byte over the limit fails with the too-large message before any request is made.
    photoPicker().pickedPath = jpegOfSize(AppPaths::privateTempDir(), MyProfileService::maxPictureBytes + 1);
    EXPECT_EQ(failureOf(service().uploadProfilePicture()), Failure::generic(MyProfileService::fileTooLarge));
    EXPECT_TRUE(backend().requests().empty());
}

TEST_F(MyProfileServiceTest, DesktopPictureIsReencodedBeforeItIsSentAndTheCopyRemovedAfter)
{
    // Lists the temporary re-encoded copies by their name pattern.
    const auto copies = [] {
        return QDir(AppPaths::privateTempDir()).entryList({u"kavro_file_upload*"_s}, QDir::Files);
    };
    fileDialog().chosenPath = jpegOfSize(AppPaths::privateTempDir(), 4000);
    EXPECT_TRUE(runTask(service().uploadProfilePicture()));
    const auto requests = backend().requests();
    ASSERT_EQ(requests.size(), 1u);
    // The sent name is the copy's, not the chosen file's, so the desktop picture travels as a
    // re-encoded copy.
    EXPECT_NE(requests[0].body.find("filename=\"kavro_file_upload.jpg\""), std::string::npos);
    // The copy is removed after a successful upload.
    EXPECT_TRUE(copies().isEmpty()) << copies().join(u' ').toStdString();

    // Refused by the back-end: the copy goes all the same.
    backend().setFault("POST", "/profile/uploadpicture", Fault::errorKey(400, "file_type_not_supported"));
    EXPECT_EQ(failureOf(service().uploadProfilePicture()).message, MyProfileService::fileTypeNotSupported);
    EXPECT_TRUE(copies().isEmpty()) << copies().join(u' ').toStdString();
}

TEST_F(MyProfileServiceTest, APhotoOfALargeCameraBecomesTheProfilePicture)
{
    const QString photo = AppPaths::privateTempDir() + u"/appareil.jpg"_s;
    // A photo of 8064 by 6048 pixels.
    ASSERT_TRUE(testsupport::writeLargeColourJpeg(photo, 8064, 6048));
    fileDialog().chosenPath = photo;

    EXPECT_TRUE(runTask(service().uploadProfilePicture()));

    QByteArray stored;
    {
        const auto locked = backend().context().state();
        stored = locked->findByEmail(demoEmail())->picture->full.read();
    }
    const QImage sent = QImage::fromData(stored, "JPEG");
    ASSERT_FALSE(sent.isNull());
    // Decoded scaled down within Qt's limit, in the same proportions.
    EXPECT_LT(sent.width(), 8064);
    // The sent width lies between half the original width and just under it.
    EXPECT_GE(sent.width(), 8064 / 2);
    // Cross-multiplying checks the 8064:6048 ratio exactly, without rounding.
    EXPECT_EQ(sent.width() * 6048, sent.height() * 8064);
}

TEST_F(MyProfileServiceTest, PicturesThatAreNotSentFailBeforeAnyRequest)
{
    struct Case
    {
        const char *label;
        std::optional<QString> picked;
        QString message;
    };
    // An empty .png file and an empty file with no extension, both refused by their type.
    const QString png = AppPaths::privateTempDir() + u"/picked.png"_s;
    QFile(png).open(QIODevice::WriteOnly);
    const QString noExtension = AppPaths::privateTempDir() + u"/picked"_s;
    QFile(noExtension).open(QIODevice::WriteOnly);
    // A JPEG picture cut short in its image data and then given an end marker.
    const QString cut = AppPaths::privateTempDir() + u"/coupee.jpg"_s;
    {
        // A 400 by 300 sample photo cut to its first 60 percent of bytes, with the end marker
        // appended.
        const QByteArray whole = questiontools::samplePhoto(400, 300, 5);
        QFile file(cut);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(whole.left(whole.size() * 6 / 10) + "\xFF\xD9");
    }
    // A cancelled pick gives the no-image message, and the cut JPEG fails with the generic
    // message.
    for (const Case &c : {Case{"cancelled", std::nullopt, MyProfileService::noImageSelected},
                          Case{"png", png, MyProfileService::fileTypeNotSupported},
                          Case{"noType", noExtension, MyProfileService::fileTypeNotSupported},
                          Case{"cutJpeg", cut, Failures::generic}}) {
        SCOPED_TRACE(c.label);
        fileDialog().chosenPath = c.picked;
        EXPECT_EQ(failureOf(service().uploadProfilePicture()), Failure::generic(c.message));
    }
    // None of the four cases reached the back-end.
    EXPECT_TRUE(backend().requests().empty());
}

TEST_F(MyProfileServiceTest, DeletionWipesTheAccountFromTheDeviceAndTheBackEnd)
{
    for (const QString &key : UnauthorizedUserService::signInKeys)
        storage().values.insert(key, u"x"_s);
    // A cache file is written so its removal can be checked.
    runTask(locator().get<CacheService>()->writeData(u"{}"_s));
    locator().get<NetworkImageCache>();  // the picture cache is running, as on a signed-in screen
    const QString full = appConstants().baseURL() + u"/profile/profilepicture?logo=false"_s;
    const QString logo = appConstants().baseURL() + u"/profile/profilepicture?logo=true"_s;
    // Both cached forms of the picture are written so the wipe can be checked for each.
    for (const QString &address : {full, logo}) {
        QFile file(NetworkImageCache::filePath(address));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("picture");
    }

    // A wrong password is refused, and nothing on the device is touched.
    EXPECT_EQ(failureOf(service().deleteAccount(u"wrong-password"_s)),
              Failure::refused(u"Wrong_Password"_s, u"Mot de passe incorrect"_s));
    EXPECT_TRUE(storage().removedKeys.isEmpty());
    EXPECT_TRUE(QFile::exists(NetworkImageCache::filePath(full)));

    backend().clearRequests();
    // The right password sends one DELETE with the password in the body, and then the keys, the
    // cache file, both pictures, the token, the names and the email all go.
    EXPECT_TRUE(runTask(service().deleteAccount(sample::password())));
    const auto requests = backend().requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "DELETE");
    EXPECT_EQ(requests[0].path(), "/v1/profile/deleteaccount");
    EXPECT_EQ(requests[0].body, QStringLiteral(R"({"password":"%1"})").arg(sample::password()).toStdString());

    EXPECT_EQ(storage().removedKeys, UnauthorizedUserService::signInKeys);
    EXPECT_TRUE(storage().values.isEmpty());
    EXPECT_FALSE(runTask(locator().get<CacheService>()->isFileExists()));
    EXPECT_FALSE(QFile::exists(NetworkImageCache::filePath(full)));
    EXPECT_FALSE(QFile::exists(NetworkImageCache::filePath(logo)));
    EXPECT_TRUE(appConstants().token().isEmpty());
    EXPECT_TRUE(appConstants().firstName().isEmpty());
    EXPECT_TRUE(appConstants().email().isEmpty());
    // Gone from the back-end: it can no longer sign in.
    EXPECT_EQ(backend().context().state()->findByEmail(demoEmail()), nullptr);
    EXPECT_THROW(backend().signIn(demoEmail()), std::invalid_argument);
}

// --- Every error answer to its message ---------------------------------------------------

struct ErrorCase
{
    // One error scenario: the route to fault by method and path, the answer it gives, the call to
    // make and the Failure expected.
    std::string name;
    std::string method;
    std::string path;
    Fault fault;
    std::function<QCoro::Task<bool>(MyProfileService &)> call;
    Failure expected;
};

// Prints the kind as a number, the key, the message and both flags, so a failing comparison shows
// each of them.
void PrintTo(const Failure &f, std::ostream *os)
{
    *os << "Failure{kind " << int(f.kind) << ", key \"" << f.errorKey.toStdString() << "\", \""
        << f.message.toStdString() << "\", unauthorized " << f.isUnauthorized << ", unexpected " << f.isUnexpected
        << "}";
}

void PrintTo(const ErrorCase &c, std::ostream *os)
{
    *os << c.name;
}

// Adds the parameter interface to the shared fixture, since that fixture is not a parameterized
// test.
class MyProfileServiceErrorTest : public ProfileTest, public testing::WithParamInterface<ErrorCase>
{};

TEST_P(MyProfileServiceErrorTest, GivesTheFailureOfTheAnswer)
{
    const ErrorCase &c = GetParam();
    // Only the named route answers with the fault; the call then runs, and its Failure is
    // compared.
    backend().setFault(c.method, c.path, c.fault);
    EXPECT_EQ(failureOf(c.call(service())), c.expected);
}

namespace {

// These adapters discard the answer, so every call yields a bool task like the others.
auto getProfile()
{
    return [](MyProfileService &s) -> QCoro::Task<bool> {
        co_await s.getProfileInfo();
        co_return true;
    };
}
auto getSettings()
{
    return [](MyProfileService &s) -> QCoro::Task<bool> {
        co_await s.getSettings();
        co_return true;
    };
}
auto modifyProfile()
{
    return [](MyProfileService &s) { return s.modifyProfileInfo(u"B"_s, u"A"_s, u"0555"_s, 1, 16, 1, u"Premiere"_s); };
}
auto modifySettings()
{
    return [](MyProfileService &s) { return s.modifiySettings(false, 60); };
}
auto sendEmail()
{
    return [](MyProfileService &s) { return s.sendEmail(QString::fromLatin1(sample::demoEmail)); };
}
auto confirmEmail()
{
    return [](MyProfileService &s) { return s.confirmEmail(u"1234"_s, QString::fromLatin1(sample::demoEmail)); };
}
auto changePassword()
{
    return [](MyProfileService &s) {
        return s.changePassword(newPassword, u"1234"_s, QString::fromLatin1(sample::demoEmail), newPassword);
    };
}
auto deleteAccount()
{
    return [](MyProfileService &s) { return s.deleteAccount(u"secret"_s); };
}

Fault key(const char *errorKey)
{
    // A 400 answer carrying the given error key.
    return Fault::errorKey(400, errorKey);
}

// An HTML body, which cannot be read as JSON.
const Fault notJson{.status = 400, .body = "<html>", .contentType = "text/html"};
const Fault dropped{.dropConnection = true};
const Failure sendFailed = Failure::generic(MyProfileService::sendEmailFailed);
const Failure generic = Failure::generic();
const Failure unreadable = Failure::unreadableAnswer();
const Failure noConnection = Failure::noConnection();

Failure refused(const char *errorKey, const QString &message)
{
    return Failure::refused(QString::fromLatin1(errorKey), message);
}

// Path templates with an {email} placeholder, for the routes that carry the address.
const std::string sendPath = "/profile/{email}/sendemail";
const std::string validatePath = "/profile/{email}/validatetoken";
const std::string changePath = "/profile/{email}/changepassword";

}  // namespace

// Unknown keys become the generic failure, or the send-failed one for sending. Known keys become
// refusals with their own messages. Answers missing required fields or not in JSON become
// unreadable-answer failures, and dropped connections become no-connection failures. Invalid_Token
// is known when confirming but falls to generic when changing the password.
INSTANTIATE_TEST_SUITE_P(
    Calls, MyProfileServiceErrorTest,
    testing::Values(
        ErrorCase{"ProfileKeyIgnored", "GET", "/profile", key("Same_Password"), getProfile(), generic},
        ErrorCase{"ProfileWithoutLevels", "GET", "/profile",
                  Fault{.status = 200, .body = R"({"faculties":[],"wilayas":[],"countries":[]})"}, getProfile(),
                  unreadable},
        ErrorCase{"ProfileUnreachable", "GET", "/profile", dropped, getProfile(), noConnection},
        ErrorCase{"ModifyProfileKeyIgnored", "PUT", "/profile", key("Wrong_Password"), modifyProfile(), generic},
        ErrorCase{"SettingsMissingKey", "GET", "/profile/sessionsettings",
                  Fault{.status = 200, .body = R"({"warningTimeAt":30})"}, getSettings(), unreadable},
        ErrorCase{"ModifySettingsRefused", "PUT", "/profile/sessionsettings", key("invalid_request"), modifySettings(),
                  generic},
        ErrorCase{"SendSpam", "POST", sendPath, Fault::errorKey(429, "confirmation_key_spam"), sendEmail(),
                  refused("confirmation_key_spam", u"Vous avez envoyé plusieurs demandes de vérification"_s)},
        ErrorCase{"SendConfirmed", "POST", sendPath, key("email_already_confirmed"), sendEmail(),
                  refused("email_already_confirmed", u"Email déjà confirmé"_s)},
        ErrorCase{"SendOtherKey", "POST", sendPath, key("not_found"), sendEmail(), sendFailed},
        ErrorCase{"SendNotJson", "POST", sendPath, notJson, sendEmail(), unreadable},
        ErrorCase{"ConfirmWrong", "POST", validatePath, key("wrong_confirmation_key"), confirmEmail(),
                  refused("wrong_confirmation_key", u"Code de confirmation erroné"_s)},
        ErrorCase{"ConfirmInvalid", "POST", validatePath, key("Invalid_Token"), confirmEmail(),
                  refused("Invalid_Token", u"Code de confirmation erroné"_s)},
        ErrorCase{"ConfirmExpired", "POST", validatePath, key("ConfirmationKey_Expired"), confirmEmail(),
                  refused("ConfirmationKey_Expired", u"Code de confirmation expiré"_s)},
        ErrorCase{"ConfirmOtherKey", "POST", validatePath, key("Same_Password"), confirmEmail(), generic},
        ErrorCase{"ChangeSame", "POST", changePath, key("Same_Password"), changePassword(),
                  refused("Same_Password", u"Vous avez entré votre ancien mot de passe, essayez-en un nouveau"_s)},
        ErrorCase{"ChangeOtherKey", "POST", changePath, key("Invalid_Token"), changePassword(), generic},
        ErrorCase{"DeleteWrongPassword", "DELETE", "/profile/deleteaccount", key("Wrong_Password"), deleteAccount(),
                  refused("Wrong_Password", u"Mot de passe incorrect"_s)},
        ErrorCase{"DeleteNotJson", "DELETE", "/profile/deleteaccount", notJson, deleteAccount(), unreadable},
        ErrorCase{"DeleteUnreachable", "DELETE", "/profile/deleteaccount", dropped, deleteAccount(), noConnection}),
    [](const testing::TestParamInfo<ErrorCase> &info) { return info.param.name; });

TEST_F(MyProfileServiceTest, SignedInElsewhereShowsTheDialogAndWipesBeforeFailing)
{
    // The account is signed in again on the back-end, so the next call fails as sign-in expired;
    // by then the token has been removed from storage and marked dead.
    backend().signIn(demoEmail());
    storage().values.insert(u"firstName"_s, u"Amina"_s);
    const Failure failure = failureOf(service().modifiySettings(false, 30));
    EXPECT_EQ(failure, Failure::signInExpired());
    EXPECT_FALSE(storage().values.contains(u"token"_s));
    EXPECT_TRUE(appConstants().isTokenDead());
}

TEST_F(MyProfileServiceTest, UploadRefusedByTheBackEndGivesItsMessage)
{
    // A text file named .jpg passes the phone's local checks, so it costs one request before the
    // back-end refuses it with the type message.
    PlatformInfo::setKindForTesting(PlatformKind::phone);
    const QString fake = AppPaths::privateTempDir() + u"/not_a_picture.jpg"_s;
    QFile file(fake);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("plain text, not a picture");
    file.close();
    photoPicker().pickedPath = fake;
    EXPECT_EQ(failureOf(service().uploadProfilePicture()),
              Failure::refused(u"file_type_not_supported"_s, MyProfileService::fileTypeNotSupported));
    ASSERT_EQ(backend().requests().size(), 1u);
}
