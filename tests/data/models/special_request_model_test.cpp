#include "data/models/special_request_model.h"

#include "support/json_cases.h"

namespace tindaro {
namespace {

using nlohmann::json;

const json kPet = {{"_id", "req-pet"},
                   {"name_vi_vn", "Mang thú cưng"},
                   {"name_en_us", "Bring a pet"},
                   {"icon_url", "https://cdn.zorvane.vn/requests/pet.png"},
                   {"type", "BOOLEAN"},
                   {"service_id", "bike"},
                   {"description_vi_vn", "Thú cưng trong lồng"},
                   {"description_en_us", "Pets in a cage"},
                   {"price", 10000},
                   {"description_url", "https://zorvane.vn/help/pets"}};

TEST(SpecialRequestModelTest, ReadsEveryField) {
    const auto request = SpecialRequestModel::fromJson(kPet, Language::vi);
    EXPECT_EQ(request, (SpecialRequest{.id = "req-pet",
                                       .name = "Mang thú cưng",
                                       .iconUrl = "https://cdn.zorvane.vn/requests/pet.png",
                                       .type = "BOOLEAN",
                                       .serviceId = "bike",
                                       .description = "Thú cưng trong lồng",
                                       .price = 10000.0,
                                       .descriptionUrl = "https://zorvane.vn/help/pets"}));
}

TEST(SpecialRequestModelTest, TextsInTheDisplayLanguageOnly) {
    struct Case {
        const char* name;
        Language language;
        std::vector<const char*> removed;
        std::string shownName;
        std::string shownDescription;
    };
    const std::vector<Case> cases{
        {"Vietnamese", Language::vi, {}, "Mang thú cưng", "Thú cưng trong lồng"},
        {"English", Language::en, {}, "Bring a pet", "Pets in a cage"},
        {"Vietnamese without Vietnamese texts",
         Language::vi,
         {"name_vi_vn", "description_vi_vn"},
         "",
         ""},
        {"English without English name", Language::en, {"name_en_us"}, "", "Pets in a cage"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto document = kPet;
        for (const char* key : c.removed) {
            document.erase(key);
        }
        const auto request = SpecialRequestModel::fromJson(document, c.language);
        EXPECT_EQ(request.name, c.shownName);
        EXPECT_EQ(request.description, c.shownDescription);
    }
}

TEST(SpecialRequestModelTest, RefusesMalformedRequests) {
    test::checkReaderCases(
        kPet, [](const json& d) { SpecialRequestModel::fromJson(d, Language::en); },
        {{"only the id",
          [](json& d) {
              d = json{{"_id", "req-pet"}};
          },
          nullptr},
         {"real price", [](json& d) { d["price"] = 10000.5; }, nullptr},
         {"id missing", [](json& d) { d.erase("_id"); }, "_id"},
         {"price a text", [](json& d) { d["price"] = "10000"; }, "price"},
         {"unshown name of the wrong kind", [](json& d) { d["name_vi_vn"] = 1; }, "name_vi_vn"},
         {"type a boolean", [](json& d) { d["type"] = true; }, "type"}});
}

TEST(SpecialRequestModelTest, WritesOnlyTheId) {
    EXPECT_EQ((SpecialRequestModel{{.id = "req-pet", .name = "Mang thú cưng", .price = 1.0}})
                  .toJson()
                  .dump(),
              R"({"_id":"req-pet"})");
}

}  // namespace
}  // namespace tindaro
