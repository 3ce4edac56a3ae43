// MyProfileController: every wrapper turns the shared state busy for the length of its call and
// hands the very Failure on; the picture upload raises its own flag instead.
#include "profile_test_doubles.h"

#include "features/my_profile/controllers/my_profile_controller.h"
#include "support/test_support.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;
using testsupport::runTask;

namespace {

// Checks the controller's wrappers around the profile service. Each case adapts one call to a bool
// task. The parameterized test runs each call twice on a fresh controller: once succeeding, and
// once with a refusal set on the service. In both runs it records the busy flag at each change
// signal and expects exactly busy then idle. The refused run must pass on the very Failure that
// was set. The picture upload is checked on its own: it raises a separate uploading flag and
// leaves busy false.
struct WrapperCase
{
    std::string name;
    std::function<QCoro::Task<bool>(MyProfileController &)> call;
};

// Lets gtest print a case by its name in test names and failure messages, instead of its raw
// bytes.
void PrintTo(const WrapperCase &c, std::ostream *os)
{
    *os << c.name;
}

// Adapts a call whose task yields another type: it awaits the call and returns true, so every
// wrapper fits the same case type.
template<typename Call>
std::function<QCoro::Task<bool>(MyProfileController &)> asBool(Call call)
{
    return [call](MyProfileController &controller) -> QCoro::Task<bool> {
        co_await call(controller);
        co_return true;
    };
}

class MyProfileControllerWrapperTest : public testing::TestWithParam<WrapperCase>
{
protected:
    FakeMyProfileService service;
    // Built on the fixture's service; gtest makes a new fixture for each parameter, so counts
    // start from zero.
    MyProfileController controller{&service};
};

}  // namespace

TEST_P(MyProfileControllerWrapperTest, BusyDuringTheCallIdleAfterItAndTheFailureUnchanged)
{
    const WrapperCase &c = GetParam();
    QList<bool> busyStates;
    // The busy flag is sampled at every change notification, giving the sequence of busy states
    // the call went through.
    QObject::connect(&controller, &BaseController::changed, [&] { busyStates.append(controller.isBusy()); });

    QCoro::Task<bool> call = c.call(controller);
    // The task has not been run to completion yet, but the controller already reports busy.
    EXPECT_TRUE(controller.isBusy());
    EXPECT_TRUE(runTask(std::move(call)));
    EXPECT_FALSE(controller.isBusy());
    EXPECT_EQ(busyStates, (QList<bool>{true, false}));
    EXPECT_FALSE(controller.isUploadingPicture());

    // Second run: the service refuses, and the caller must receive that same Failure with busy
    // already cleared.
    const Failure refused = Failure::refused(u"Wrong_Password"_s, u"Mot de passe incorrect"_s);
    service.failure = refused;
    busyStates.clear();
    try {
        runTask(c.call(controller));
        // Reached only if no Failure was thrown; ADD_FAILURE records the failure without leaving
        // the test.
        ADD_FAILURE() << "the call succeeded";
    } catch (const Failure &failure) {
        EXPECT_EQ(failure, refused);
        EXPECT_FALSE(controller.isBusy());
    }
    EXPECT_EQ(busyStates, (QList<bool>{true, false}));
    // Both runs reached the service, one call each.
    EXPECT_EQ(service.calls, 2);
}

INSTANTIATE_TEST_SUITE_P(
    Wrappers, MyProfileControllerWrapperTest,
    testing::Values(
        WrapperCase{"getProfileInfo", asBool([](MyProfileController &c) { return c.getProfileInfo(); })},
        WrapperCase{"getProfileSettings", asBool([](MyProfileController &c) { return c.getProfileSettings(); })},
        WrapperCase{"modifyProfileInfo",
                    [](MyProfileController &c) {
                        return c.modifyProfileInfo(u"B"_s, u"A"_s, u"1"_s, 1, std::nullopt, std::nullopt, u"Autre"_s);
                    }},
        WrapperCase{"modifiySettings", [](MyProfileController &c) { return c.modifiySettings(true, 30); }},
        WrapperCase{"sendEmail", [](MyProfileController &c) { return c.sendEmail(u"a@kavro.test"_s); }},
        WrapperCase{"confirmEmail", [](MyProfileController &c) { return c.confirmEmail(u"1234"_s, u"a@kavro.test"_s); }},
        WrapperCase{"changePassword",
                    [](MyProfileController &c) {
                        return c.changePassword(u"p"_s, u"1234"_s, u"a@kavro.test"_s, u"p"_s);
                    }},
        WrapperCase{"deleteAccount", [](MyProfileController &c) { return c.deleteAccount(u"secret"_s); }}),
    [](const testing::TestParamInfo<WrapperCase> &info) { return info.param.name; });

TEST(MyProfileController, UploadRaisesItsOwnFlagAndLeavesTheStateAlone)
{
    FakeMyProfileService service;
    MyProfileController controller(&service);
    QSignalSpy notified(&controller, &BaseController::changed);

    QCoro::Task<bool> upload = controller.uploadProfilePicture();
    // The upload raises only its own flag; busy stays false while it runs.
    EXPECT_TRUE(controller.isUploadingPicture());
    EXPECT_FALSE(controller.isBusy());
    EXPECT_TRUE(runTask(std::move(upload)));
    EXPECT_FALSE(controller.isUploadingPicture());
    // Two notifications: one as the uploading flag rises and one as it falls.
    EXPECT_EQ(notified.count(), 2);

    service.failure = Failure::generic(u"Type de fichier non supporté"_s);
    notified.clear();
    // A failed upload still lowers its flag and still sends both notifications.
    EXPECT_THROW(runTask(controller.uploadProfilePicture()), Failure);
    EXPECT_FALSE(controller.isUploadingPicture());
    EXPECT_FALSE(controller.isBusy());
    EXPECT_EQ(notified.count(), 2);
}
