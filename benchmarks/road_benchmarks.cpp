// The request road against the local back-end: 200 sequential signed-in calls through
// ApiClient against the same calls made by a bare QNetworkAccessManager (the road's own cost
// is their ratio, best read from the benchmark where the two take turns), and the sign-in of
// the demo account up to the settled home start.
#include "backend/local_backend.h"
#include "backend/state/sample_data.h"
#include "core/constants/app_constants.h"
#include "core/navigation/navigation_service.h"
#include "core/navigation/route_hooks.h"
#include "core/network/api_client.h"
#include "core/network/sent_once_body.h"
#include "core/network/tls_configuration.h"
#include "core/phone/analytics/analytics_service.h"
#include "core/service_locator/locator.h"
#include "core/services/cache_service.h"
#include "core/services/encryption_service.h"
#include "core/services/local_storage_service.h"
#include "features/authentication/services/authentication_service.h"
#include "features/home/controllers/home_controller.h"
#include "features/home/services/home_service.h"
#include "features/home/views/home_view_state.h"
#include "support/backend_fixture.h"
#include "support/signed_in_services.h"
#include "support/test_support.h"

#include <QGuiApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTest>

#include <QCoro/QCoroNetworkReply>

#include <benchmark/benchmark.h>

#include <chrono>

using testsupport::runTask;

