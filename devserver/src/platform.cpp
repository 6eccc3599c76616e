#include "platform.h"

#include "dev_server.h"
#include "picture_endpoints.h"

namespace tindaro::devserver {

Platform::Platform(std::string placesKey, std::string geoKey, OrderBook::Stages orderStages,
                   const std::string& ownBaseUrl)
    : placesApiKey(std::move(placesKey)),
      geoApiKey(std::move(geoKey)),
      geoSettings(DevServer::data("geo")),
      gazetteer(DevServer::data("places")),
      search(gazetteer),
      services(PictureEndpoints::pointedAt(DevServer::data("services"), ownBaseUrl)),
      promos(DevServer::data("promos"), PromoRules::Clock::now()),
      fees(services, promos),
      payments(PictureEndpoints::pointedAt(DevServer::data("payment_methods"), ownBaseUrl)),
      drivers(PictureEndpoints::pointedAt(DevServer::data("drivers"), ownBaseUrl), services),
      orders(DevServer::data("orders"), orderStages),
      savedPlaces(DevServer::data("saved_places")) {}

}  // namespace tindaro::devserver
