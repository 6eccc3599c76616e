#include "domain/params/add_save_place_param.h"

#include <gtest/gtest.h>

namespace tindaro {
namespace {

TEST(AddSavePlaceParamsTest, BodyHasSevenKeysInOrder) {
    AddSavePlaceParams home;
    home.name = "Nhà";
    home.location = {106.7, 10.8};
    home.addressDetail = "Lầu 3";
    home.contactName = "An";
    home.contactNumber = "0901234567";
    AddSavePlaceParams withoutAddress;
    withoutAddress.address.reset();
    struct Case {
        const char* name;
        AddSavePlaceParams params;
        const char* body;
    };
    const std::vector<Case> cases{
        {"where the add-place screen starts", AddSavePlaceParams{},
         R"({"name":"","address":"","type":"favorite_location","location":[],)"
         R"("address_detail":null,"contact_name":null,"contact_number":null})"},
        {"every field, location longitude first", home,
         R"({"name":"Nhà","address":"","type":"favorite_location","location":[106.7,10.8],)"
         R"("address_detail":"Lầu 3","contact_name":"An","contact_number":"0901234567"})"},
        {"absent address", withoutAddress,
         R"({"name":"","address":null,"type":"favorite_location","location":[],)"
         R"("address_detail":null,"contact_name":null,"contact_number":null})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.params.toJson().dump(), c.body);
    }
}

}  // namespace
}  // namespace tindaro
