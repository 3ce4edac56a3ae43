// Start-up as the user meets it: from starting the application's process to the first frame its
// window draws, against a bare Qt Quick Controls window (Material style, same size, one label)
// started the same way, the two taking turns in the same run. Each process is started afresh
// with private settings and data folders, and ended once its first frame is drawn; the frame is
// read from the scene graph's own timing log. The `ratio_to_bare_window` counter is the median of
// the pairs' ratios (the application's time over the bare window's).
//
// Needs a display (Xvfb) and, for the application's secure store, a session bus; run it as the
// tests run: xvfb-run -a dbus-run-session -- bash scripts/with_keyring.sh <benchmark>.
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

namespace {

// Longer than any start, even under the sanitizers on a busy machine.
constexpr int startTimeoutMs = 120000;

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Starts `program` and waits for its first frame; the seconds from the start to that frame. The
// process is ended afterwards, outside the time.
double secondsToFirstFrame(const QString &program)
{
    const QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("qt.scenegraph.time.renderloop=true"));
    for (const char *folder : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        environment.insert(QString::fromLatin1(folder), home.filePath(QString::fromLatin1(folder)));

    QProcess process;
    process.setProcessEnvironment(environment);
    process.setReadChannel(QProcess::StandardError);
    QByteArray log;
    QElapsedTimer clock;
    clock.start();
    process.start(program, {});
    double seconds = -1;
    while (seconds < 0) {
        if (!process.waitForReadyRead(startTimeoutMs)) {
            std::fprintf(stderr, "%s drew no frame:\n%s\n", qPrintable(program), log.constData());
            std::abort();
        }
        log += process.readAllStandardError();
        // "frame rendered in" (the basic render loop) or "Frame rendered with" (the threaded one).
        if (log.contains("rame rendered"))
            seconds = double(clock.nsecsElapsed()) / 1e9;
    }
    process.kill();
    process.waitForFinished();
    return seconds;
}

void BM_StartToFirstFrameAgainstABareControlsWindow(benchmark::State &state)
{
    const QString bare = QStringLiteral(KAVRO_BARE_WINDOW);
    const QString application = QStringLiteral(KAVRO_APPLICATION);
    // A first start of each outside the measure: the libraries are then in the page cache.
    secondsToFirstFrame(bare);
    secondsToFirstFrame(application);
    std::vector<double> bareTimes;
    std::vector<double> applicationTimes;
    std::vector<double> ratios;
    for (auto _ : state) {
        // Each goes first in every other pair.
        const bool bareFirst = bareTimes.size() % 2 == 0;
        double bareTime = 0;
        double applicationTime = 0;
        if (bareFirst) {
            bareTime = secondsToFirstFrame(bare);
            applicationTime = secondsToFirstFrame(application);
        } else {
            applicationTime = secondsToFirstFrame(application);
            bareTime = secondsToFirstFrame(bare);
        }
        state.SetIterationTime(applicationTime);
        bareTimes.push_back(bareTime);
        applicationTimes.push_back(applicationTime);
        ratios.push_back(applicationTime / bareTime);
    }
    state.counters["bare_window_ms"] = median(bareTimes) * 1000;
    state.counters["application_ms"] = median(applicationTimes) * 1000;
    state.counters["ratio_to_bare_window"] = median(ratios);
}
BENCHMARK(BM_StartToFirstFrameAgainstABareControlsWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(12);

}  // namespace

BENCHMARK_MAIN();
