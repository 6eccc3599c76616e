// Cold start of the desktop runner to the home screen's first frame, drawn offscreen, next
// to an empty Qt Quick window of the same size started the same way (and that window with one
// line of text, the floor for any screen that shows a word). Every iteration is a
// new process: the time is the wall time from launch to exit (the process quits right after
// its first frame), "launch_to_first_frame_ms" runs from the launch until the process says
// it has drawn its first frame, and "first_frame_ms" is what the process itself measured
// from the start of main, which leaves out loading the executable and its libraries.
//
// The runner's figure holds everything a real start does: starting the embedded stand-in
// platform, asking the stand-in host for the configuration, opening the device store,
// filling the service registry, loading the fonts, building the window and the home screen.
// The module's own figure is the same start with the stand-in platform in a process of its
// own, as a host app has its servers elsewhere: neither the platform's memory and threads nor
// its library are counted.
//
// The same start with a rider's history in the device store: the recent stops kept (the
// newest hundred, which is all the store keeps), and, once per store file, the first start
// over 100 000 stops left from before the bound (which cuts the box down).

#include "history_store.h"
#include "stand_in_process.h"

#include "config/env/deployment_settings.h"

#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <stdexcept>

namespace {

struct Run {
    double wallMs;
    /// From the launch until the first frame's line comes out of the process: what a person
    /// waits, loading the executable and its libraries included, the exit left out.
    double launchToFirstFrameMs;
    double firstFrameMs;
    double peakMemoryMiB;
};

Run runOnce(const QString& program, const QStringList& arguments, const QString& home) {
    QProcess process;
    auto environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
    process.setProcessEnvironment(environment);
    QElapsedTimer clock;
    clock.start();
    process.start(program, arguments);
    QByteArray output;
    double launchToFirstFrame = 0;
    while (launchToFirstFrame == 0 && process.waitForReadyRead(60'000)) {
        output += process.readAllStandardOutput();
        if (output.contains("first frame after")) {
            launchToFirstFrame = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        }
    }
    if (!process.waitForFinished(60'000) || process.exitCode() != 0) {
        throw std::runtime_error("the process failed: " + program.toStdString() + "\n" +
                                 process.readAllStandardError().toStdString());
    }
    const double wall = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    output += process.readAllStandardOutput();
    static const QRegularExpression pattern(
        QStringLiteral("first frame after (\\d+) ms, peak memory (\\d+) KiB"));
    const auto match = pattern.match(QString::fromUtf8(output));
    if (!match.hasMatch()) {
        throw std::runtime_error("no first frame reported by " + program.toStdString());
    }
    return {wall, launchToFirstFrame, match.captured(1).toDouble(),
            match.captured(2).toDouble() / 1024.0};
}

/// Where the runner keeps its device store under `home` (its application data folder).
QString storeFileUnder(const QString& home) {
    const QString folder = home + QStringLiteral("/data/tindaro-app");
    QDir().mkpath(folder);
    return folder + QStringLiteral("/tindaro_boxes.sqlite");
}

/// Readies `home` before each start, outside the time.
using Prepare = std::function<void(const QString& home)>;

void measure(benchmark::State& state, const QString& program, const QStringList& arguments,
             const Prepare& prepare = {}) {
    QTemporaryDir home;
    double launchesToFirstFrame = 0;
    double firstFrames = 0;
    double peakMemory = 0;
    for (auto _ : state) {
        if (prepare) {
            prepare(home.path());
        }
        const auto run = runOnce(program, arguments, home.path());
        state.SetIterationTime(run.wallMs / 1000.0);
        launchesToFirstFrame += run.launchToFirstFrameMs;
        firstFrames += run.firstFrameMs;
        peakMemory = std::max(peakMemory, run.peakMemoryMiB);
    }
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["launch_to_first_frame_ms"] =
        benchmark::Counter(launchesToFirstFrame / iterations);
    state.counters["first_frame_ms"] = benchmark::Counter(firstFrames / iterations);
    state.counters["peak_memory_mib"] = benchmark::Counter(peakMemory);
}

const QStringList& runnerArguments() {
    // The runner's default development settings name port 47800; a port of its own keeps the
    // benchmark clear of a runner someone left open.
    static const QStringList arguments{QStringLiteral("--first-frame"),
                                       QStringLiteral("--standin-port"), QStringLiteral("47961")};
    return arguments;
}

void BM_RunnerColdStartToHomeFirstFrame(benchmark::State& state) {
    measure(state, QStringLiteral(TINDARO_APP_PATH), runnerArguments());
}
BENCHMARK(BM_RunnerColdStartToHomeFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

/// The module's start on the runner without its embedded stand-in, against the stand-in
/// platform program: the built-in development settings, pointed at that program's port.
void BM_ModuleColdStartToHomeFirstFrame(benchmark::State& state) {
    const tindaro::bench::StandInProcess standIn(QStringLiteral(TINDARO_DEVSERVER_PATH));
    QTemporaryDir folder;
    QFile settings(folder.filePath(QStringLiteral("settings.json")));
    if (!settings.open(QIODevice::WriteOnly) ||
        settings.write(QByteArray::fromStdString(
            tindaro::DeploymentSettings::developmentText(standIn.baseUrl()))) < 0) {
        throw std::runtime_error("cannot write the settings for the stand-in");
    }
    settings.close();
    measure(state, QStringLiteral(TINDARO_APP_PATH),
            {QStringLiteral("--first-frame"), QStringLiteral("--no-standin"),
             QStringLiteral("--settings"), settings.fileName()});
}
BENCHMARK(BM_ModuleColdStartToHomeFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

/// A store file with `count` stops written before the bound, made once per count.
QString historyFile(int count) {
    static QTemporaryDir folder;
    const auto path = folder.filePath(QStringLiteral("history-%1.sqlite").arg(count));
    if (!QFile::exists(path)) {
        tindaro::bench::writeStopHistory(path, count);
    }
    return path;
}

void replaceStore(const QString& home, const QString& file) {
    const auto store = storeFileUnder(home);
    for (const auto* suffix : {"", "-wal", "-shm"}) {
        QFile::remove(store + QLatin1String(suffix));
    }
    if (!QFile::copy(file, store)) {
        throw std::runtime_error("cannot copy the history store");
    }
}

/// Every start over the same home: the first one cuts the 100 000 stops down, every later one
/// opens the kept stops, as a rider's device does from then on.
void BM_RunnerColdStart_KeptHistory(benchmark::State& state) {
    bool placed = false;
    measure(state, QStringLiteral(TINDARO_APP_PATH), runnerArguments(),
            [&placed](const QString& home) {
                if (!placed) {
                    replaceStore(home, historyFile(100'000));
                    // The cut happens on this start, which is not timed.
                    runOnce(QStringLiteral(TINDARO_APP_PATH), runnerArguments(), home);
                    placed = true;
                }
            });
}
BENCHMARK(BM_RunnerColdStart_KeptHistory)->UseManualTime()->Unit(benchmark::kMillisecond);

/// Each start over a fresh copy of 100 000 stops: what the first start after the update costs
/// a rider whose device holds that much, once.
void BM_RunnerColdStart_100kHistoryFirstStart(benchmark::State& state) {
    measure(state, QStringLiteral(TINDARO_APP_PATH), runnerArguments(),
            [](const QString& home) { replaceStore(home, historyFile(100'000)); });
}
BENCHMARK(BM_RunnerColdStart_100kHistoryFirstStart)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

void BM_EmptyQtQuickWindowFirstFrame(benchmark::State& state) {
    measure(state, QStringLiteral(TINDARO_EMPTY_WINDOW_PATH), {});
}
BENCHMARK(BM_EmptyQtQuickWindowFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

/// The same window with one line of text in the toolkit's default font: the least any screen
/// that shows a word pays over the empty window.
void BM_EmptyQtQuickWindowWithOneLineFirstFrame(benchmark::State& state) {
    measure(state, QStringLiteral(TINDARO_EMPTY_WINDOW_PATH), {QStringLiteral("--one-line")});
}
BENCHMARK(BM_EmptyQtQuickWindowWithOneLineFirstFrame)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
