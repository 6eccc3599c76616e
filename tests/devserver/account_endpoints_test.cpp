#include "data/models/save_place_model.h"
#include "domain/params/add_save_place_param.h"
#include "picture_endpoints.h"
#include "stand_in_fixture.h"

#include <gmock/gmock.h>

namespace tindaro::devserver {
namespace {

using test::kUser1Token;
using test::kUser2Token;

using DevServerAccountTest = test::StandInTest;

TEST_F(DevServerAccountTest, PaymentMethodsAreEachUsersOwn) {
    struct Case {
        const char* token;
        const char* userId;
    };
    for (const auto& c : {Case{kUser1Token, "0901234567"}, Case{kUser2Token, "0987654321"}}) {
        SCOPED_TRACE(c.userId);
        const auto methods = paymentMethods(c.token);
        // As the data say, with the icons the stand-in serves itself pointed at it.
        const auto data =
            PictureEndpoints::pointedAt(DevServer::data("payment_methods"), server.baseUrl());
        const auto& expected = data["users"][c.userId]["methods"];
        ASSERT_EQ(methods.size(), expected.size());
        int defaults = 0;
        for (std::size_t i = 0; i < methods.size(); ++i) {
            const auto& method = methods[i];
            EXPECT_EQ(method.code, expected[i]["code"].get<std::string>());
            // The thirteen keys come back as the module writes them for the host.
            EXPECT_EQ(nlohmann::json::parse(PaymentMethodModel::fromEntity(method).toJson().dump()),
                      expected[i]);
            defaults += method.isDefault ? 1 : 0;
            if (method.isCardType()) {
                ASSERT_TRUE(method.extraData && method.extraData->cardNumber);
                EXPECT_EQ(method.getFormattedCardNumber(),
                          "***" + method.extraData->cardNumber->substr(
                                      method.extraData->cardNumber->size() - 4));
                EXPECT_EQ(method.extraData->isLinked, true);
                EXPECT_EQ(method.getCreateOrderMethodCode(), "CARD");
            } else {
                EXPECT_FALSE(method.extraData);
            }
        }
        EXPECT_EQ(defaults, 1);
    }
    const auto first = paymentMethods(kUser1Token);
    EXPECT_TRUE(std::ranges::any_of(first, [](const auto& m) { return m.code == "CASH"; }));
    EXPECT_TRUE(std::ranges::any_of(first, [](const auto& m) { return m.code == "WALLET"; }));
    EXPECT_TRUE(std::ranges::count_if(first, [](const auto& m) { return m.isCardType(); }) >= 2);
}

std::vector<SavePlace> read(const nlohmann::json& list) {
    std::vector<SavePlace> places;
    for (const auto& item : list) {
        places.push_back(SavePlaceModel::fromJson(item));
    }
    return places;
}

TEST_F(DevServerAccountTest, SavedPlacesStayWhileTheServerRuns) {
    const auto seeded = read(ok(get("/api/v3/private/user-place")));
    const auto& expected = DevServer::data("saved_places")["users"]["0901234567"];
    ASSERT_EQ(seeded.size(), expected.size());
    EXPECT_EQ(seeded[0].name, expected[0]["name"].get<std::string>());
    const auto home = seeded[0].mapToRouteStop();
    EXPECT_EQ(home.lat, expected[0]["location"]["coordinates"][1].get<double>());

    AddSavePlaceParams params;
    params.name = "Phòng gym";
    params.address = "Vincom Center, 72 Lê Thánh Tôn, Bến Nghé, Quận 1, Hồ Chí Minh";
    params.location = {106.7017, 10.7781};
    params.contactNumber = "0909000111";
    const auto answer = ok(post("/api/v3/private/user-place", params.toJson()));
    const auto added = SavePlaceModel::fromJson(answer);
    EXPECT_EQ(added.name, "Phòng gym");
    EXPECT_EQ(added.address, *params.address);
    EXPECT_EQ(added.location.coordinates, params.location);
    EXPECT_EQ(answer["contact_number"], "0909000111");
    EXPECT_EQ(answer["address_detail"], "") << "absent texts come back empty";
    EXPECT_EQ(answer["user_id"], "0901234567");

    const auto after = read(ok(get("/api/v3/private/user-place")));
    ASSERT_EQ(after.size(), seeded.size() + 1);
    EXPECT_EQ(after.front().name, "Phòng gym") << "the newest first";

    EXPECT_EQ(read(ok(get("/api/v3/private/user-place", {}, kUser2Token))).size(),
              DevServer::data("saved_places")["users"]["0987654321"].size())
        << "another user's places are untouched";
}

}  // namespace
}  // namespace tindaro::devserver
