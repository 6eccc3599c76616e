// A Qt host that shows the booking module inside its own window, under a host title bar.
// It answers the module's configuration request, waits for the module's next call (proof
// that the answer arrived and start-up went on), and closes the module.

#include <tindaro/tindaro.h>

#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>
#include <iostream>
#include <memory>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    std::cout << "Tindaro " << tindaro::embed::version() << std::endl;

    QQuickWindow window;
    window.resize(390, 900);
    // The host keeps the top of its window; the module fills the item below it.
    auto* slot = new QQuickItem(window.contentItem());
    slot->setY(56);
    slot->setSize(QSizeF(390, 844));
    window.show();

    std::unique_ptr<tindaro::embed::Module> module;
    int exitCode = 1;
    tindaro::embed::ModuleOptions options;
    options.device.localeName = "vi_VN";
    options.parentItem = slot;
    options.onCall = [&](const tindaro::embed::HostCall& call) {
        std::cout << "module calls " << call.method << " " << call.argumentJson << std::endl;
        if (call.method == "setConfig") {
            const auto result = module->answer(
                call.id, R"({"env": "stg", "token": "example-token", "language": "vi"})");
            if (result != tindaro::embed::AnswerResult::delivered) {
                std::cerr << "the configuration was not taken" << std::endl;
                QCoreApplication::exit(1);
            }
            return;
        }
        module->notImplemented(call.id);
        // Start-up went on past the configuration: the host is done.
        QTimer::singleShot(0, [&] {
            module->close();
            std::cout << "module closed by the host" << std::endl;
            exitCode = 0;
            QCoreApplication::quit();
        });
    };
    options.onClosed = [] {
        std::cerr << "the module closed itself" << std::endl;
        QCoreApplication::exit(1);
    };
    module = tindaro::embed::Module::start(std::move(options));
    QTimer::singleShot(60'000, [] {
        std::cerr << "no call after the configuration" << std::endl;
        QCoreApplication::exit(1);
    });
    const int code = app.exec();
    module.reset();
    return code == 0 ? exitCode : code;
}
