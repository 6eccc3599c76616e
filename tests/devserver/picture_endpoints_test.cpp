#include "picture_endpoints.h"
#include "stand_in_fixture.h"

#include <gtest/gtest.h>
#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <memory>
#include <set>
#include <string>

namespace tindaro::devserver::test {
namespace {

// Saigon's centre, where every ride service of the data is offered.
constexpr double kLat = 10.7725;
constexpr double kLng = 106.698;

struct Fetched {
    int status = 0;
    QByteArray body;
    QByteArray contentType;
    QByteArray cacheControl;
};

/// The stand-in's answers with the pictures they name, fetched as an image element fetches
/// them: a plain GET of the URL as given, without the API's headers.
class DevServerPicturesTest : public StandInTest {
protected:
    Fetched fetch(const std::string& url) {
        QNetworkRequest request{QUrl(QString::fromStdString(url))};
        const std::unique_ptr<QNetworkReply> reply(network.get(request));
        EXPECT_TRUE(tindaro::test::spinUntil([&] { return reply->isFinished(); }))
            << "no answer in time for " << url;
        return {reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
                reply->readAll(), reply->rawHeader("Content-Type"),
                reply->rawHeader("Cache-Control")};
    }

    /// Every picture URL of the services offered here (their own icons and their special
    /// requests'), of the user's payment methods and of the book-now drivers.
    std::set<std::string> pictureUrls() {
        std::set<std::string> urls;
        for (const auto& service : servicesAt(kLat, kLng)) {
            urls.insert(service.iconUrl);
            for (const auto& request : service.requests.value_or(std::vector<SpecialRequest>{})) {
                if (request.iconUrl) {
                    urls.insert(*request.iconUrl);
                }
            }
        }
        for (const auto& method : paymentMethods()) {
            urls.insert(method.iconUrl);
        }
        // The book-now drivers' portraits, as the driver look-up answers them.
        const auto drivers =
            PictureEndpoints::pointedAt(DevServer::data("drivers"), server.baseUrl());
        for (const auto& entry : drivers["booknow"]) {
            if (entry["driver"].contains("driver_avatar")) {
                urls.insert(entry["driver"]["driver_avatar"].get<std::string>());
            }
        }
        return urls;
    }

    QNetworkAccessManager network;
};

TEST_F(DevServerPicturesTest, TheIconsItsAnswersNameAreServedByTheStandInWithoutSignIn) {
    const auto urls = pictureUrls();
    // Three services, five special requests, the user's payment methods and the drivers.
    ASSERT_GE(urls.size(), 15U);
    for (const auto& url : urls) {
        SCOPED_TRACE(url);
        ASSERT_TRUE(url.starts_with(server.baseUrl() + "/static/tindaro/"));
        const auto answer = fetch(url);
        ASSERT_EQ(answer.status, 200) << answer.body.toStdString();
        EXPECT_EQ(answer.contentType, "image/png");
        EXPECT_TRUE(answer.cacheControl.contains("max-age=")) << answer.cacheControl.toStdString();
        const QImage image = QImage::fromData(answer.body, "PNG");
        ASSERT_FALSE(image.isNull()) << "not a PNG";
        // Square and drawn for a high-density screen: 3 device pixels per logical pixel of
        // the 24 to 64 the screens show them at.
        EXPECT_EQ(image.width(), image.height());
        EXPECT_GE(image.width(), 72);
        EXPECT_GT(qAlpha(image.pixel(image.width() / 2, image.height() / 2)), 0) << "blank";
    }
    const auto path = urls.begin()->substr(server.baseUrl().size());
    const auto received = server.requests().to(path);
    ASSERT_EQ(received.size(), 1U) << "pictures are recorded like every request";
    EXPECT_FALSE(received[0].hasHeader("Authorization"));
}

TEST_F(DevServerPicturesTest, APictureItDoesNotHoldIsNotFound) {
    struct Case {
        const char* path;
        const char* description;
    };
    const Case cases[] = {
        {"/static/tindaro/services/bus.png", "No such picture: /static/tindaro/services/bus.png"},
        {"/static/tindaro/promotions/giam20.png",
         "No such picture: /static/tindaro/promotions/giam20.png"},
        {"/static/tindaro/services/car4.jpg",
         "No such endpoint: /static/tindaro/services/car4.jpg"},
        {"/static/tindaro/Services/car4.png",
         "No such endpoint: /static/tindaro/Services/car4.png"},
        {"/static/tindaro/services/car4.png.png",
         "No such endpoint: /static/tindaro/services/car4.png.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const auto answer = fetch(server.baseUrl() + c.path);
        EXPECT_EQ(answer.status, 404);
        EXPECT_NE(answer.body.indexOf(c.description), -1) << answer.body.toStdString();
    }
}

TEST(PicturePointingTest, OnlyThePictureServersUrlsOfPicturesTheStandInHoldsArePointedAtIt) {
    const std::string base = "http://127.0.0.1:47800";
    const nlohmann::json data{
        {"icon_url", "https://static.zorvane.vn/tindaro/services/car4.png"},
        {"nested",
         {{{"icon_url", "https://static.zorvane.vn/tindaro/payment/cash.png"}},
          {{"icon_url", "https://static.zorvane.vn/tindaro/requests/pet.png"}, {"price", 5000}}}},
        // Drawn by the platform's designers, not by the stand-in: promotion terms accept only
        // the picture server's pictures.
        {"image_url", "https://static.zorvane.vn/tindaro/promotions/giam20.png"},
        {"driver_avatar", "https://static.zorvane.vn/tindaro/drivers/65f2d0c0de00000000000001.png"},
        {"photograph", "https://static.zorvane.vn/tindaro/drivers/65f2d0c0de00000000000001.jpg"},
        {"plain_http", "http://static.zorvane.vn/tindaro/services/car4.png"},
        {"other_host", "https://static.zorvane.vn.example.com/tindaro/services/car4.png"},
        {"climbing", "https://static.zorvane.vn/tindaro/services/../services/car4.png"},
        {"name", "Xe 4 chỗ"},
        {"count", 4},
    };
    auto expected = data;
    expected["icon_url"] = base + "/static/tindaro/services/car4.png";
    expected["nested"][0]["icon_url"] = base + "/static/tindaro/payment/cash.png";
    expected["nested"][1]["icon_url"] = base + "/static/tindaro/requests/pet.png";
    expected["driver_avatar"] = base + "/static/tindaro/drivers/65f2d0c0de00000000000001.png";
    EXPECT_EQ(PictureEndpoints::pointedAt(data, base), expected);
}

}  // namespace
}  // namespace tindaro::devserver::test
