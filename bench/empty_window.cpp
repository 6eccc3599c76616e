// The yardstick for the runner's cold start: the same toolkit showing an empty Qt Quick
// window of the same size, drawn offscreen the same way. Prints the milliseconds from the
// start of main to its first frame and its peak memory by then, then exits.
//
// With --one-line the window shows one line of text in the toolkit's default font and nothing
// else: what the first text of any screen costs on its own (font database, font engine,
// shaping, glyphs), apart from what a screen draws with it.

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
    const bool oneLine = app.arguments().contains(QStringLiteral("--one-line"));
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(
        oneLine ? "import QtQuick\nimport QtQuick.Window\n"
                  "Window { width: 390; height: 844; color: \"white\"; visible: true\n"
                  "  Text { x: 16; y: 16; text: \"B\u1ea1n mu\u1ed1n \u0111i \u0111\u00e2u?\" }\n"
                  "}\n"
                : "import QtQuick\nimport QtQuick.Window\n"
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
