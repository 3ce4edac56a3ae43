// Scripted faults: each kind, as a client meets it.
#include "backend/http/fault_script.h"
#include "backend/raw_client.h"
#include "backend/state/sample_data.h"
#include "support/backend_fixture.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <thread>

using backendtest::RawAnswer;
using backendtest::RawClient;
using namespace std::chrono_literals;

namespace {

// Credentials of the demo account; with no fault set, POST /authentication signs in with them and
// answers 200, as the later tests rely on.
QJsonObject demoCredentials()
{
    return {{"email", sample::demoEmail}, {"password", sample::password()}};
}

// Runs call once and returns the steady-clock time it took, truncated to whole milliseconds by
// duration_cast.
template<typename Call>
std::chrono::milliseconds timed(Call &&call)
{
    const auto start = std::chrono::steady_clock::now();
    call();
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
}

}  // namespace

class FaultTest : public BackendTest
{
protected:
    RawAnswer login() { return client.signInCall("/authentication", demoCredentials()); }

    RawClient client{backend().port()};
};

TEST_F(FaultTest, ErrorKeyAnswerReplacesTheRouteBeforeAnyCheck)
{
    // An errorKey fault answers with that status and a body carrying the given key.
    backend().setFault("POST", "/authentication", Fault::errorKey(503, "maintenance"));
    EXPECT_EQ(login().errorKey(), "maintenance");
    // Sent with no headers at all and still answered 503, so the fault answers before the X-Key
    // check; both calls are logged, hence two requests.
    const RawAnswer withoutXKey = client.send("POST", "/authentication", {}, "{}", "application/json");
    EXPECT_EQ(withoutXKey.status, 503);
    EXPECT_EQ(backend().requests().size(), 2u);
}

TEST_F(FaultTest, BodyThatIsNotJson)
{
    // The body and content type of the fault reach the client unchanged, even though the body is
    // not JSON.
    backend().setFault("POST", "/authentication",
                       Fault{.status = 200, .body = "<html>oups</html>", .contentType = "text/html"});
    const RawAnswer answer = login();
    EXPECT_EQ(answer.status, 200);
    EXPECT_EQ(answer.body, "<html>oups</html>");
    EXPECT_EQ(answer.contentType, "text/html");
}

TEST_F(FaultTest, TimesCountsTheCallsItAnswers)
{
    // times = 2: the first two calls take the fault; the third reaches the real route and signs
    // in.
    Fault fault = Fault::errorKey(500, "boom");
    fault.times = 2;
    backend().setFault("POST", "/authentication", fault);
    EXPECT_EQ(login().status, 500);
    EXPECT_EQ(login().status, 500);
    EXPECT_EQ(login().status, 200);
}

TEST_F(FaultTest, PathMayBeRawDecodedOrThePattern)
{
    // One route spelled three ways: percent-encoded, decoded, and as the route pattern with
    // {email}; each, set alone after clearFaults, must catch the same encoded call.
    const std::vector<std::string> forms = {"/resetpassword/demo%40kavro.test/sendemail",
                                            "/resetpassword/demo@kavro.test/sendemail",
                                            "/resetpassword/{email}/sendemail"};
    for (const std::string &form : forms) {
        SCOPED_TRACE(form);
        backend().clearFaults();
        backend().setFault("POST", form, Fault::errorKey(500, "x"));
        EXPECT_EQ(client.signInCall("/resetpassword/demo%40kavro.test/sendemail").errorKey(), "x");
    }
    // The pattern catches every address; another method is not faulted.
    EXPECT_EQ(client.signInCall("/resetpassword/" + std::string(sample::secondEmail) + "/sendemail").errorKey(), "x");
    // The same path with GET is not faulted and answers 404, as no GET route matches it.
    EXPECT_EQ(client.send("GET", "/resetpassword/demo%40kavro.test/sendemail", {}).status, 404);
}

TEST_F(FaultTest, DroppedConnectionGivesNoAnswerAndTheServerGoesOn)
{
    // The first call's connection is closed with no answer, so its status is 0 and its error is a
    // transport error; with times = 1 the second call signs in.
    backend().setFault("POST", "/authentication", Fault{.dropConnection = true, .times = 1});
    const RawAnswer dropped = login();
    EXPECT_EQ(dropped.status, 0);
    EXPECT_NE(dropped.error, httplib::Error::Success);
    EXPECT_EQ(login().status, 200);
}

