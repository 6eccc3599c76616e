// The stand-in platform as a loadable library: see api/stand_in.h.

#include "dev_server.h"
#include "stand_in.h"

#include <QtGlobal>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace {

using tindaro::devserver::DevServer;
using tindaro::devserver::Fault;

class EmbeddedStandIn final : public tindaro::devserver::StandIn {
public:
    explicit EmbeddedStandIn(int port) : server_(optionsFor(port)) {}

    void addFault(const std::string& faultJson) override {
        try {
            server_.faults().add(Fault::fromJson(nlohmann::json::parse(faultJson)));
        } catch (const std::exception& error) {
            throw std::invalid_argument(error.what());
        }
    }
    void start() override { server_.start(); }
    std::string baseUrl() const override { return server_.baseUrl(); }
    void stop() override { server_.stop(); }

private:
    static DevServer::Options optionsFor(int port) {
        DevServer::Options options;
        options.port = port;
        return options;
    }

    DevServer server_;
};

}  // namespace

extern "C" Q_DECL_EXPORT tindaro::devserver::StandIn* tindaro_make_stand_in(int port) {
    return new EmbeddedStandIn(port);
}
