#include "dev_server.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <chrono>
#include <csignal>
#include <iostream>
#include <vector>

namespace {

std::atomic<bool> quit{false};

}  // namespace

int main(int argc, char** argv) {
    // Map tiles are drawn with fonts, which need a QGuiApplication; a server has no display,
    // so unless told otherwise it draws off screen.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("devserver"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Stand-in platform for the Tindaro module: REST API, token refresh, arrival time, geo "
        "and places services and map tiles (GET /tiles/{z}/{x}/{y}.png) on loopback. POST "
        "/__dev/faults and /__dev/tokens/expire steer it."));
    parser.addHelpOption();
    parser.addOption({QStringLiteral("port"), QStringLiteral("Port to listen on (0: any)."),
                      QStringLiteral("N"), QStringLiteral("47800")});
    parser.addOption({QStringLiteral("host"), QStringLiteral("Loopback address to bind."),
                      QStringLiteral("ADDRESS"), QStringLiteral("127.0.0.1")});
    const tindaro::devserver::DevServer::Options defaults;
    parser.addOption({QStringLiteral("places-key"),
                      QStringLiteral("Key the places service expects as \"api_key\"."),
                      QStringLiteral("KEY"), QString::fromStdString(defaults.placesApiKey)});
    parser.addOption({QStringLiteral("geo-key"),
                      QStringLiteral("Key the geo service expects in \"Api-Key\"."),
                      QStringLiteral("KEY"), QString::fromStdString(defaults.geoApiKey)});
    parser.addOption({QStringLiteral("order-stages"),
                      QStringLiteral("Seconds a booked ride spends assigning a driver, with the "
                                     "driver coming, and riding, before it is completed."),
                      QStringLiteral("A,C,R"), QStringLiteral("20,60,120")});
    parser.process(app);

    tindaro::devserver::DevServer::Options options;
    options.host = parser.value(QStringLiteral("host")).toStdString();
    bool isNumber = false;
    options.port = parser.value(QStringLiteral("port")).toInt(&isNumber);
    if (!isNumber || options.port < 0 || options.port > 65535) {
        std::cerr << "devserver: --port takes a port, 0 to 65535" << std::endl;
        return 1;
    }
    const auto stages = parser.value(QStringLiteral("order-stages")).split(u',');
    std::vector<std::chrono::seconds> seconds;
    for (const auto& stage : stages) {
        const auto value = stage.toInt(&isNumber);
        if (!isNumber || value < 0) {
            break;
        }
        seconds.emplace_back(value);
    }
    if (seconds.size() != 3 || stages.size() != 3) {
        std::cerr << "devserver: --order-stages takes three whole numbers of seconds, e.g. "
                     "20,60,120"
                  << std::endl;
        return 1;
    }
    options.orderStages = {seconds[0], seconds[1], seconds[2]};
    options.logRequests = true;
    options.placesApiKey = parser.value(QStringLiteral("places-key")).toStdString();
    options.geoApiKey = parser.value(QStringLiteral("geo-key")).toStdString();
    try {
        tindaro::devserver::DevServer server(options);
        server.start();
        std::cerr << "devserver: listening on " << server.baseUrl() << std::endl;
        std::signal(SIGINT, [](int) { quit = true; });
        std::signal(SIGTERM, [](int) { quit = true; });
        while (!quit) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        server.stop();
    } catch (const std::exception& error) {
        std::cerr << "devserver: " << error.what() << std::endl;
        return 1;
    }
    return 0;
}