TEST_F(FaultTest, DelayPastTheClientsTimeOutCostsLittle)
{
    // The client's 300 ms read timeout ends the call long before the 30 s delay; afterwards a
    // fresh client must still sign in once the faults are cleared.
    backend().setFault("POST", "/authentication", Fault{.delay = 30s});
    client.setReadTimeout(300ms);
    RawAnswer answer;
    const auto elapsed = timed([&] { answer = login(); });
    EXPECT_EQ(answer.status, 0);
    // Far from the 30 s the delay would cost, with room for a machine ten times slower.
    EXPECT_LT(elapsed, 10s);
    backend().clearFaults();
    RawClient other(backend().port());
    EXPECT_EQ(other.signInCall("/authentication", demoCredentials()).status, 200);
}

TEST_F(FaultTest, DelayThenTheRealAnswer)
{
    // With no status set, the fault only delays: the real route then answers and returns a token.
    backend().setFault("POST", "/authentication", Fault{.delay = 300ms});
    RawAnswer answer;
    const auto elapsed = timed([&] { answer = login(); });
    EXPECT_EQ(answer.status, 200);
    EXPECT_GE(elapsed, 300ms);
    EXPECT_FALSE(answer.json().value("token").toString().isEmpty());
}

TEST(FaultScript, AClearAfterTheTakeEndsTheDelayEvenBeforeTheWaitBegins)
{
    backend::FaultScript script;
    script.set("POST", "/profile/uploadpicture", Fault{.status = 200, .body = "{}", .delay = 1h});
    // take returns the fault set for this method and any of the given paths; clear is called
    // before wait, and wait must still end at once, with the cleared fault not taken again.
    const auto taken = script.take("POST", {"/profile/uploadpicture"});
    ASSERT_TRUE(taken);
    // The test clears the faults between the call's take and the start of its delay.
    script.clear();
    const auto elapsed = timed([&] { script.wait(*taken, [] { return false; }); });
    EXPECT_LT(elapsed, 10s);
    EXPECT_FALSE(script.take("POST", {"/profile/uploadpicture"}));
}

TEST_F(FaultTest, AHeldCallSeenInTheLogIsAnsweredOnceTheFaultsAreCleared)
{
    // A test holds a call, waits to see it in the log, then releases it: however soon the
    // release follows, the call gets the held answer at once.
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        backend().reset();
        backend().setFault("POST", "/authentication", Fault{.status = 503, .body = "{}", .delay = 1h});
        RawAnswer answer;
        std::thread caller([&, port = backend().port()] {
            RawClient held(port);
            // Waits up to patience, so a call never released shows up as a failed status instead
            // of a hang.
            held.setReadTimeout(std::chrono::duration_cast<std::chrono::milliseconds>(testsupport::patience()));
            answer = held.signInCall("/authentication", demoCredentials());
        });
        const auto giveUpAt = std::chrono::steady_clock::now() + testsupport::patience();
        // Spins until the call appears in the request log, or until patience runs out.
        while (backend().requests().empty() && std::chrono::steady_clock::now() < giveUpAt)
            std::this_thread::yield();
        backend().clearFaults();
        caller.join();
        ASSERT_EQ(answer.status, 503) << "the held call was not answered with its fault";
    }
}

TEST(LocalBackendStop, EndsADelayInProgress)
{
    // A back-end of its own, so that stop() can be timed while a delayed call is under way.
    LocalBackend backend(testsupport::backendOptions());
    backend.start();
    backend.setFault("POST", "/authentication", Fault{.delay = 30s});
    RawAnswer answer;
    std::thread caller([&, port = backend.port()] {
        RawClient client(port);
        // 20 s, shorter than the 30 s delay, so the thread ends even if stop() did not end the
        // delay.
        client.setReadTimeout(20s);
        answer = client.signInCall("/authentication", demoCredentials());
    });
    const auto giveUpAt = std::chrono::steady_clock::now() + testsupport::patience();
    while (backend.requests().empty() && std::chrono::steady_clock::now() < giveUpAt)
        std::this_thread::sleep_for(5ms);
    // Checked only after join, so the caller thread is always joined before the ASSERT can return.
    const bool reached = !backend.requests().empty();
    const auto elapsed = timed([&] { backend.stop(); });
    caller.join();
    ASSERT_TRUE(reached) << "the call never reached the back-end within " << testsupport::patience().count() << " ms";
    // Far from the 30 s the delay would cost, with room for a machine ten times slower.
    EXPECT_LT(elapsed, 10s);
}
