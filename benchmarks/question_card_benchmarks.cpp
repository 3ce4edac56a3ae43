// The question card's pictures on realistic sizes: a list of 200 cards whose thumbnails are
// fetched and decoded the first time, then shown again from the memory cache (and from the
// disk cache after the memory was cleared), and the re-encoding of a 4,000 x 3,000 photo
// before an upload. Decoding and re-encoding run on worker threads; the figures give the
// wall time and, as CPU time, what the calling (UI) thread spends.
#include "backend/data/question_bank.h"
#include "backend/local_backend.h"
#include "backend/state/question_tools_state.h"
#include "backend/state/sample_data.h"
#include "core/network/network_image_cache.h"
#include "core/service_locator/locator.h"
#include "core/ui/widgets/question_expansion_tile/controllers/question_tools.h"
#include "core/utils/app_paths.h"
#include "core/utils/decode_and_save_image.h"
#include "core/utils/worker.h"
#include "support/backend_fixture.h"
#include "support/signed_in_services.h"
#include "support/test_support.h"

#include <QFile>
#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

using testsupport::runTask;

namespace {

// Shared by every benchmark in this process: setUp creates it on first use and main releases it
// only after all runs have finished.
std::unique_ptr<LocalBackend> localBackend;
std::unique_ptr<testsupport::SignedInServices> services;
// The 200 thumbnail addresses that every pass of showAll requests, built once by setUp.
QStringList addresses;

void setUp()
{
    // Every benchmark calls setUp, but only the first call starts the back-end, signs in and
    // builds the addresses; later calls return at once.
    if (localBackend)
        return;
    localBackend = std::make_unique<LocalBackend>(testsupport::backendOptions());
    localBackend->start();
    testsupport::resetAppConstants(localBackend->baseUrl());
    services = std::make_unique<testsupport::SignedInServices>();
    services->signIn(*localBackend, QString::fromLatin1(sample::demoEmail));
    // 200 cards: the thumbnails of the sample questions, each card's address its own.
    for (const BankQuestion &q : QuestionBank::instance().questions) {
        for (const QString &name : questiontools::imageNames(q.id)) {
            // Caps the list at 200 even when the sample questions hold more pictures.
            if (addresses.size() < 200)
                addresses.append(QuestionTools::questionImageAddress(q.id, name, true));
        }
    }
    // Tops the list up to 200 when the bank has fewer pictures: each copy of an earlier address
    // gets its own query, so it gets its own cache entry. For example, with 150 pictures, i runs
    // from 0 to 49 and entry 150 is entry 0 plus "?carte=0".
    for (int i = 0; addresses.size() < 200; ++i)
        addresses.append(addresses.at(i) + QStringLiteral("?carte=%1").arg(i));
}

// Starts all loads before awaiting any, so the 200 requests run together, as on a scrolling card
// list.
QCoro::Task<int> showAll(NetworkImageCache *cache)
{
    std::vector<QCoro::Task<QImage>> loads;
    loads.reserve(addresses.size());
    for (const QString &address : std::as_const(addresses)) {
        const QUrl source = cache->source(address, cache->revision());
        // The cache is asked with the source URL minus scheme and host, and mid(1) drops the
        // leading slash.
        loads.push_back(cache->image(source.toString(QUrl::RemoveScheme | QUrl::RemoveAuthority).mid(1)));
    }
    int shown = 0;
    for (QCoro::Task<QImage> &load : loads)
        shown += !(co_await load).isNull();
    co_return shown;
}

void BM_Thumbnails200FirstLoad(benchmark::State &state)
{
    setUp();
    NetworkImageCache *cache = locator().get<NetworkImageCache>();
    for (auto _ : state) {
        // Emptying the disk cache is kept out of the timed part of each pass.
        state.PauseTiming();
        runTask(cache->clearDiskCache());
        state.ResumeTiming();
        benchmark::DoNotOptimize(runTask(showAll(cache)));
    }
}
BENCHMARK(BM_Thumbnails200FirstLoad)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Thumbnails200FromDisk(benchmark::State &state)
{
    setUp();
    NetworkImageCache *cache = locator().get<NetworkImageCache>();
    // One untimed pass fills both caches, so the timed passes find the files on disk.
    runTask(showAll(cache));
    for (auto _ : state) {
        state.PauseTiming();
        // Only the memory cache is emptied, so each timed pass reads back from disk.
        cache->clearMemoryCache();
        state.ResumeTiming();
        benchmark::DoNotOptimize(runTask(showAll(cache)));
    }
}
BENCHMARK(BM_Thumbnails200FromDisk)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Thumbnails200FromMemory(benchmark::State &state)
{
    setUp();
    NetworkImageCache *cache = locator().get<NetworkImageCache>();
    runTask(showAll(cache));
    // Requests made so far, including the filling pass, are excluded from the counter below.
    const size_t before = localBackend->requests().size();
    for (auto _ : state)
        benchmark::DoNotOptimize(runTask(showAll(cache)));
    // Reports how many requests reached the back-end during all the timed passes.
    state.counters["requests"] = double(localBackend->requests().size() - before);
}
BENCHMARK(BM_Thumbnails200FromMemory)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Reencode4000x3000Photo(benchmark::State &state)
{
    setUp();
    // The photo is written once, outside the loop, so only decoding and re-encoding are timed.
    const QString photo = AppPaths::privateTempDir() + QStringLiteral("/grande_photo.jpg");
    QFile file(photo);
    file.open(QIODevice::WriteOnly);
    file.write(questiontools::samplePhoto(4000, 3000, 11));
    file.close();
    for (auto _ : state) {
        const DecodeAndSaveParams params{photo, AppPaths::privateTempDir(), QStringLiteral("bench.jpg")};
        // runTask waits on the calling thread while the worker decodes and saves.
        benchmark::DoNotOptimize(runTask(runOnWorker(&decodeAndSaveImage, params)));
    }
}
BENCHMARK(BM_Reencode4000x3000Photo)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char **argv)
{
    // Set before the application object exists, so no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The signed-in services go before the back-end they signed in to.
    services.reset();
    localBackend.reset();
    return 0;
}
