#include "places_endpoints.h"

#include "dev_server.h"
#include "feature_writer.h"
#include "platform.h"
#include "query_reader.h"
#include "request_error.h"

#include <httplib.h>
#include <cstdio>
#include <random>
#include <set>
#include <sstream>

namespace tindaro::devserver {

namespace {

using Json = nlohmann::json;

const std::set<std::string> kDetailFields{"place_id", "name", "formatted_address", "types",
                                          "geometry"};

}  // namespace

PlacesEndpoints::PlacesEndpoints(Platform& platform)
    : platform_(platform), tokenSeed_(std::random_device{}()) {}

void PlacesEndpoints::addTo(DevServer& server) {
    const std::pair<std::string, bool> bases[] = {
        {"/gplaces/ios", true}, {"/dplaces/ios", false}, {"/places", false}};
    for (const auto& [base, google] : bases) {
        server.serveAuthorized("GET", base + "/v2/autocomplete",
                               [this, google = google](const auto& req, auto& res, const auto&) {
                                   autocomplete(req, res, google);
                               });
        server.serveAuthorized(
            "GET", base + "/v2/detail",
            [this](const auto& req, auto& res, const auto&) { detail(req, res); });
    }
}

void PlacesEndpoints::checkKey(const std::string& key) const {
    if (key != platform_.placesApiKey) {
        throw RequestError::forbidden("Invalid \"api_key\"");
    }
}

std::string PlacesEndpoints::newSessionToken() {
    char token[40];
    std::snprintf(token, sizeof token, "st_%016llx%08llx",
                  static_cast<unsigned long long>(tokenSeed_),
                  static_cast<unsigned long long>(++sessions_));
    return token;
}

void PlacesEndpoints::autocomplete(const httplib::Request& request, httplib::Response& response,
                                   bool googleBase) {
    const QueryReader query(request);
    const auto text = query.nonEmptyText("text");
    checkKey(query.text("api_key"));
    const auto source = query.optionalText("source");
    const auto focus = query.point("focus.point.lat", "focus.point.lon");
    const std::string answered = googleBase || source == "google" ? "google" : "tindaro";
    const auto& settings = platform_.geoSettings;
    const auto sessiontoken = newSessionToken();
    auto features = Json::array();
    for (const auto* place : platform_.search.search(
             text, focus, settings.at("autocomplete_limit").get<std::size_t>())) {
        features.push_back(
            FeatureWriter::feature(*place, answered,
                                   {.distanceKm = GeoPoint::distanceKm(focus, place->point),
                                    .sessiontoken = sessiontoken,
                                    .asPrediction = answered == "google"}));
    }
    replyJson(response, 200,
              // The providers this answer came from: the client shows Google's attribution only
              // under Google's results.
              {{"source_list", Json::array({answered})}, {"features", std::move(features)}});
}

void PlacesEndpoints::detail(const httplib::Request& request, httplib::Response& response) const {
    const QueryReader query(request);
    const auto placeId = query.nonEmptyText("place_id");
    checkKey(query.text("api_key"));
    std::set<std::string> wanted = kDetailFields;
    if (const auto fields = query.optionalText("fields")) {
        wanted.clear();
        std::stringstream list(*fields);
        for (std::string field; std::getline(list, field, ',');) {
            if (!kDetailFields.contains(field)) {
                throw RequestError("Unknown place detail field \"" + field + "\"");
            }
            wanted.insert(field);
        }
    }
    const auto* place = platform_.gazetteer.find(placeId);
    if (place == nullptr) {
        throw RequestError::notFound("Không tìm thấy địa điểm \"" + placeId + "\"");
    }
    Json detail{{"place_id", place->id}};
    if (wanted.contains("name")) {
        detail["name"] = place->name;
    }
    if (wanted.contains("formatted_address")) {
        detail["formatted_address"] = place->fullName();
    }
    if (wanted.contains("geometry")) {
        detail["geometry"] = {{"location", {{"lat", place->point.lat}, {"lng", place->point.lng}}}};
    }
    if (wanted.contains("types")) {
        detail["types"] = Json::array({place->kind});
    }
    replyJson(response, 200, detail);
}

}  // namespace tindaro::devserver
