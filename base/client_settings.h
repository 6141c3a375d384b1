// ClientSettings: the build's settings (debug entries, demo account, game server), read from the resource
// "config/client".
// Secrets such as the demo password live there, not in code.
#pragma once
#include <string>

#include "engine/core/json.h"

namespace Base {

struct ClientSettings {
    bool ShowDebugBtns = false;
    std::string DemoLogin;
    std::string DemoPassword;
    /// The diagnostic overlay (version and client clock) on the menu and in every mini-game.
    bool ShowDebugPanel = false;
    /// Base URL of the game server; "--server-url" overrides it. Empty: no server, only the offline entries work.
    std::string ServerUrl{};
    /// A window's frames per second at most (0: no cap), for displays that give no vertical sync.
    int MaxFrameRate = 60;

    /// Read once; a missing or unreadable file gives the defaults above and a warning.
    static const ClientSettings& Get();
    /// Tests and the command line may replace the settings.
    static void Set(const ClientSettings& settings);
};
ENGINE_JSON_RECORD(ClientSettings, ShowDebugBtns, DemoLogin, DemoPassword, ShowDebugPanel, ServerUrl, MaxFrameRate)

} // namespace Base
