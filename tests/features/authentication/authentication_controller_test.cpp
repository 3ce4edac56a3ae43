// The shared view state of the sign-in screens around the calls of AuthenticationController.
#include "authentication_fixture.h"

#include "core/models/failure.h"
#include "features/authentication/controllers/authentication_controller.h"
#include "support/test_support.h"

#include <QSignalSpy>

#include <chrono>

using testsupport::runTask;

namespace {

// Appends the controller's state on every changed signal, so the list shows each transition in
// order. states is captured by reference, so it must outlive any signal the controller still
// emits.
void recordStates(AuthenticationController &controller, QList<ViewState> &states)
{
    QObject::connect(&controller, &BaseController::changed, [&] { states.append(controller.state()); });
}

template<typename T>
bool failed(QCoro::Task<T> task)
{
    try {
        runTask(std::move(task));
    } catch (const Failure &) {
        return true;
    }
    return false;
}

}  // namespace

class AuthenticationControllerTest : public AuthenticationTest
{};

TEST_F(AuthenticationControllerTest, EachCallIsBusyWhileItRunsAndIdleAfterwardsEvenWhenItFails)
{
    QList<ViewState> states;
    recordStates(controller(), states);

    EXPECT_TRUE(runTask(controller().login(demoEmail, demoPassword())));
    EXPECT_TRUE(failed(controller().login(demoEmail, QStringLiteral("wrong"))));
    EXPECT_TRUE(failed(controller().confirmEmail(QStringLiteral("0000"), demoEmail, false)));

    // One success and two failures give three busy and idle pairs, because a failing call still
    // turns the state back to idle.
    EXPECT_EQ(states, (QList<ViewState>{ViewState::busy, ViewState::idle, ViewState::busy, ViewState::idle,
                                        ViewState::busy, ViewState::idle}));
}

TEST_F(AuthenticationControllerTest, OverlappingCallsTurnTheStateIdleWhenTheFirstOfThemEnds)
{
    // The sign-in's answer is held until the faults are cleared.
    backend().setFault("POST", "/authentication", {0, "", "", std::chrono::hours(1)});
    QList<ViewState> states;
    recordStates(controller(), states);

    // The coroutine keeps its arguments in its own frame: a capturing lambda called on the spot
    // would leave it reading the captures of a lambda gone at the end of the statement.
    const auto signIn = [](AuthenticationController &controller, QString password, bool &done) -> QCoro::Task<void> {
        co_await controller.login(demoEmail, password);
        done = true;
    };
    bool slowDone = false;
    // The sign-in starts and stalls on the held answer, so the state is busy.
    QCoro::Task<void> slow = signIn(controller(), demoPassword(), slowDone);
    // A second call overlaps the first; when it fails, the state goes idle although the sign-in is
    // still waiting.
    EXPECT_TRUE(failed(controller().confirmEmail(QStringLiteral("0000"), demoEmail, false)));

    EXPECT_FALSE(slowDone);
    EXPECT_EQ(controller().state(), ViewState::idle);
    backend().clearFaults();
    runTask(std::move(slow));
    // busy, busy for the two starts, idle when the code confirmation fails, and idle again when
    // the sign-in finally ends.
    EXPECT_EQ(states, (QList<ViewState>{ViewState::busy, ViewState::busy, ViewState::idle, ViewState::idle}));
}

TEST_F(AuthenticationControllerTest, CodeRequestWithoutViewStateNeverNotifies)
{
    QSignalSpy changed(&controller(), &BaseController::changed);
    // With false as the third argument, neither a successful nor a failed code request emits
    // changed.
    EXPECT_TRUE(runTask(controller().sendEmail(demoEmail, false, false)));
    EXPECT_TRUE(failed(controller().sendEmail(QStringLiteral("nobody@kavro.test"), false, false)));
    EXPECT_EQ(changed.count(), 0);
}

TEST_F(AuthenticationControllerTest, CodeRequestAsksForTheCodeOfItsKind)
{
    // The second argument picks the kind of code, as the request paths show: false asks for a
    // password reset and true for an account confirmation.
    runTask(controller().sendEmail(demoEmail, false));
    // An unconfirmed account is added so that the confirmation request has an account to address.
    addUnconfirmedAccount(QStringLiteral("new@kavro.test"), QStringLiteral("Secret-2024"));
    runTask(controller().sendEmail(QStringLiteral("new@kavro.test"), true));

    const auto requests = backend().requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].path(), "/v1/resetpassword/demo@kavro.test/sendemail");
    EXPECT_EQ(requests[1].path(), "/v1/confirmationemail/new@kavro.test/sendemail");
    EXPECT_EQ(controller().state(), ViewState::idle);
}

TEST_F(AuthenticationControllerTest, RemovingTheRegistrationLeavesTheStateAsItIs)
{
    // The sign-in's answer is held until the faults are cleared.
    backend().setFault("POST", "/authentication", {0, "", "", std::chrono::hours(1)});
    auto login = controller().login(demoEmail, demoPassword());
    QSignalSpy changed(&controller(), &BaseController::changed);

    // Removing the stored registration data while a sign-in is pending leaves the state busy and
    // emits nothing.
    runTask(controller().removeRegistrationInfosFromStorage(demoEmail));
    EXPECT_EQ(controller().state(), ViewState::busy);
    EXPECT_EQ(changed.count(), 0);
    backend().clearFaults();
    // Clearing the held answer lets the sign-in finish before the test ends.
    runTask(std::move(login));
}
