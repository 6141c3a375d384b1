// BA_APP_VERSION comes from the CMake project version, so the version is set in one place.
#include "engine/device/app_version.h"

#ifndef BA_APP_VERSION
#error "BA_APP_VERSION must be defined by the build"
#endif

namespace engine {

const std::string& AppVersion() {
    static const std::string version = BA_APP_VERSION;
    return version;
}

} // namespace engine
