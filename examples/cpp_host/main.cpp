// A Qt host that shows the booking module inside its own window, under a host title bar, with
// the deployment settings built for the platform whose address the first argument gives.
//
//   cpp_host PLATFORM_URL            answers the module's configuration request, waits for the
//                                    module's next call (proof that the answer arrived and
//                                    start-up went on), and closes the module;
//   cpp_host PLATFORM_URL ORDER_ID   opens that earlier order on the booking screen
//                                    ("/booking?order_id=ORDER_ID") and closes the module once
//                                    the screen shows the order's route.

#include <tindaro/tindaro.h>

#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStringList>
#include <QTimer>
#include <iostream>
#include <memory>
#include <string>

namespace {

/// The deployment settings for a platform at `base`: every environment on it, with the paths
/// the stand-in platform serves and its development keys.
std::string settingsFor(const std::string& base) {
    const std::string environment =
        R"({"apiBaseUrl": ")" + base + R"(", "geoBaseUrl": ")" + base +
        R"(/stg", "googlePlacesBaseUrl": ")" + base + R"(/places", "placesBaseUrl": ")" + base +
        R"(/places", "etaUrl": ")" + base + R"(/staging/api/v1/ride_hailing_eta"})";
    return R"({"environments": {"prod": )" + environment + R"(, "uat": )" + environment +
           R"(, "stg": )" + environment +
           R"(}, "placesApiKey": "TindaroDevPlacesKey0000000000001", )"
           R"("geoApiKey": "TindaroDevGeoKey0000000000000001", )"
           R"("mapTileUrl": ")" +
           base + R"(/tiles/{z}/{x}/{y}.png"})";
}

/// The first item of that object name under `root`, or null.
QQuickItem* findItem(QQuickItem* root, const QString& name) {
    if (root == nullptr || root->objectName() == name) {
        return root;
    }
    for (auto* child : root->childItems()) {
        if (auto* found = findItem(child, name)) {
            return found;
        }
    }
    return nullptr;
}

/// The texts shown under `root`, in the order of the items.
QStringList textsUnder(QQuickItem* root) {
    QStringList texts;
    if (root == nullptr || !root->isVisible()) {
        return texts;
    }
    const auto text = root->property("text").toString();
    if (!text.isEmpty()) {
        texts << text;
    }
    for (auto* child : root->childItems()) {
        texts << textsUnder(child);
    }
    return texts;
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 2) {
        std::cerr << "usage: cpp_host PLATFORM_URL [ORDER_ID]" << std::endl;
        return 2;
    }
    const std::string orderId = arguments.size() > 2 ? arguments[2].toStdString() : "";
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
    const auto closeModule = [&] {
        module->close();
        std::cout << "module closed by the host" << std::endl;
        exitCode = 0;
        QCoreApplication::quit();
    };
    tindaro::embed::ModuleOptions options;
    options.device.localeName = "vi_VN";
    options.parentItem = slot;
    options.settingsJson = settingsFor(arguments[1].toStdString());
    if (!orderId.empty()) {
        options.initialRoute = "/booking?order_id=" + orderId;
    }
    options.onCall = [&](const tindaro::embed::HostCall& call) {
        std::cout << "module calls " << call.method << " " << call.argumentJson << std::endl;
        if (call.method == "setConfig") {
            const auto result = module->answer(
                call.id, R"({"env": "stg", "token": "dev-access-token-1", "user_id": "0901234567",)"
                         R"( "language": "vi"})");
            if (result != tindaro::embed::AnswerResult::delivered) {
                std::cerr << "the configuration was not taken" << std::endl;
                QCoreApplication::exit(1);
            }
            return;
        }
        module->notImplemented(call.id);
        if (orderId.empty()) {
            // Start-up went on past the configuration: the host is done.
            QTimer::singleShot(0, closeModule);
        }
    };
    options.onClosed = [] {
        std::cerr << "the module closed itself" << std::endl;
        QCoreApplication::exit(1);
    };
    module = tindaro::embed::Module::start(std::move(options));

    // With an order: done once the booking screen shows its route, loaded from the platform.
    QTimer poll;
    if (!orderId.empty()) {
        QObject::connect(&poll, &QTimer::timeout, [&] {
            const auto route = textsUnder(findItem(window.contentItem(), "routeCard"));
            if (route.size() >= 2) {
                poll.stop();
                std::cout << "module shows order " << orderId << ": "
                          << route.join(QStringLiteral(" -> ")).toStdString() << std::endl;
                closeModule();
            }
        });
        poll.start(100);
    }
    QTimer::singleShot(60'000, [] {
        std::cerr << "the module did not get that far within a minute" << std::endl;
        QCoreApplication::exit(1);
    });
    const int code = app.exec();
    module.reset();
    return code == 0 ? exitCode : code;
}
