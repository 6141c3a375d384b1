// SHA-256, for turning the machine id into an application-specific device id that does not reveal it.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

std::array<uint8_t, 32> Sha256(std::string_view data);
/// Lower-case hex of the digest.
std::string Sha256Hex(std::string_view data);

} // namespace engine