namespace {

constexpr int callsPerRun = 200;
const QString probePath = QStringLiteral("/token/istokenalive");

LocalBackend &backend()
{
    static LocalBackend *server = [] {
        auto *started = new LocalBackend(testsupport::backendOptions());
        started->start();
        return started;
    }();
    return *server;
}

void signInDemo()
{
    appConstants().setBaseURL(backend().baseUrl());
    appConstants().setToken(backend().signIn(QString::fromLatin1(sample::demoEmail)));
}

// The probe's request with the road's TLS settings and signed-in headers.
QNetworkRequest bareRequest(const EncryptionService &encryption)
{
    QFuture<QSslConfiguration> tls = network::tlsConfiguration();
    tls.waitForFinished();
    QNetworkRequest request(QUrl(appConstants().baseURL() + probePath));
    request.setSslConfiguration(tls.result());
    request.setRawHeader("Authorization", "Bearer " + appConstants().token().toUtf8());
    request.setRawHeader("X-Key", encryption.getEncryptedTime().toLatin1());
    return request;
}

// How the bare manager sends: a plain get, or as the road sends (its verb as a custom one, with a
// body that cannot be sent twice), which tells the transport's part of the road's cost from the
// road's own.
enum class Sending { plainGet, asTheRoad };

// One call of the bare manager: the same headers as the road's, a fresh X-Key each time.
QCoro::Task<void> bareGet(QNetworkAccessManager &manager, QNetworkRequest request, const EncryptionService &encryption,
                          Sending sending = Sending::plainGet)
{
    request.setRawHeader("X-Key", encryption.getEncryptedTime().toLatin1());
    QNetworkReply *reply = nullptr;
    if (sending == Sending::plainGet) {
        reply = manager.get(request);
    } else {
        auto *body = new network::SentOnceBody(QByteArray());
        reply = manager.sendCustomRequest(request, "GET", body);
        body->setParent(reply);
    }
    co_await qCoro(reply).waitForFinished();
    benchmark::DoNotOptimize(reply->readAll());
    reply->deleteLater();
}

void BM_Road200SignedInCalls(benchmark::State &state)
{
    signInDemo();
    EncryptionService encryption;
    network::ApiClient client(&encryption);
    runTask(client.call(network::ApiCall::get(probePath)));  // the connection and its TLS session
    for (auto _ : state) {
        for (int i = 0; i < callsPerRun; ++i)
            benchmark::DoNotOptimize(runTask(client.call(network::ApiCall::get(probePath))));
        backend().clearRequests();
    }
    state.counters["ms/call"] = benchmark::Counter(double(callsPerRun) / 1000.0,
                                                   benchmark::Counter::kIsIterationInvariantRate
                                                       | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Road200SignedInCalls)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BareManager200SignedInCalls(benchmark::State &state)
{
    signInDemo();
    EncryptionService encryption;
    QNetworkAccessManager manager;
    const QNetworkRequest request = bareRequest(encryption);
    runTask(bareGet(manager, request, encryption));
    for (auto _ : state) {
        for (int i = 0; i < callsPerRun; ++i)
            runTask(bareGet(manager, request, encryption));
        backend().clearRequests();
    }
    state.counters["ms/call"] = benchmark::Counter(double(callsPerRun) / 1000.0,
                                                   benchmark::Counter::kIsIterationInvariantRate
                                                       | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BareManager200SignedInCalls)->Unit(benchmark::kMillisecond)->UseRealTime();

// The two loops above, one after the other, each measure a single stretch of 200 calls: on a busy
// machine the load changes between them and their ratio drifts far either way. Here the road and
// the bare manager take turns, 20 calls each, so that all meet the same load; the counters give
// each one's milliseconds per call, the ratio of the road to the bare manager, and the bare
// manager sending as the road does (the transport's share of the difference).
void BM_RoadAgainstBareManagerTakingTurns(benchmark::State &state)
{
    signInDemo();
    EncryptionService encryption;
    network::ApiClient client(&encryption);
    QNetworkAccessManager manager;
    const QNetworkRequest request = bareRequest(encryption);
    runTask(client.call(network::ApiCall::get(probePath)));  // the connections and their TLS sessions
    runTask(bareGet(manager, request, encryption));
    constexpr int turns = callsPerRun / 20;
    using Milliseconds = std::chrono::duration<double, std::milli>;
    Milliseconds road{0};
    Milliseconds bare{0};
    Milliseconds bareAsTheRoad{0};
    const auto timed = [](Milliseconds &total, const auto &calls) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < 20; ++i)
            calls();
        total += std::chrono::steady_clock::now() - start;
    };
    for (auto _ : state) {
        for (int turn = 0; turn < turns; ++turn) {
            timed(road, [&] { benchmark::DoNotOptimize(runTask(client.call(network::ApiCall::get(probePath)))); });
            timed(bare, [&] { runTask(bareGet(manager, request, encryption)); });
            timed(bareAsTheRoad, [&] { runTask(bareGet(manager, request, encryption, Sending::asTheRoad)); });
        }
        backend().clearRequests();
    }
    const double calls = double(state.iterations()) * turns * 20;
    state.counters["road ms/call"] = road.count() / calls;
    state.counters["bare ms/call"] = bare.count() / calls;
    state.counters["bare as road ms/call"] = bareAsTheRoad.count() / calls;
    state.counters["road/bare"] = road / bare;
}
BENCHMARK(BM_RoadAgainstBareManagerTakingTurns)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The first call of a fresh client (a new connection and TLS handshake), to the back-end named
// "localhost" and to its address.
void BM_FirstCallOfAFreshClient(benchmark::State &state)
{
    signInDemo();
    if (state.range(0) == 1)
        appConstants().setBaseURL(
            QString(appConstants().baseURL()).replace(QStringLiteral("localhost"), QStringLiteral("127.0.0.1")));
    EncryptionService encryption;
    for (auto _ : state) {
        network::ApiClient client(&encryption);
        benchmark::DoNotOptimize(runTask(client.call(network::ApiCall::get(probePath))));
    }
    backend().clearRequests();
    state.SetLabel(state.range(0) == 1 ? "127.0.0.1" : "localhost");
}
BENCHMARK(BM_FirstCallOfAFreshClient)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

// What a click on "Connexion" sets going, up to the home start's end: the sign-in call and its
// storing, then the home start's calls (the screens' drawing is not counted).
void BM_SignInToSettledHomeStart(benchmark::State &state)
{
    appConstants().setBaseURL(backend().baseUrl());
    for (auto _ : state) {
        state.PauseTiming();
        std::optional<testsupport::SignedInServices> services;
        services.emplace();
        locator().registerLazySingleton<AnalyticsService>([] { return new AnalyticsService(nullptr); });
        locator().registerLazySingleton<HomeService>([] { return new HomeService; });
        AuthenticationService authentication(locator().get<LocalStorageService>(), locator().get<CacheService>(),
                                             locator().get<AnalyticsService>(), locator().get<EncryptionService>(),
                                             locator().get<NavigationService>());
        appConstants().setAppVersion(QStringLiteral("1.9.0"));
        state.ResumeTiming();

        runTask(authentication.login(QString::fromLatin1(sample::demoEmail), sample::password()));
        // As the sign-in screen does: the home route replaces every route, and the home screen's
        // state is made on it (a screen's state loads only while its route is open).
        locator().get<NavigationService>()->pushNamedAndRemoveAll(routeHooks().home);
        HomeController controller;
        HomeViewState home;
        home.setController(&controller);
        home.load();
        if (!QTest::qWaitFor([&controller] { return !controller.isLoading(); }, testsupport::benchmarkStepLimitMs())) {
            // A skipped run ends here: the timing may no longer be paused or resumed.
            state.SkipWithError("the home start did not end");
            break;
        }

        state.PauseTiming();
        services.reset();
        backend().clearRequests();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SignInToSettledHomeStart)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

}  // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
