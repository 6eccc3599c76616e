#include "support/platform_fixture.h"

#include "config/env/deployment_settings.h"
#include "data/datasources/local/app_database.h"
#include "injector/injector.h"
#include "platform_channel/platform_binding.h"
#include "support/async.h"

#include <QCoreApplication>

namespace tindaro::test {

namespace {

/// Talks to whichever host a test has installed at the moment of each call, so that a test
/// can change hosts after the registry was filled; without one, every call fails.
class InstalledHostChannel : public MethodChannel {
public:
    std::string name() const override { return PlatformBinding::kChannelName; }

    QCoro::Task<ChannelValue> invokeMethod(std::string method, ChannelValue argument) override {
        const auto channel = PlatformBinding::shared()->channel();
        co_return co_await channel->invokeMethod(std::move(method), std::move(argument));
    }
};

/// Reads whichever host a test has installed at the moment of each call.
class InstalledHostContacts : public ContactBook {
public:
    QCoro::Task<ContactsPermission> permissionStatus() override {
        co_return co_await book()->permissionStatus();
    }
    QCoro::Task<ContactsPermission> requestPermission() override {
        co_return co_await book()->requestPermission();
    }
    QCoro::Task<bool> shouldShowRationale() override {
        co_return co_await book()->shouldShowRationale();
    }
    QCoro::Task<bool> openAppSettings() override { co_return co_await book()->openAppSettings(); }
    QCoro::Task<std::vector<DeviceContact>> contacts() override {
        co_return co_await book()->contacts();
    }

private:
    static std::shared_ptr<ContactBook> book() {
        if (PlatformBinding::isInstalled()) {
            if (auto contacts = PlatformBinding::shared()->contacts()) {
                return contacts;
            }
        }
        return std::make_shared<UnavailableContactBook>();
    }
};

}  // namespace

PlatformChannelPtr followInstalledHost() {
    return makePlatformChannel(
        std::make_shared<InstalledHostChannel>(),
        [] {
            if (PlatformBinding::isInstalled()) {
                PlatformBinding::shared()->closeModule();
            }
        },
        DeploymentSettings::kDefaultHostCallTimeout);
}

std::shared_ptr<ContactBook> followInstalledContacts() {
    return std::make_shared<InstalledHostContacts>();
}

nlohmann::json settingsFor(const std::string& baseUrl) {
    const auto environment = [&](const std::string& geo, const std::string& google,
                                 const std::string& places, const std::string& eta) {
        return nlohmann::json{{"apiBaseUrl", baseUrl},
                              {"geoBaseUrl", baseUrl + geo},
                              {"googlePlacesBaseUrl", baseUrl + google},
                              {"placesBaseUrl", baseUrl + places},
                              {"etaUrl", baseUrl + eta}};
    };
    return {
        {"environments",
         {{"prod", environment("", "/gplaces/ios", "/dplaces/ios", "/ml/ride_hailing_eta")},
          {"uat",
           environment("", "/gplaces/ios", "/dplaces/ios", "/staging/api/v1/ride_hailing_eta")},
          {"stg", environment("/stg", "/places", "/places", "/staging/api/v1/ride_hailing_eta")}}},
        {"placesApiKey", "TindaroDevPlacesKey0000000000001"},
        {"geoApiKey", "TindaroDevGeoKey0000000000000001"},
        {"mapTileUrl", baseUrl + "/tiles/{z}/{x}/{y}.png"},
        {"mapAttribution", "Tindaro stand-in map"}};
}

void PlatformTest::SetUp() {
    registry.reset();
    server = std::make_unique<devserver::DevServer>(serverOptions);
    server->start();
    settings = std::make_shared<const DeploymentSettings>(
        DeploymentSettings::parse(settingsFor(server->baseUrl()).dump()));
    config = AppConfig::create(configMap, *settings);
    AppDatabase::setDatabasePath(storeFolder_.file());
    store = await(AppDatabase::initDb());
    await(initializeDependencies(config, followInstalledHost(),
                                 StartupResources{.settings = settings,
                                                  .contacts = followInstalledContacts(),
                                                  .store = store,
                                                  .os = DeviceInfo::current().os},
                                 registry));
}

void PlatformTest::TearDown() {
    registry.reset();
    AppDatabase::closeDb();
    AppDatabase::setDatabasePath({});
    // Clients handed to deleteLater still hold a kept-alive connection; gone now, the stand-in
    // stops at once instead of waiting out the connection's keep-alive.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    server->stop();
}

}  // namespace tindaro::test
