#pragma once

// What the benchmarks that talk to the stand-in platform share: the platform on a free
// loopback port with the module's registry filled for a signed-in user, and a way to run the
// event loop until a task completes.

#include "config/app_config.h"
#include "config/env/deployment_settings.h"
#include "data/datasources/local/app_database.h"
#include "data/datasources/remote/api_service.h"
#include "dev_server.h"
#include "injector/injector.h"
#include "injector/service_registry.h"
#include "stand_in_host.h"

#include <benchmark/benchmark.h>
#include <QCoro/QCoroTask>
#include <QEventLoop>
#include <exception>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace tindaro::bench {

template <typename T>
struct Completion {
    QEventLoop loop;
    std::optional<T> result;
    std::exception_ptr error;
};

template <typename T>
QCoro::Task<> complete(QCoro::Task<T> task, Completion<T>* completion) {
    try {
        completion->result = co_await std::move(task);
    } catch (...) {
        completion->error = std::current_exception();
    }
    completion->loop.quit();
}

/// Runs the event loop until `task` completes. No time limit of its own: the HTTP client's
/// time-outs end a request that never gets an answer, and a timer per call would be timed.
template <typename T>
T await(QCoro::Task<T>&& task) {
    Completion<T> completion;
    complete(std::move(task), &completion);
    if (!completion.result && !completion.error) {
        completion.loop.exec();
    }
    if (completion.error) {
        std::rethrow_exception(completion.error);
    }
    return std::move(*completion.result);
}

/// Deployment settings pointing every endpoint at the stand-in at `base`, and the module's
/// registry filled for a signed-in user with them, as at the module's start; gives the settings.
inline std::shared_ptr<const DeploymentSettings> startModuleAgainst(const std::string& base,
                                                                    const std::string& placesApiKey,
                                                                    const std::string& geoApiKey) {
    const nlohmann::json environment{{"apiBaseUrl", base},
                                     {"geoBaseUrl", base + "/stg"},
                                     {"googlePlacesBaseUrl", base + "/places"},
                                     {"placesBaseUrl", base + "/places"},
                                     {"etaUrl", base + "/staging/api/v1/ride_hailing_eta"}};
    const nlohmann::json json{
        {"environments", {{"prod", environment}, {"uat", environment}, {"stg", environment}}},
        {"placesApiKey", placesApiKey},
        {"geoApiKey", geoApiKey}};
    auto settings =
        std::make_shared<const DeploymentSettings>(DeploymentSettings::parse(json.dump()));
    // The device store in memory: what is saved lasts for the run.
    auto store = BoxStore::openInMemory();
    QCoro::waitFor(AppDatabase::setUp(store));
    QCoro::waitFor(initializeDependencies(
        AppConfig::create({{"env", "stg"},
                           {"token", "dev-access-token-1"},
                           {"refresh_token", "dev-refresh-token-1"},
                           {"user_id", "0901234567"},
                           {"language", "vi"}},
                          *settings),
        makePlatformChannel(
            host::StandInHost::makeBinding(std::make_shared<host::StandInHost>(host::Scenario())),
            settings->hostCallTimeout()),
        StartupResources{.settings = settings, .store = std::move(store)}, injector()));
    return settings;
}

/// The stand-in platform on a free loopback port, in this process, with the module started
/// against it.
class StandInPlatform {
public:
    StandInPlatform() : server_(options_) {
        server_.start();
        settings_ =
            startModuleAgainst(server_.baseUrl(), options_.placesApiKey, options_.geoApiKey);
    }
    ~StandInPlatform() {
        injector().reset();
        server_.stop();
    }

    StandInPlatform(const StandInPlatform&) = delete;
    StandInPlatform& operator=(const StandInPlatform&) = delete;

    devserver::DevServer& server() { return server_; }
    ApiServices& api() { return *injector().get<ApiServices>(); }
    const DeploymentSettings& settings() const { return *settings_; }

private:
    const devserver::DevServer::Options options_;
    devserver::DevServer server_;
    std::shared_ptr<const DeploymentSettings> settings_;
};

/// A benchmark program's run once its Qt application exists: the registered benchmarks with
/// the stand-in platform up, `standIn` pointing at it meanwhile.
inline int runWithStandIn(int argc, char** argv, StandInPlatform*& standIn) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    {
        StandInPlatform platform;
        standIn = &platform;
        benchmark::RunSpecifiedBenchmarks();
        standIn = nullptr;
    }
    benchmark::Shutdown();
    return 0;
}

}  // namespace tindaro::bench
