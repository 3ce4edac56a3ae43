// The profile screens' states against the local back-end: what each shows and sends, and what
// a late answer still does once its screen is gone.
#include "profile_fixture.h"

#include "core/constants/app_constants.h"
#include "core/models/failure.h"
#include "core/models/record_list_model.h"
#include "core/navigation/navigation_service.h"
#include "core/network/network_image_cache.h"
#include "core/service_locator/locator.h"
#include "core/services/unauthorized_user_service.h"
#include "core/ui/widgets/form_fields/form_field.h"
#include "core/ui/widgets/toast_service.h"
#include "features/my_profile/controllers/my_profile_controller.h"
#include "features/my_profile/models/my_profile_change_password_view_arguments.h"
#include "features/my_profile/services/my_profile_service.h"
#include "features/my_profile/views/my_profile_about_view_state.h"
#include "features/my_profile/views/my_profile_change_password_view_state.h"
#include "features/my_profile/views/my_profile_delete_account_view_state.h"
#include "features/my_profile/views/my_profile_modify_info_view_state.h"
#include "features/my_profile/views/my_profile_settings_view_state.h"
#include "features/my_profile/views/profile_choice_sheet.h"
#include "support/recording_url_launcher.h"
#include "support/test_support.h"

#include <QFile>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;
using testsupport::runTask;

namespace {
// Drives the profile screens' state objects against the local back-end through the shared fixture,
// with the navigation starting on the home route. Each test works a screen as its page would,
// waits for the controller to go idle or for a visible change, then checks what the back-end
// received, what the screen shows and where the navigation stands. The deletion tests also cover a
// screen destroyed while its request is pending. The about tests use a recording launcher in place
// of the system's link handler.
const int patience = int(testsupport::patience().count());
}

class MyProfileScreensTest : public ProfileTest
{
protected:
    // Home is pushed beneath each test's screens, so a pop or a back press has a route to return
    // to.
    void SetUp() override
    {
        ProfileTest::SetUp();
        navigation().pushNamed(u"home"_s);
    }

    // Waits until the shared controller is idle or the patience runs out; callers assert the
    // result, since false means the call never finished.
    bool waitIdle()
    {
        return QTest::qWaitFor([this] { return !controller().isBusy(); }, patience);
    }
};

TEST_F(MyProfileScreensTest, DeletionLeftBeforeTheAnswerStillWipesTheDevice)
{
    // The cached file of the picture's logo form, written here so the deletion has a file to
    // remove.
    const QString picture = appConstants().baseURL() + u"/profile/profilepicture?logo=true"_s;
    QFile file(NetworkImageCache::filePath(picture));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("avatar");
    file.close();
    // Every sign-in key is given a value so the wipe can be checked key by key.
    for (const QString &key : UnauthorizedUserService::signInKeys)
        storage().values.insert(key, u"x"_s);
    // Holds the first delete answer back 300 ms, long enough to leave the screen and destroy its
    // state while the request is in flight.
    backend().setFault("DELETE", "/profile/deleteaccount", Fault{.delay = std::chrono::milliseconds(300), .times = 1});

    navigation().pushNamed(u"myProfileDeleteAccount"_s);
    auto screen = std::make_unique<MyProfileDeleteAccountViewState>();
    screen->password()->setText(sample::password());
    screen->deleteAccount();
    // The request is out and the controller is waiting for the delayed answer.
    ASSERT_TRUE(controller().isBusy());
    navigation().pop();
    // The screen state is gone before the answer arrives.
    screen.reset();

    // The late answer is still handled: the keys, the cached picture and the token are cleared.
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(storage().removedKeys, UnauthorizedUserService::signInKeys);
    EXPECT_FALSE(QFile::exists(NetworkImageCache::filePath(picture)));
    EXPECT_TRUE(appConstants().token().isEmpty());
    // The screen was left: the navigation stays where the user went.
    EXPECT_EQ(navigation().currentRouteName(), u"home"_s);
}

