// The request road against the local back-end: 200 sequential signed-in calls through
// ApiClient against the same calls made by a bare QNetworkAccessManager (the road's own cost
// is their ratio), and the sign-in of the demo account up to the settled home start.
#include "backend/local_backend.h"
#include "backend/state/sample_data.h"
#include "core/constants/app_constants.h"
#include "core/navigation/navigation_service.h"
#include "core/network/api_client.h"
#include "core/network/tls_configuration.h"
#include "core/phone/analytics/analytics_service.h"
#include "core/service_locator/locator.h"
#include "core/services/cache_service.h"
#include "core/services/encryption_service.h"
#include "core/services/local_storage_service.h"
#include "features/authentication/services/authentication_service.h"
#include "features/home/controllers/home_controller.h"
#include "features/home/services/home_service.h"
#include "support/backend_fixture.h"
#include "support/signed_in_services.h"
#include "support/test_support.h"

#include <QGuiApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTest>

#include <QCoro/QCoroNetworkReply>

#include <benchmark/benchmark.h>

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

QCoro::Task<void> bareGet(QNetworkAccessManager &manager, QNetworkRequest request)
{
    QNetworkReply *reply = manager.get(request);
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
    QFuture<QSslConfiguration> tls = network::tlsConfiguration();
    tls.waitForFinished();
    QNetworkRequest request(QUrl(appConstants().baseURL() + probePath));
    request.setSslConfiguration(tls.result());
    request.setRawHeader("Authorization", "Bearer " + appConstants().token().toUtf8());
    request.setRawHeader("X-Key", encryption.getEncryptedTime().toLatin1());
    runTask(bareGet(manager, request));
    for (auto _ : state) {
        for (int i = 0; i < callsPerRun; ++i) {
            // The same headers as the road's, a fresh X-Key each time.
            request.setRawHeader("X-Key", encryption.getEncryptedTime().toLatin1());
            runTask(bareGet(manager, request));
        }
        backend().clearRequests();
    }
    state.counters["ms/call"] = benchmark::Counter(double(callsPerRun) / 1000.0,
                                                   benchmark::Counter::kIsIterationInvariantRate
                                                       | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BareManager200SignedInCalls)->Unit(benchmark::kMillisecond)->UseRealTime();

// The first call of a fresh client (a new connection and TLS handshake), to the back-end named
// "localhost" and to its address.
void BM_FirstCallOfAFreshClient(benchmark::State &state)
{
    signInDemo();
    if (state.range(0) == 1)
        appConstants().setBaseURL(QString(appConstants().baseURL()).replace(QStringLiteral("localhost"), QStringLiteral("127.0.0.1")));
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
        HomeController controller;
        controller.load();
        if (!QTest::qWaitFor([&controller] { return !controller.isLoading(); }, 15000))
            state.SkipWithError("the home start did not end");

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
