#include "picture_endpoints.h"

#include "dev_server.h"
#include "request_error.h"

#include <httplib.h>
#include <QFile>
#include <QRegularExpression>
#include <string_view>

namespace tindaro::devserver {

namespace {

/// Where the build puts the rendered pictures among the stand-in's resources: the request's
/// path below this folder.
constexpr const char* kResourceFolder = ":/devserver";

/// Folders and names of lower-case letters, digits and underscores: nothing a path could climb
/// out of the pictures' folder with.
constexpr const char* kPicturePath = R"(/static/[a-z0-9_]+(/[a-z0-9_]+)*\.png)";

QString resourceOf(const std::string& path) {
    return QString::fromLatin1(kResourceFolder) + QString::fromStdString(path);
}

void pointStrings(nlohmann::json& value, const std::string& baseUrl) {
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        const std::string_view server = PictureEndpoints::kPictureServer;
        if (text.starts_with(server)) {
            const std::string path = PictureEndpoints::kPathPrefix + text.substr(server.size());
            if (PictureEndpoints::holds(path)) {
                value = baseUrl + path;
            }
        }
    } else if (value.is_structured()) {
        for (auto& member : value) {
            pointStrings(member, baseUrl);
        }
    }
}

}  // namespace

void PictureEndpoints::addTo(DevServer& server) {
    server.serve("GET", kPicturePath, [](const auto& req, auto& res) { picture(req, res); });
}

nlohmann::json PictureEndpoints::pointedAt(nlohmann::json data, const std::string& baseUrl) {
    pointStrings(data, baseUrl);
    return data;
}

bool PictureEndpoints::holds(const std::string& path) {
    static const QRegularExpression kPattern(
        QStringLiteral("^%1$").arg(QString::fromLatin1(kPicturePath)));
    return kPattern.match(QString::fromStdString(path)).hasMatch() &&
           QFile::exists(resourceOf(path));
}

void PictureEndpoints::picture(const httplib::Request& request, httplib::Response& response) {
    // The route's pattern has already checked the path's form.
    QFile file(resourceOf(request.path));
    if (!file.open(QIODevice::ReadOnly)) {
        throw RequestError::notFound("No such picture: " + request.path);
    }
    const QByteArray png = file.readAll();
    response.status = 200;
    response.set_header("Cache-Control", kCacheControl);
    response.set_content(png.toStdString(), "image/png");
}

}  // namespace tindaro::devserver
