/*
 * Turns a configuration file, environment variables and command-line arguments into one validated
 * set of options, or into an exit code and a message. The parser's own option table also supplies
 * the keys accepted in the file and looked up in the environment. File and environment settings
 * are rewritten as "--key=value" arguments and put ahead of the real ones, so a single parse
 * applies the same checks to all three sources and the last value wins. The configuration path has
 * to be found before that parse, by a separate scan of the arguments.
 */
#include "server/server_options.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

namespace arcade {
namespace {

namespace fs = std::filesystem;

// Strips the carriage return too, so a file with CRLF line endings reads the same. A blank string
// gives an empty one.
std::string Trimmed(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return {};
    return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

// For example, "web-dir" becomes ARCADE_SERVER_WEB_DIR.
std::string EnvName(const std::string& key) {
    std::string name = "ARCADE_SERVER_";
    for (const char c : key)
        name += c == '-' ? '_' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

// The parser keeps references to `o` and `proxies` and writes to them while parsing, so both must
// outlive the parse. The repeat policy is set first because it applies to options added after it.
void Describe(CLI::App& cli, ServerOptions& o, std::string& proxies) {
    // Later values win: the file's come first, then the environment's, then the command line's.
    cli.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    // Bound to no variable: ConfigArgument has read the path by the time of the parse, and this
    // entry makes the parser accept the option and list it in the help.
    cli.add_option("--config",
                   "configuration file of key = value lines (default: /etc/arcade-server/arcade-server.conf "
                   "when it exists)");
    cli.add_option("--listen", o.listen, "address and port to listen on (port 0 picks a free one)");
    cli.add_option("--data-dir", o.dataDir, "folder of the embedded database (default: the user's data folder)");
    cli.add_option("--database", o.database,
                   "a SQLite file, or a PostgreSQL connection string (postgresql://… or key=value …)");
    cli.add_option("--assets", o.assets, "the client's assets folder (game data)");
    // The range checks values that are given, not the default, so 0 stays in `threads` as the sign
    // that nobody chose a number.
    cli.add_option("--threads", o.threads,
                   "database workers: requests beyond them wait in order (default: 4 on SQLite, 32 on PostgreSQL)")
        ->check(CLI::Range(1, 4096));
    cli.add_option("--io-threads", o.ioThreads, "connection threads (default: a few, from the cores)")
        ->check(CLI::Range(0, 256));
    cli.add_option("--connections", o.connections, "PostgreSQL connections (default: the threads, at most 32)")
        ->check(CLI::Range(1, 1000));
    cli.add_option("--token-hours", o.tokenHours, "lifetime of a sign-in token")->check(CLI::Range(1, 24 * 365));
    cli.add_option("--login-failures", o.loginFailures, "failed logins allowed per login and minute")
        ->check(CLI::Range(1, 1000));
    cli.add_option("--password-cost", o.passwordCost, "password hashing work: interactive, moderate or min (tests)")
        ->check(CLI::IsMember({"interactive", "moderate", "min"}));
    cli.add_flag("--quiet", o.quiet, "no access log");
    cli.add_option("--log-level", o.logLevel, "error, warn, info (the access log) or debug")
        ->check(CLI::IsMember({"error", "warn", "info", "debug"}));
    // The lower bound refuses zero, so a time-out cannot be switched off this way.
    cli.add_option("--head-timeout", o.headTimeout, "seconds for a request's whole head")
        ->check(CLI::Range(0.001, 3600.0));
    cli.add_option("--body-timeout", o.bodyTimeout, "seconds for a request's whole body, and for its answer")
        ->check(CLI::Range(0.001, 3600.0));
    cli.add_option("--idle-timeout", o.idleTimeout, "seconds a kept-alive connection may wait for its next request")
        ->check(CLI::Range(0.001, 86400.0));
    cli.add_option("--web-dir", o.webDir,
                   "folder of the web client, served at / (default: /usr/share/bonus-arcade-web when it exists)");
    cli.add_flag("--web-isolation,!--no-web-isolation", o.webIsolation,
                 "send the cross-origin isolation headers with the web client (default: on)");
    cli.add_option("--trusted-proxies", proxies,
                   "addresses of balancers whose X-Forwarded-For names the client (comma-separated)");
    auto* addUser = cli.add_subcommand("add-user", "create an account; the password is read from standard input");
    addUser->add_option("PHONE", o.phone)->required();
    addUser->add_option("NAME", o.name)->required();
    auto* revokeTokens = cli.add_subcommand("revoke-tokens", "end every session of an account");
    revokeTokens->add_option("PHONE", o.phone)->required();
    cli.add_subcommand("serve", "serve the protocol (the default)");
}

// The value of --config on the command line, if any.
std::optional<std::string> ConfigArgument(const std::vector<std::string>& args) {
    std::optional<std::string> found;
    for (size_t i = 0; i < args.size(); ++i) {
        // A "--config" with nothing after it is passed over here and left for the real parse to
        // report. When the option is repeated the last one wins, as it does for the others.
        if (args[i] == "--config" && i + 1 < args.size())
            found = args[++i];
        else if (args[i].rfind("--config=", 0) == 0)
            found = args[i].substr(9);
    }
    return found;
}

} // namespace

Environment ProcessEnvironment() {
    return [](const std::string& name) -> std::optional<std::string> {
        // Copied at once, since the buffer getenv points to may change when the environment does.
        // A variable set to nothing still counts as set.
        if (const char* v = std::getenv(name.c_str()))
            return std::string(v);
        return std::nullopt;
    };
}

OptionsOutcome ParseServerOptions(const std::vector<std::string>& args, const Environment& env,
                                  const InstalledPaths& installed) {
    OptionsOutcome outcome;
    ServerOptions o;
    CLI::App cli{"arcade-server: the Bonus Arcade game server"};
    std::string proxies;
    Describe(cli, o, proxies);

    std::set<std::string> keys;
    // Subcommand arguments are not in this list, so an account's phone or name cannot come from
    // the file. Only an option's first long name becomes a key: "web-isolation" does,
    // "no-web-isolation" does not. "config" is left out because a file cannot name another file.
    for (const CLI::Option* opt : cli.get_options()) {
        const auto& names = opt->get_lnames();
        if (!names.empty() && names.front() != "help" && names.front() != "config")
            keys.insert(names.front());
    }

    std::vector<std::string> merged;
    std::optional<std::string> config = ConfigArgument(args);
    if (!config)
        config = env(EnvName("config"));
    const bool explicitConfig = config.has_value();
    const fs::path configPath = explicitConfig ? fs::path(*config) : installed.config;
    std::error_code ec;
    // The error_code overload keeps a failed lookup of the installed path from throwing; it then
    // counts as absent. A file named explicitly skips the test, so a missing one reaches the error
    // below.
    if (explicitConfig || fs::exists(configPath, ec)) {
        std::ifstream in(configPath);
        if (!in) {
            outcome.exitCode = 2;
            outcome.message = "arcade-server: cannot read the configuration file " + configPath.string();
            return outcome;
        }
        int number = 0;
        for (std::string line; std::getline(in, line);) {
            // Blank and comment lines are counted too, so the number in an error matches what an
            // editor shows.
            ++number;
            line = Trimmed(line);
            if (line.empty() || line[0] == '#')
                continue;
            // Only the first "=" splits the line, so "database = host=db dbname=arcade" gives the
            // key "database" and the value "host=db dbname=arcade".
            const auto equals = line.find('=');
            const std::string key = equals == std::string::npos ? line : Trimmed(line.substr(0, equals));
            // A flag needs a value here as well: "quiet = true" is accepted, "quiet" alone is not.
            if (equals == std::string::npos || !keys.count(key)) {
                outcome.exitCode = 2;
                outcome.message = "arcade-server: " + configPath.string() + ":" + std::to_string(number) + ": " +
                                  (equals == std::string::npos ? "not a key = value line" : "unknown key " + key);
                return outcome;
            }
            std::string value = Trimmed(line.substr(equals + 1));
            // One pair of quotes is removed after trimming, which lets a value keep spaces at its
            // ends. The size test stops a lone quote from matching as both ends.
            if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
                value = value.substr(1, value.size() - 2);
            // Joined into one argument, so a value that begins with a dash is not read as another
            // option.
            merged.push_back("--" + key + "=" + value);
        }
    }
    for (const std::string& key : keys)
        if (auto value = env(EnvName(key)))
            merged.push_back("--" + key + "=" + *value);
    const size_t fromOutside = merged.size();
    // The real arguments go last to win over the rest, and also because they may hold a
    // subcommand, while the merged settings belong to the main command before it.
    merged.insert(merged.end(), args.begin(), args.end());

    // This overload of CLI11's parse takes its arguments from the back of the vector, so they are
    // handed over in reverse.
    std::vector<std::string> reversed(merged.rbegin(), merged.rend());
    try {
        cli.parse(reversed);
    } catch (const CLI::ParseError& e) {
        std::ostringstream out;
        std::ostringstream err;
        // A request for help also arrives as a ParseError; exit() gives 0 for it and writes to
        // `out`, while real errors give another code and write to `err`.
        outcome.exitCode = cli.exit(e, out, err);
        outcome.message = out.str() + err.str();
        if (!outcome.message.empty() && outcome.message.back() == '\n')
            outcome.message.pop_back();
        // The hint is added only when the file or the environment contributed something, as the
        // faulty value may then not be on the command line.
        if (outcome.exitCode != 0 && fromOutside > 0)
            outcome.message +=
                " (options come from the command line, ARCADE_SERVER_* variables and " + configPath.string() + ")";
        return outcome;
    }
    // The list is split after the parse, so a later source replaces the whole list instead of
    // adding to it. Empty entries are dropped: "a, ,b" gives two addresses.
    std::stringstream list(proxies);
    for (std::string address; std::getline(list, address, ',');)
        if (auto a = Trimmed(address); !a.empty())
            o.trustedProxies.push_back(a);
    if (cli.get_subcommand("add-user")->parsed())
        o.command = ServerOptions::Command::AddUser;
    if (cli.get_subcommand("revoke-tokens")->parsed())
        o.command = ServerOptions::Command::RevokeTokens;
    // A count of zero means no source set the folder, since all of them went through the parser. A
    // folder that was given is kept without checking that it exists.
    if (cli.get_option("--web-dir")->count() == 0 && fs::is_directory(installed.webDir, ec))
        o.webDir = installed.webDir.string();
    // The only place `options` is filled, so every earlier return leaves it empty and tells the
    // caller to stop.
    outcome.options = std::move(o);
    return outcome;
}

} // namespace arcade