TEST_F(MyProfileScreensTest, DeletionEndsOnTheIntroScreenAlone)
{
    navigation().pushNamed(u"myProfileDeleteAccount"_s);
    MyProfileDeleteAccountViewState screen;
    screen.deleteAccount();
    // An empty password is stopped by the rule, and no request is made.
    EXPECT_EQ(screen.password()->errorText(), u"* Champ obligatoire"_s);
    EXPECT_TRUE(backend().requests().empty());

    // Blanks pass the required rule; they are sent unchanged, and the back-end refuses them as a
    // wrong password.
    screen.password()->setText(u"   "_s);
    screen.deleteAccount();
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(screen.deleteFailure()->errorText(), u"Mot de passe incorrect"_s);
    EXPECT_EQ(backend().requests().back().body, R"({"password":"   "})");

    screen.password()->setText(sample::password());
    // The right password ends on the intro screen as the only route, so home was removed as well.
    screen.deleteAccount();
    ASSERT_TRUE(waitIdle());
    EXPECT_FALSE(screen.deleteFailure()->hasError());
    EXPECT_EQ(navigation().currentRouteName(), u"introScreen"_s);
    EXPECT_EQ(navigation().depth(), 1);
}

TEST_F(MyProfileScreensTest, PasswordChangeFromAnEmailLinkChecksTheCodeAtOnceAndEndsHome)
{
    // Sending the mail first makes the back-end issue a code for the account, which the link's
    // arguments then carry.
    runTask(service().sendEmail(demoEmail()));
    const QString code = *backend().lastCodeFor(demoEmail());
    navigation().pushNamedAndRemoveAll(u"myProfileChangePassword"_s,
                                       MyProfileChangePasswordViewArguments{false, code}.toVariantMap());
    MyProfileChangePasswordViewState screen;
    screen.setArguments(MyProfileChangePasswordViewArguments{false, code}.toVariantMap());
    screen.componentComplete();
    // With a code in its arguments, the screen opens on page 1 and moves to page 2 by itself once
    // the code is checked, with no press.
    EXPECT_EQ(screen.currentPage(), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen.currentPage() == 2; }, patience));

    // Seven characters fail the eight-character minimum, and the empty confirmation is reported in
    // the same press.
    screen.password()->setText(u"1234567"_s);
    screen.opPressedAction();
    EXPECT_EQ(screen.password()->errorText(), u"* Mot de passe doit être d'au moins 8 caractères"_s);
    EXPECT_EQ(screen.confirmPassword()->errorText(), u"* Champ obligatoire"_s);

    // The trailing blank is kept: the stored password must match it exactly.
    screen.password()->setText(u"Nouveau-2025 "_s);
    screen.confirmPassword()->setText(u"Nouveau-2025 "_s);
    screen.opPressedAction();
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen.currentPage() == 3; }, patience));
    EXPECT_TRUE(backend().context().state()->findByEmail(demoEmail())->password.matches(u"Nouveau-2025 "_s));

    // The route was pushed with everything below it removed, so after the action goes home a back
    // press leaves a single route.
    screen.opPressedAction();
    EXPECT_EQ(navigation().currentRouteName(), u"home"_s);
    screen.handleBackButtonPress();
    EXPECT_EQ(navigation().depth(), 1);
}

