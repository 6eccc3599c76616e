// The yardstick for the runner's cold start: the same toolkit showing an empty Qt Quick
// window of the same size, drawn offscreen the same way. Prints the milliseconds from the
// start of main to its first frame and its peak memory by then, then exits.

#include "peak_memory.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <iostream>
#include <memory>

int main(int argc, char** argv) {
    QElapsedTimer sinceStart;
    sinceStart.start();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_QUICK_BACKEND", "software");
    QGuiApplication app(argc, argv);
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(
        "import QtQuick\nimport QtQuick.Window\n"
        "Window { width: 390; height: 844; color: \"white\"; visible: true }\n",
        QUrl());
    std::unique_ptr<QObject> root(component.create());
    auto* window = qobject_cast<QQuickWindow*>(root.get());
    if (window == nullptr) {
        std::cerr << component.errorString().toStdString() << std::endl;
        return 1;
    }
    QObject::connect(
        window, &QQuickWindow::frameSwapped, &app,
        [&sinceStart] {
            std::cout << "first frame after " << sinceStart.elapsed() << " ms, peak memory "
                      << peakMemoryKiB() << " KiB" << std::endl;
            QCoreApplication::exit(0);
        },
        Qt::SingleShotConnection);
    return app.exec();
}
