// NetworkConfig: the deployment settings of the online mode, filled by the executable (--server-url) before
// the first login.
#pragma once
#include <string>

namespace Base::Network {

struct NetworkConfig {
    /// Base URL of the game server; each request goes to ServerUrl + path, so it ends with "/" (one is added
    /// when missing). Empty: not configured, and every online request fails with ["noConnection"].
    std::string ServerUrl{};
    float ConnectTimeoutSeconds = 10.f;
    float TotalTimeoutSeconds = 30.f;
    /// The platform's unique device identifier, sent with every login.
    std::string DeviceId{};
};

} // namespace Base::Network
