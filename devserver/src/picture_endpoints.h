#pragma once

#include "endpoint_group.h"

#include <nlohmann/json.hpp>
#include <string>

namespace httplib {
struct Request;
struct Response;
}  // namespace httplib

namespace tindaro::devserver {

/// The platform's picture server for the pictures the stand-in draws itself (the ride services',
/// special requests' and payment methods' icons, the book-now drivers' portraits):
/// GET /static/tindaro/{folder}/{name}.png answers the PNG with Cache-Control. The screens'
/// image elements fetch them, not the API client, so they need no sign-in; like every endpoint
/// they are recorded and planned faults apply.
///
/// The platform's data name those pictures on the real picture server, which a stand-in on a
/// machine without the company's network cannot reach; `pointedAt` gives the data with those
/// URLs pointed at the stand-in itself. Pictures it does not draw (promotions) keep their URLs.
class PictureEndpoints : public EndpointGroup {
public:
    static constexpr const char* kPictureServer = "https://static.zorvane.vn";
    /// The stand-in's path of a picture is this followed by the picture server's path.
    static constexpr const char* kPathPrefix = "/static";
    /// Pictures change only with a new build of the stand-in.
    static constexpr const char* kCacheControl = "public, max-age=86400";

    void addTo(DevServer& server) override;

    /// `data` with every text that is the picture server's URL of a picture the stand-in holds
    /// pointed at `baseUrl` (the stand-in's own "http://host:port") instead.
    static nlohmann::json pointedAt(nlohmann::json data, const std::string& baseUrl);

    /// Whether the stand-in holds a picture at `path` ("/static/tindaro/services/car4.png").
    static bool holds(const std::string& path);

private:
    static void picture(const httplib::Request& request, httplib::Response& response);
};

}  // namespace tindaro::devserver