TEST_F(MyProfileScreensTest, PasswordChangeCodeRulesAndFailures)
{
    navigation().pushNamed(u"myProfileChangePassword"_s, MyProfileChangePasswordViewArguments{}.toVariantMap());
    MyProfileChangePasswordViewState screen;
    screen.setArguments(MyProfileChangePasswordViewArguments{}.toVariantMap());
    screen.componentComplete();
    // Without a code, the screen opens on page 0 and sends nothing until the first press, which
    // leads to page 1.
    EXPECT_EQ(screen.currentPage(), 0);
    EXPECT_TRUE(backend().requests().empty());
    screen.opPressedAction();
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen.currentPage() == 1; }, patience));

    struct Case
    {
        QString code;
        QString error;
    };
    // Length is checked before digits: "12a" fails on length, while the four-character codes with
    // a sign or a dot fail as non-numeric. None of these reach the back-end.
    for (const Case &c :
         {Case{u""_s, u"* Champ obligatoire"_s}, Case{u"12a"_s, u"* Code de vérification doit avoir 4 caractères"_s},
          Case{u"+123"_s, u"* Valeur numérique seulement"_s}, Case{u"1.23"_s, u"* Valeur numérique seulement"_s}}) {
        SCOPED_TRACE(c.code.toStdString());
        screen.code()->setText(c.code);
        screen.opPressedAction();
        EXPECT_EQ(screen.code()->errorText(), c.error);
    }
    // Counted so the wrong code can be shown to reach the back-end exactly once.
    const int sent = int(backend().requests().size());
    const QString right = *backend().lastCodeFor(demoEmail());
    // Always differs from the issued code: 1111 if that code is 0000, else 0000.
    screen.code()->setText(right == u"0000"_s ? u"1111"_s : u"0000"_s);
    screen.opPressedAction();
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(int(backend().requests().size()), sent + 1);
    EXPECT_EQ(screen.codeFailure()->errorText(), u"Code de confirmation erroné"_s);
    // A refused code keeps the screen on page 1 and shows the back-end's message.
    EXPECT_EQ(screen.currentPage(), 1);

    screen.handleBackButtonPress();
    screen.handleBackButtonPress();
    // Two back presses from page 1 end on the home route beneath.
    EXPECT_EQ(navigation().currentRouteName(), u"home"_s);
}

TEST_F(MyProfileScreensTest, SettingsLoadSteppedAndSaved)
{
    MyProfileSettingsViewState screen;
    screen.componentComplete();
    // Waits for a non-zero warning time as well, so the checks do not run on defaults before the
    // answer lands.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !screen.isLoading() && screen.warningTime() != 0; }, patience));
    EXPECT_EQ(screen.warningTime(), 90);
    EXPECT_TRUE(screen.showQuestionType());
    EXPECT_FALSE(screen.isModified());

    screen.setShowQuestionType(false);
    // One increase step takes the warning time from 90 to 100, as the settings read back after the
    // save show.
    screen.increase();
    screen.save();
    ASSERT_TRUE(waitIdle());
    EXPECT_FALSE(screen.isModified());
    EXPECT_EQ(runTask(service().getSettings()), (ProfileSettingsModel{100, true}));

    // With the save refused, the decrease stays unsaved and the form remains modified.
    backend().setFault("PUT", "/profile/sessionsettings", Fault::errorKey(500, "internal_error"));
    screen.decrease();
    screen.save();
    ASSERT_TRUE(waitIdle());
    EXPECT_TRUE(screen.isModified());
}

TEST_F(MyProfileScreensTest, EditingLoadsSavesAndClosesWithTrue)
{
    navigation().pushNamed(u"myProfileModifyInfos"_s);
    MyProfileModifyInfoViewState screen;
    // Stored names with blanks around them; the first name shows trimmed as soon as the screen
    // completes, before the profile answer arrives.
    appConstants().setFirstName(u" amina"_s);
    appConstants().setLastName(u"Benali "_s);
    screen.componentComplete();
    EXPECT_EQ(screen.firstName()->text(), u"amina"_s);
    // Waits for the profile to fill the country field, not only for loading to end.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !screen.isLoading() && !screen.country()->text().isEmpty(); }, patience));
    EXPECT_FALSE(screen.hasLoadingError());
    EXPECT_EQ(screen.country()->text(), u"Algérie"_s);
    EXPECT_EQ(screen.wilaya()->text(), u"Alger"_s);
    EXPECT_EQ(screen.level()->text(), u"Cinquième"_s);
    EXPECT_EQ(screen.phoneNumber()->text(), u"0555123456"_s);
    EXPECT_FALSE(screen.isModified());

    // Tunisia: the wilaya and faculty go, and the save sends null for both.
    screen.countrySheet()->setSearchText(u"tun"_s);
    // The search leaves one row, so row 0 is the searched country.
    ASSERT_EQ(screen.countrySheet()->rows().count(), 1);
    screen.countrySheet()->choose(0);
    EXPECT_TRUE(screen.isModified());
    EXPECT_FALSE(screen.showsAlgeriaFields());
    EXPECT_EQ(screen.wilaya()->text(), QString());
    screen.save();
    ASSERT_TRUE(waitIdle());
    EXPECT_TRUE(screen.isSaved());
    EXPECT_FALSE(screen.isModified());
    // Both ids are written as explicit JSON nulls in the request body.
    EXPECT_NE(backend().requests().back().body.find(R"("wilayaId":null,"facultyId":null)"), std::string::npos);
    // The saved name is the trimmed one, so the stored first name has lost its leading blank.
    EXPECT_EQ(appConstants().firstName(), u"amina"_s);

    // A refused save after a successful one still closes with true.
    backend().setFault("PUT", "/profile", Fault::errorKey(500, "internal_error"));
    screen.phoneNumber()->setText(u"0555000000"_s);
    screen.save();
    ASSERT_TRUE(waitIdle());
    // The refusal's message shows in the save-error field, and the form stays modified.
    EXPECT_EQ(screen.saveError()->errorText(), Failures::generic);
    EXPECT_TRUE(screen.isModified());
    screen.handleBackButtonPress();
    screen.handleBackButtonPress();
    // Leaving through two back presses returns to home even though the last save was refused.
    EXPECT_EQ(navigation().currentRouteName(), u"home"_s);
}

