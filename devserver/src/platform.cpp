#include "platform.h"

#include "dev_server.h"

namespace tindaro::devserver {

Platform::Platform(std::string placesKey, std::string geoKey, OrderBook::Stages orderStages)
    : placesApiKey(std::move(placesKey)),
      geoApiKey(std::move(geoKey)),
      geoSettings(DevServer::data("geo")),
      gazetteer(DevServer::data("places")),
      search(gazetteer),
      services(DevServer::data("services")),
      promos(DevServer::data("promos"), PromoRules::Clock::now()),
      fees(services, promos),
      payments(DevServer::data("payment_methods")),
      drivers(DevServer::data("drivers"), services),
      orders(DevServer::data("orders"), orderStages),
      savedPlaces(DevServer::data("saved_places")) {}

}  // namespace tindaro::devserver
