#include "domain/params/add_save_place_param.h"

#include "core/json/json_writer.h"

namespace tindaro {

namespace {

using nlohmann::ordered_json;

}  // namespace

ordered_json AddSavePlaceParams::toJson() const {
    return ordered_json{
        {"name", name},
        {"address", orNull(address)},
        {"type", type},
        {"location", location},
        {"address_detail", orNull(addressDetail)},
        {"contact_name", orNull(contactName)},
        {"contact_number", orNull(contactNumber)},
    };
}

}  // namespace tindaro
