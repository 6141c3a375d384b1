// LaunchOptions: the command line of bonus-arcade, parsed with CLI11.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

namespace app {

struct LaunchOptions {
    bool headless = false;
    /// Frames to run before exiting; negative: until the window closes (headless without a script: 600).
    int frames = -1;
    std::string script;
    std::string screenshot;
    std::string prefsDir;
    std::optional<uint32_t> seed;
    /// The game server; unset: the client settings' "ServerUrl"; empty: none.
    std::optional<std::string> serverUrl;
    glm::ivec2 size{1280, 720};
    /// Start this scene instead of the loading scene.
    std::string scene;
    /// Show the diagnostic overlay for this run, whatever the client settings say.
    bool debugPanel = false;
    /// Write the session's input to this file as a script that replays it.
    std::string record;
    /// Echo each script command ("> …") as it runs; without it a script prints only dumps, failures and its summary.
    bool verbose = false;
};

/// "WIDTHxHEIGHT" with both from 64 to 8192; nothing otherwise.
std::optional<glm::ivec2> ParseSize(std::string_view text);

/// Parses argv. Returns nothing when the program should exit at once with `exitCode` (--help, a bad option).
std::optional<LaunchOptions> ParseCommandLine(int argc, char** argv, int& exitCode);

} // namespace app
