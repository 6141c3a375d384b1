/*
 * Turns argv into LaunchOptions, or into an exit code for the caller to return. CLI11 handles the
 * syntax and fills the bound variables; after that the size, the script file and the server
 * address are checked in that order, and the first failure ends the parse. Those later checks
 * print one line to stderr and give code 2, while CLI11's own exits, help included, take their
 * code from cli.exit.
 */
#include "app/launch_options.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "app/scene_registry.h"
#include "app/script_verbs.h"
#include "engine/net/url.h"

namespace app {
namespace {
// A script is read whole into memory; anything this large is not a script someone wrote or recorded.
constexpr std::uintmax_t kMaxScriptBytes = 1024 * 1024;

// The result is always false, so a check can print, set the code and fail in a single return
// statement.
bool Refuse(int& exitCode, const std::string& message) {
    std::fprintf(stderr, "%s\n", message.c_str());
    exitCode = 2;
    return false;
}

// Refused before anything is opened: a FIFO or a device would block the start, a huge file would fill memory.
bool CheckScript(const std::string& path, int& exitCode) {
    // With an error_code the filesystem calls report failure through it instead of throwing, so a
    // bad path ends in a message. status follows symbolic links: a link to a regular file passes.
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (ec || !std::filesystem::exists(status))
        return Refuse(exitCode, "--script: '" + path + "' does not exist");
    if (!std::filesystem::is_regular_file(status))
        return Refuse(exitCode, "--script: '" + path + "' is not a regular file");
    const auto bytes = std::filesystem::file_size(path, ec);
    // The limit itself is allowed: 1048576 bytes pass, 1048577 are refused.
    if (ec || bytes > kMaxScriptBytes)
        return Refuse(exitCode, "--script: '" + path + "' is larger than 1 MB");
    return true;
}

// Checked as text before the first request, so that a mistyped address never reaches the name resolver.
bool CheckServerUrl(const std::string& url, int& exitCode) {
    std::string why;
    // An empty address means no server, so it is accepted without a check.
    if (url.empty() || engine::net::IsHttpUrl(url, &why))
        return true;
    return Refuse(exitCode,
                  "--server-url: '" + url + "' is not an http:// or https:// address with a host (" + why + ")");
}
} // namespace

std::optional<glm::ivec2> ParseSize(std::string_view text) {
    // sscanf needs a terminating null, which a string_view does not promise, hence the copy.
    const std::string s(text);
    int w = 0, h = 0;
    char x = 0, tail = 0;
    // The count must be exactly 3: "1280x720" fills w, x and h; "1280x720p" also fills tail and
    // gives 4; "1280x" stops at 2. The later tests read the variables only once the count has
    // shown that they were filled.
    if (std::sscanf(s.c_str(), "%d%c%d%c", &w, &x, &h, &tail) != 3 || (x != 'x' && x != 'X') || w < 64 || h < 64 ||
        w > 8192 || h > 8192) {
        return std::nullopt;
    }
    return glm::ivec2(w, h);
}

std::optional<LaunchOptions> ParseCommandLine(int argc, char** argv, int& exitCode) {
    LaunchOptions o;
    CLI::App cli{"Bonus Arcade: the loyalty programme's mini-game client."};
    cli.footer(ScriptHelp());
    cli.add_flag("--headless", o.headless, "No window: fixed 1/60 s steps as fast as the CPU allows");
    cli.add_option("--frames", o.frames, "Run this many frames, then exit (headless default without a script: 600)")
        ->check(CLI::NonNegativeNumber);
    cli.add_option("--script", o.script,
                   "Run a test script (commands below; a regular file of at most 1 MB), then exit");
    cli.add_option("--screenshot", o.screenshot, "Write the last frame as PNG on exit");
    cli.add_option("--prefs-dir", o.prefsDir, "Folder of the stored settings (default: the user's preferences folder)");
    // Bound to a plain integer; the option's count, read after parsing, tells an explicit --seed 0
    // from no seed at all.
    uint32_t seed = 0;
    auto* seedOpt = cli.add_option("--seed", seed, "Seed of the random generator");
    cli.add_option("--server-url", o.serverUrl, "Base URL of the game server");
    std::string size = "1280x720";
    cli.add_option("--size", size, "Window or frame size WIDTHxHEIGHT (720x1280 for a phone shape)")
        ->default_str("1280x720");
    std::string scenes;
    for (const std::string& name : SceneNames())
        scenes += (scenes.empty() ? "" : ", ") + name;
    // The names only feed the help text. An unknown scene passes here and is turned down by
    // StartClient.
    cli.add_option("--scene", o.scene, "Start this scene instead of the loading scene: " + scenes);
    cli.add_flag("--verbose", o.verbose, "Echo each script command as it runs (the '> ' trace)");
    cli.add_flag("--debug-panel", o.debugPanel, "Show the diagnostic overlay (version, client clock) for this run");
    cli.add_option("--record", o.record,
                   "Write the session's input (presses, drags, keys, text) to FILE as a script that replays it");
    try {
        // CLI11 throws for --help as well as for errors; exit prints the fitting text and returns
        // the code, 0 for help.
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        exitCode = cli.exit(e);
        return std::nullopt;
    }
    if (seedOpt->count() > 0)
        o.seed = seed;
    const auto parsedSize = ParseSize(size);
    if (!parsedSize) {
        std::fprintf(stderr, "--size: expected WIDTHxHEIGHT (64..8192), got '%s'\n", size.c_str());
        exitCode = 2;
        return std::nullopt;
    }
    o.size = *parsedSize;
    if (!o.script.empty() && !CheckScript(o.script, exitCode))
        return std::nullopt;
    if (o.serverUrl && !CheckServerUrl(*o.serverUrl, exitCode))
        return std::nullopt;
    return o;
}

} // namespace app
