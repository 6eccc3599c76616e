#pragma once

#include "platform_channel/method_channel.h"

#include <optional>
#include <string>
#include <string_view>

namespace tindaro {

/// How channel values cross to a host that speaks JSON text (the public C and C++ APIs).
///
/// The module sends its structured arguments, and expects its structured replies, as JSON
/// texts inside text values. Across the API they travel as plain JSON: a text value that
/// holds a JSON object or list is that object or list; any other value is its JSON form.
namespace channel_json {

/// The argument of a call as JSON text ("null" for none).
std::string fromValue(const ChannelValue& value);

/// The value an answer in JSON text stands for; nothing when `json` is not JSON text (or not
/// valid UTF-8).
std::optional<ChannelValue> toValue(std::string_view json);

/// True when `text` is valid UTF-8.
bool isUtf8(std::string_view text);

}  // namespace channel_json
}  // namespace tindaro
