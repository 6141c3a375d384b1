// ServerOptions: arcade-server's settings, each from the command line, the environment
// (ARCADE_SERVER_<NAME>, upper-cased, "-" as "_") or a configuration file ("key = value" lines, keys the long
// option names), in that order of precedence over the defaults.
#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace arcade {

struct ServerOptions {
    enum class Command { Serve, AddUser, RevokeTokens };
    Command command = Command::Serve;
    std::string phone; // add-user, revoke-tokens
    std::string name;  // add-user

    std::string listen = "127.0.0.1:8080";
    std::string dataDir;
    std::string database;
    std::string assets;
    std::string passwordCost = "interactive";
    int threads = 0; // from the database
    int ioThreads = 0;
    int connections = 0;
    int tokenHours = 24 * 30;
    int loginFailures = 5;
    bool quiet = false;
    std::string logLevel = "info";
    double headTimeout = 10;
    double bodyTimeout = 30;
    double idleTimeout = 60;
    std::string webDir;
    bool webIsolation = true;
    std::vector<std::string> trustedProxies;
};

/// Where the installed server looks when nothing says otherwise; each is used only when it exists.
struct InstalledPaths {
    std::filesystem::path config = "/etc/arcade-server/arcade-server.conf";
    std::filesystem::path webDir = "/usr/share/bonus-arcade-web";
};

struct OptionsOutcome {
    /// Empty when the program should end at once with `exitCode` (help asked for, or an error).
    std::optional<ServerOptions> options;
    int exitCode = 0;
    /// The help text or what is wrong, to print.
    std::string message;
};

/// The variable's value, or nothing when it is not set.
using Environment = std::function<std::optional<std::string>(const std::string& name)>;
Environment ProcessEnvironment();

/// `args` without the program's name. A file given with --config (or ARCADE_SERVER_CONFIG) must exist; the
/// installed one is skipped when absent. An unknown key in the file is an error naming its line.
OptionsOutcome ParseServerOptions(const std::vector<std::string>& args, const Environment& env,
                                  const InstalledPaths& installed = {});

} // namespace arcade
