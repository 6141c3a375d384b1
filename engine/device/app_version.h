// The application's version string, taken from the build's project version.
#pragma once
#include <string>

namespace engine {

/// For example "0.1.0".
const std::string& AppVersion();

} // namespace engine
