// arcade-server's settings: the command line over the environment over the configuration file over defaults.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <unistd.h>

#include "engine/core/testing/temp_folder.h"
#include "server/server_options.h"

namespace fs = std::filesystem;
using arcade::ParseServerOptions;

namespace {

// The parser gets its environment through a lookup function and its default paths through a
// struct, so a test sets up a whole installation by filling env and installed before calling
// Parse. The environment of the test process itself is not consulted by that lookup.
class ServerOptionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(_dir / "web");
        // Both default paths start out naming things that do not exist, although a folder "web" is
        // created beside them. A test that leaves them alone therefore sees neither a file nor a
        // web client.
        installed.config = _dir / "absent.conf";
        installed.webDir = _dir / "no-web";
    }

    fs::path File(const std::string& name, const std::string& text) {
        // The unnamed stream is destroyed at the end of the statement, which flushes and closes
        // the file before its path is handed to the parser.
        std::ofstream(_dir / name) << text;
        return _dir / name;
    }
    arcade::OptionsOutcome Parse(const std::vector<std::string>& args) const {
        return ParseServerOptions(
            args,
            [this](const std::string& name) -> std::optional<std::string> {
                // A missing variable gives nullopt while one set to an empty string gives an empty
                // value, so the parser can tell the two apart.
                const auto it = env.find(name);
                return it == env.end() ? std::nullopt : std::optional<std::string>(it->second);
            },
            installed);
    }
    fs::path Dir() const { return _dir; }

    std::map<std::string, std::string> env;
    arcade::InstalledPaths installed;

private:
    // _folder has to stay declared before _dir: members are initialised in declaration order, and
    // _dir is a reference obtained from _folder.
    engine::test::TempFolder _folder{"arcade_options"};
    const fs::path& _dir = _folder.Path();
};

TEST_F(ServerOptionsTest, FlagsOverEnvironmentOverFileOverDefaults) {
    installed.config = File("arcade-server.conf", "# the operator's settings\n"
                                                  "\n"
                                                  "listen = 0.0.0.0:9000\n"
                                                  "  token-hours=48  \n"
                                                  "database = \"host=/run/pg dbname=arcade\"\n"
                                                  "log-level = warn\n"
                                                  "quiet = true\n"
                                                  "web-isolation = false\n");
    // Each setting sits in a different set of layers. token-hours is 48 in the file and 72 here
    // with no flag, so 72 wins; log-level is warn, then debug, then error from the flag. The
    // parser can only ask for names it knows, so the last variable goes unseen.
    env = {{"ARCADE_SERVER_TOKEN_HOURS", "72"},           {"ARCADE_SERVER_LOG_LEVEL", "debug"},
           {"ARCADE_SERVER_WEB_DIR", "/srv/web"},         {"ARCADE_SERVER_WEB_ISOLATION", "true"},
           {"ARCADE_SERVER_TRUSTED_PROXIES", "10.0.0.1"}, {"ARCADE_SERVER_NOT_AN_OPTION", "ignored"}};
    const auto out = Parse({"--log-level", "error", "--no-web-isolation", "--trusted-proxies", "127.0.0.1, ::1"});
    ASSERT_TRUE(out.options) << out.message;
    const arcade::ServerOptions& o = *out.options;
    EXPECT_EQ(o.listen, "0.0.0.0:9000") << "file over default";
    EXPECT_EQ(o.database, "host=/run/pg dbname=arcade") << "quotes and inner spaces";
    EXPECT_EQ(o.tokenHours, 72) << "environment over file";
    EXPECT_EQ(o.webDir, "/srv/web") << "environment over default";
    EXPECT_EQ(o.logLevel, "error") << "flag over environment";
    EXPECT_FALSE(o.webIsolation) << "a negated flag over the environment";
    EXPECT_TRUE(o.quiet) << "a flag from the file";
    EXPECT_EQ(o.trustedProxies, (std::vector<std::string>{"127.0.0.1", "::1"})) << "a list is replaced, not joined";
    EXPECT_EQ(o.threads, 0) << "default: chosen by the database";
    EXPECT_EQ(o.command, arcade::ServerOptions::Command::Serve);

    // The same file and environment without flags show the layer beneath: the log level drops from
    // error to debug, and isolation is true because the environment still beats the file's false.
    const auto plain = Parse({});
    ASSERT_TRUE(plain.options) << plain.message;
    EXPECT_EQ(plain.options->logLevel, "debug");
    EXPECT_TRUE(plain.options->webIsolation);
    EXPECT_EQ(plain.options->trustedProxies, std::vector<std::string>{"10.0.0.1"});
}

