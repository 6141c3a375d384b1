// JSON on nlohmann-json for records and outside input. Records serialise their fields in declaration order;
// decoding outside input is strict about types and 32-bit ranges but lenient about missing and unknown members.
#pragma once
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/guard.h"
#include "engine/core/result.h"

namespace engine::json {

using Json = nlohmann::ordered_json;

/// A member of the wrong type or out of range. Thrown only inside decoding, caught by Decode/DecodeJson.
struct DecodeError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// Parses without throwing; nothing for empty text, non-JSON or trailing garbage.
std::optional<Json> Parse(std::string_view text);

// ---- writing -------------------------------------------------------------------------------------------------
inline void WriteValue(Json& j, int v) {
    j = v;
}
inline void WriteValue(Json& j, int64_t v) {
    j = v;
}
inline void WriteValue(Json& j, bool v) {
    j = v;
}
inline void WriteValue(Json& j, float v) {
    j = v;
}
inline void WriteValue(Json& j, double v) {
    j = v;
}
inline void WriteValue(Json& j, const std::string& v) {
    j = v;
}
template <class T> auto WriteValue(Json& j, const T& v) -> decltype(to_json(j, v)) {
    to_json(j, v);
}
template <class T> void WriteValue(Json& j, const std::shared_ptr<T>& v) {
    if (v) {
        WriteValue(j, *v);
    } else {
        j = nullptr;
    }
}
template <class T> void WriteValue(Json& j, const std::vector<T>& v) {
    j = Json::array();
    for (const auto& e : v) {
        Json item;
        WriteValue(item, e);
        j.push_back(std::move(item));
    }
}
template <class T> void WriteField(Json& j, const char* name, const T& v) {
    Json item;
    WriteValue(item, v);
    j[name] = std::move(item);
}

// ---- reading (strict) ----------------------------------------------------------------------------------------
void ReadValue(const Json& j, int& out);
void ReadValue(const Json& j, int64_t& out);
void ReadValue(const Json& j, bool& out);
void ReadValue(const Json& j, float& out);
void ReadValue(const Json& j, double& out);
void ReadValue(const Json& j, std::string& out);
template <class T> auto ReadValue(const Json& j, T& out) -> decltype(from_json(j, out)) {
    if (!j.is_object()) {
        throw DecodeError("expected an object");
    }
    from_json(j, out);
}
template <class T> void ReadValue(const Json& j, std::shared_ptr<T>& out) {
    if (j.is_null()) {
        out = nullptr;
        return;
    }
    auto value = std::make_shared<T>();
    ReadValue(j, *value);
    out = std::move(value);
}
template <class T> void ReadValue(const Json& j, std::vector<T>& out) {
    if (j.is_null()) {
        out.clear();
        return;
    }
    if (!j.is_array()) {
        throw DecodeError("expected an array");
    }
    out.clear();
    out.reserve(j.size());
    for (const auto& e : j) {
        T item{};
        ReadValue(e, item);
        out.push_back(std::move(item));
    }
}
/// A missing member leaves the default; a wrong type or an out-of-range number throws DecodeError.
template <class T> void ReadField(const Json& j, const char* name, T& out) {
    auto it = j.find(name);
    if (engine::Expected(it == j.end())) {
        return;
    }
    try {
        ReadValue(*it, out);
    } catch (const DecodeError& e) {
        throw DecodeError(std::string(name) + ": " + e.what());
    }
}

/// Decodes a whole value from JSON text; never throws.
template <class T> Result<T> DecodeJson(std::string_view text) {
    auto parsed = Parse(text);
    if (!parsed) {
        return Result<T>::Fail("not JSON");
    }
    try {
        T value{};
        ReadValue(*parsed, value);
        return Result<T>::Ok(std::move(value));
    } catch (const std::exception& e) {
        return Result<T>::Fail(e.what());
    }
}

/// Serialises a value (records in field declaration order).
template <class T> std::string EncodeJson(const T& value) {
    Json j;
    WriteValue(j, value);
    return j.dump();
}

} // namespace engine::json

#define ENGINE_JSON_WRITE_FIELD(field) ::engine::json::WriteField(nlohmann_json_j, #field, nlohmann_json_t.field);
#define ENGINE_JSON_READ_FIELD(field) ::engine::json::ReadField(nlohmann_json_j, #field, nlohmann_json_t.field);

/// Declares to_json/from_json for a record with the given public fields, in declaration order.
/// Use at namespace scope, in the record's namespace.
#define ENGINE_JSON_RECORD(Type, ...)                                                                                  \
    [[maybe_unused]] inline void to_json(::engine::json::Json& nlohmann_json_j, const Type& nlohmann_json_t) {         \
        nlohmann_json_j = ::engine::json::Json::object();                                                              \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(ENGINE_JSON_WRITE_FIELD, __VA_ARGS__))                                \
    }                                                                                                                  \
    [[maybe_unused]] inline void from_json(const ::engine::json::Json& nlohmann_json_j, Type& nlohmann_json_t) {       \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(ENGINE_JSON_READ_FIELD, __VA_ARGS__))                                 \
    }