TEST_F(MyProfileScreensTest, LoadFailureShowsItsMessageAndEndsTheSpinner)
{
    // The profile request's connection is dropped, which the screen reports with the no-connection
    // message.
    backend().setFault("GET", "/profile", Fault{.dropConnection = true});
    MyProfileModifyInfoViewState screen;
    screen.componentComplete();
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen.hasLoadingError(); }, patience));
    EXPECT_FALSE(screen.isLoading());
    EXPECT_EQ(screen.loadingErrorMessage(), Failures::noConnection);
    backend().clearFaults();
    // Retrying once the faults are cleared loads the profile and clears the error.
    screen.getProfileInfo();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !screen.isLoading() && !screen.hasLoadingError(); }, patience));
    EXPECT_EQ(screen.country()->text(), u"Algérie"_s);
}

TEST_F(MyProfileScreensTest, AboutLinksOpenTheirPagesOnlyWhenTheSystemCan)
{
    RecordingUrlLauncher launcher;
    MyProfileAboutViewState about(&launcher);
    // true opens the privacy policy and false the terms of service, as the launched addresses
    // show.
    about.launchURL(true);
    about.launchURL(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return launcher.launched.size() == 2; }, patience));
    EXPECT_EQ(launcher.launched[0], QUrl(MyProfileAboutViewState::privacyPolicyAddress()));
    EXPECT_EQ(launcher.launched[1], QUrl(MyProfileAboutViewState::termsOfServiceAddress()));
    EXPECT_NE(launcher.launched[0], launcher.launched[1]);
    // No toast while the system can open both links.
    EXPECT_EQ(ToastService::instance()->message(), QString());

    // With no scheme launchable, the launcher is still asked but opens nothing, and the generic
    // error toast appears.
    launcher.launchableSchemes.clear();
    about.launchURL(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return launcher.asked.size() == 3; }, patience));
    EXPECT_EQ(launcher.launched.size(), 2);
    EXPECT_TRUE(QTest::qWaitFor([] { return ToastService::instance()->message() == Failures::generic; }, patience));
}

TEST_F(MyProfileScreensTest, AnAboutLinkTheSystemFailsToOpenShowsTheErrorToast)
{
    // A handler is registered for web addresses, but no browser answers.
    RecordingUrlLauncher launcher;
    launcher.launchFails = true;
    MyProfileAboutViewState about(&launcher);
    // Read first so the wait sees a toast raised by this press, even if its text equals one left
    // earlier.
    const int toastsBefore = ToastService::instance()->serial();
    about.launchURL(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return launcher.launched.size() == 1; }, patience));
    EXPECT_TRUE(QTest::qWaitFor([&] { return ToastService::instance()->serial() > toastsBefore; }, patience));
    EXPECT_EQ(ToastService::instance()->message(), Failures::generic);
}
