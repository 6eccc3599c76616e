#include "body_reader.h"

#include "request_error.h"

#include <algorithm>

namespace tindaro::devserver {

namespace {

using Json = nlohmann::json;

const Json& present(const Json& object, const char* key, const std::string& where,
                    const char* kind) {
    const auto it = object.find(key);
    if (it == object.end()) {
        throw RequestError("Body key \"" + BodyReader::name(where, key) + "\" is missing (" + kind +
                           " expected)");
    }
    return *it;
}

[[noreturn]] void wrongKind(const char* key, const std::string& where, const char* kind,
                            const Json& value) {
    throw RequestError("Body key \"" + BodyReader::name(where, key) + "\" must be " + kind +
                       ", not " + value.type_name());
}

}  // namespace

std::string BodyReader::name(const std::string& where, const std::string& key) {
    return where.empty() ? key : where + "." + key;
}

Json BodyReader::parseObject(const std::string& body) {
    auto parsed = Json::parse(body, nullptr, false);
    if (parsed.is_discarded()) {
        throw RequestError("The body must be JSON");
    }
    if (!parsed.is_object()) {
        throw RequestError(std::string("The body must be a JSON object, not ") +
                           parsed.type_name());
    }
    return parsed;
}

void BodyReader::exactKeys(const Json& object, std::initializer_list<const char*> keys,
                           const std::string& where) {
    for (const auto& item : object.items()) {
        const auto& key = item.key();
        const bool listed =
            std::any_of(keys.begin(), keys.end(), [&](const char* k) { return key == k; });
        if (!listed) {
            throw RequestError("Body key \"" + name(where, key) + "\" is not accepted");
        }
    }
    for (const char* key : keys) {
        if (!object.contains(key)) {
            throw RequestError("Body key \"" + name(where, key) + "\" is missing");
        }
    }
}

std::string BodyReader::text(const Json& object, const char* key, const std::string& where) {
    const auto& value = present(object, key, where, "a text");
    if (!value.is_string()) {
        wrongKind(key, where, "a text", value);
    }
    return value.get<std::string>();
}

std::optional<std::string> BodyReader::textOrNull(const Json& object, const char* key,
                                                  const std::string& where) {
    const auto& value = present(object, key, where, "a text or null");
    if (value.is_null()) {
        return std::nullopt;
    }
    if (!value.is_string()) {
        wrongKind(key, where, "a text or null", value);
    }
    return value.get<std::string>();
}

std::int64_t BodyReader::integer(const Json& object, const char* key, const std::string& where) {
    const auto& value = present(object, key, where, "an integer");
    if (!value.is_number_integer() ||
        (value.is_number_unsigned() && value.get<std::uint64_t>() > INT64_MAX)) {
        wrongKind(key, where, "an integer", value);
    }
    return value.get<std::int64_t>();
}

double BodyReader::real(const Json& object, const char* key, const std::string& where) {
    const auto& value = present(object, key, where, "a real number");
    if (!value.is_number_float()) {
        wrongKind(key, where, "a real number (written with a fraction)", value);
    }
    return value.get<double>();
}

std::optional<double> BodyReader::numberOrNull(const Json& object, const char* key,
                                               const std::string& where) {
    const auto& value = present(object, key, where, "a number or null");
    if (value.is_null()) {
        return std::nullopt;
    }
    if (!value.is_number()) {
        wrongKind(key, where, "a number or null", value);
    }
    return value.get<double>();
}

const Json& BodyReader::list(const Json& object, const char* key, const std::string& where) {
    const auto& value = present(object, key, where, "a list");
    if (!value.is_array()) {
        wrongKind(key, where, "a list", value);
    }
    return value;
}

const Json& BodyReader::object(const Json& value, const std::string& where) {
    if (!value.is_object()) {
        throw RequestError("Body value \"" + where + "\" must be an object, not " +
                           value.type_name());
    }
    return value;
}

}  // namespace tindaro::devserver
