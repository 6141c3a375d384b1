/*
 * Parses JSON text and converts single JSON values to C++ scalars. Each ReadValue checks the JSON
 * type first and throws DecodeError on a mismatch, before it assigns its output. The int and float
 * readers go through the int64_t and double ones, then check the narrower range.
 */
#include "engine/core/json.h"

#include <cmath>

namespace engine::json {

std::optional<Json> Parse(std::string_view text) {
    // The final false turns exceptions off, so bad text comes back as a discarded value.
    Json parsed = Json::parse(text.begin(), text.end(), nullptr, false);
    if (parsed.is_discarded()) {
        return std::nullopt;
    }
    return parsed;
}

void ReadValue(const Json& j, int64_t& out) {
    if (j.is_number_integer()) {
        // Values above the int64_t maximum are held as unsigned and would turn negative in the
        // cast.
        if (j.is_number_unsigned() && j.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
            throw DecodeError("number out of range");
        }
        out = j.get<int64_t>();
        return;
    }
    throw DecodeError(std::string("expected an integer, got ") + j.type_name());
}

void ReadValue(const Json& j, int& out) {
    int64_t wide = 0;
    ReadValue(j, wide);
    if (wide < std::numeric_limits<int32_t>::min() || wide > std::numeric_limits<int32_t>::max()) {
        throw DecodeError("number outside 32 bits");
    }
    out = static_cast<int>(wide);
}

void ReadValue(const Json& j, bool& out) {
    if (!j.is_boolean()) {
        throw DecodeError(std::string("expected a boolean, got ") + j.type_name());
    }
    out = j.get<bool>();
}

void ReadValue(const Json& j, double& out) {
    if (!j.is_number()) {
        throw DecodeError(std::string("expected a number, got ") + j.type_name());
    }
    out = j.get<double>();
}

void ReadValue(const Json& j, float& out) {
    double wide = 0;
    ReadValue(j, wide);
    // 1e39 is a finite double but exceeds the largest float, about 3.4e38.
    if (!std::isfinite(wide) || std::fabs(wide) > std::numeric_limits<float>::max()) {
        throw DecodeError("number outside float range");
    }
    out = static_cast<float>(wide);
}

void ReadValue(const Json& j, std::string& out) {
    if (!j.is_string()) {
        throw DecodeError(std::string("expected a string, got ") + j.type_name());
    }
    out = j.get<std::string>();
}

} // namespace engine::json
