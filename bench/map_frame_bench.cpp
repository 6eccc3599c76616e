// The map's cost per frame with the software renderer (the slowest one: it paints every
// pixel on the CPU): a full phone-sized view of tiles with a 10 000-point route line growing
// by one point per frame, as the route animation draws it, north up and turned (the worst
// case: rotated tiles). And the projection of 10 000 points, which every frame of a long
// route does.

#include "dev_server.h"
#include "presentation/widget/map/map_view.h"
#include "presentation/widget/map/map_widget.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <cmath>

namespace {

using namespace tindaro;

const MapPosition kCentre{10.7725, 106.6980};

/// A winding route of `count` points around the centre, about 10 km long.
std::vector<MapPosition> windingRoute(int count) {
    std::vector<MapPosition> points;
    points.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / count;
        points.emplace_back(kCentre.latitude() - 0.01 + 0.02 * t,
                            kCentre.longitude() + 0.004 * std::sin(t * 40));
    }
    return points;
}

void spinUntil(const std::function<bool()>& done, int limitMs) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < limitMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
    }
}

void BM_FrameWithAnimatedRouteOverTiles(benchmark::State& state) {
    devserver::DevServer server({});
    server.start();
    QTemporaryDir cache;
    QQuickWindow window;
    window.resize(412, 892);
    MapView view(window.contentItem());
    view.setSize(window.size());
    TileLoader::Options tiles;
    tiles.urlTemplate = QString::fromStdString(server.baseUrl() + "/tiles/{z}/{x}/{y}.png");
    tiles.cacheDirectory = cache.path();
    view.setTileSource(tiles);
    view.moveCamera({kCentre, 15.4, static_cast<double>(state.range(0)), 0});
    const auto route = MapView::worldPoints(windingRoute(10000));
    view.setPolyline(MapWidget::kBackgroundLineId,
                     {QColor::fromRgba(MapWidget::kBackgroundLineColor), 3, route, route->size()});
    window.show();
    // Every visible tile in memory first: the frames measured are the steady ones.
    spinUntil(
        [&] {
            window.grabWindow();
            const auto wanted = view.projection().visibleTiles(15);
            return std::all_of(wanted.begin(), wanted.end(),
                               [&](const TileSlot& slot) {
                                   return view.tileLoader()->tile(slot.tile) != nullptr;
                               }) &&
                   !wanted.empty();
        },
        30000);
    // The frame's phases, as the window reports them: preparing (polish, then the scene
    // graph's update, where the map builds its nodes) and drawing (the software renderer
    // painting every pixel).
    QElapsedTimer phase;
    std::int64_t prepareNanos = 0;
    std::int64_t drawNanos = 0;
    QObject::connect(&window, &QQuickWindow::afterAnimating, [&] { phase.start(); });
    QObject::connect(&window, &QQuickWindow::afterSynchronizing,
                     [&] { prepareNanos += phase.nsecsElapsed(); });
    QObject::connect(&window, &QQuickWindow::beforeRendering, [&] { phase.start(); });
    QObject::connect(&window, &QQuickWindow::afterRendering,
                     [&] { drawNanos += phase.nsecsElapsed(); });
    std::size_t counter = route->size() - 100;
    for (auto _ : state) {
        counter = (counter + 1) % route->size();
        view.setPolyline(MapWidget::kRouteLineId,
                         {QColor::fromRgba(MapWidget::kRouteLineColor), 3, route, counter});
        benchmark::DoNotOptimize(window.grabWindow());
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["prepare_ms"] = static_cast<double>(prepareNanos) / 1e6 / frames;
    state.counters["draw_ms"] = static_cast<double>(drawNanos) / 1e6 / frames;
    state.SetLabel(state.range(0) == 0 ? "north up" : "turned 30 degrees");
    server.stop();
}
BENCHMARK(BM_FrameWithAnimatedRouteOverTiles)
    ->Arg(0)
    ->Arg(30)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();

void BM_Project10000Points(benchmark::State& state) {
    const auto route = MapView::worldPoints(windingRoute(10000));
    const MapProjection projection({kCentre, 15.4, 30, 0}, {412, 892});
    QPolygonF points;
    points.reserve(static_cast<qsizetype>(route->size()));
    for (auto _ : state) {
        points.clear();
        const QTransform& toView = projection.worldToScreenTransform();
        for (const auto& point : *route) {
            points.append(toView.map(point));
        }
        benchmark::DoNotOptimize(points.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(route->size()));
}
BENCHMARK(BM_Project10000Points)->Unit(benchmark::kMicrosecond);

void BM_PositionsToWorld10000(benchmark::State& state) {
    const auto positions = windingRoute(10000);
    for (auto _ : state) {
        benchmark::DoNotOptimize(MapView::worldPoints(positions));
    }
}
BENCHMARK(BM_PositionsToWorld10000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_QUICK_BACKEND", "software");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