TEST_F(ServerOptionsTest, TheConfigurationFileIsFoundOrRefused) {
    const fs::path mine = File("mine.conf", "listen = 127.0.0.1:7000\n");
    struct Case {
        std::vector<std::string> args;
        std::map<std::string, std::string> env;
        std::string listen;    // empty: refused
        std::string complaint; // in the message when refused
    };
    const std::vector<Case> cases{
        {{}, {}, "127.0.0.1:8080", ""}, // the installed file is absent: silently skipped
        {{"--config", mine.string()}, {}, "127.0.0.1:7000", ""},
        {{"--config=" + mine.string()}, {}, "127.0.0.1:7000", ""},
        {{}, {{"ARCADE_SERVER_CONFIG", mine.string()}}, "127.0.0.1:7000", ""},
        {{"--config", (Dir() / "gone.conf").string()}, {}, "", "gone.conf"},
        {{}, {{"ARCADE_SERVER_CONFIG", (Dir() / "gone.conf").string()}}, "", "gone.conf"},
        {{"--config", File("typo.conf", "# ok\nlisen = 1.2.3.4:5\n").string()},
         {},
         "",
         "typo.conf:2: unknown key lisen"},
        {{"--config", File("bare.conf", "listen\n").string()}, {}, "", "bare.conf:1"},
        {{"--config", File("bad.conf", "threads = many\n").string()}, {}, "", "threads"},
        {{"--listen", "127.0.0.1:1", "add-user", "79001112233", "Имя"}, {}, "127.0.0.1:1", ""},
    };
    for (const auto& c : cases) {
        // The whole map is replaced for each row, so a variable from one row cannot reach the
        // next.
        env = c.env;
        const auto out = Parse(c.args);
        const std::string what = c.args.empty() ? "(no arguments)" : c.args.front();
        if (c.listen.empty()) {
            EXPECT_FALSE(out.options) << what;
            EXPECT_NE(out.exitCode, 0) << what;
            EXPECT_NE(out.message.find(c.complaint), std::string::npos) << what << ": " << out.message;
        } else {
            // This has to be fatal, since the next line dereferences the options.
            ASSERT_TRUE(out.options) << what << ": " << out.message;
            EXPECT_EQ(out.options->listen, c.listen) << what;
        }
    }
    env = {};
    const auto user = Parse({"add-user", "79001112233", "Имя"});
    ASSERT_TRUE(user.options);
    EXPECT_EQ(user.options->command, arcade::ServerOptions::Command::AddUser);
    EXPECT_EQ(user.options->name, "Имя");
    // Help yields no options, just like a refusal; the exit code 0 is what tells them apart.
    const auto help = Parse({"--help"});
    EXPECT_FALSE(help.options);
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.message.find("--web-dir"), std::string::npos);
}

TEST_F(ServerOptionsTest, TheInstalledWebFolderIsTheDefaultWhenItExists) {
    EXPECT_EQ(Parse({}).options->webDir, "") << "absent: no web client";
    // This folder was made in SetUp, so only the path changes between the first two checks, not
    // the disk.
    installed.webDir = Dir() / "web";
    EXPECT_EQ(Parse({}).options->webDir, (Dir() / "web").string());
    EXPECT_EQ(Parse({"--web-dir", ""}).options->webDir, "") << "switched off by an empty value";
}

} // namespace
