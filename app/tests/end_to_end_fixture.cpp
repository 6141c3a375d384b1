// The end-to-end fixture's folder and its helpers for running the client.
#include "end_to_end_fixture.h"

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

// Runs the real client through a shell and hands its exit code and both output streams back to a
// test. Exec writes the script into the test's folder, builds one command line there and reads
// back out.txt and err.txt, which the next Exec in that folder overwrites. RunOneKickRewardOnline
// repeats Exec against fresh servers and decides from the client's log whether a run counts.
std::string EndToEnd::Read(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string EndToEnd::Quote(const fs::path& p) {
    return std::string(1, '\'').append(p.string()).append(1, '\'');
}

std::string EndToEnd::Script(const std::string& name) {
    return Read(fs::path(BA_SOURCE_DIR) / "app/scripts" / name);
}

std::vector<std::pair<std::string, std::string>> EndToEnd::DemoAccount() {
    const std::string settings = Read(fs::path(BA_SOURCE_DIR) / "assets/config/client.json");
    // Takes the text between the next two quotes after the key's colon, so the value must be a
    // plain string: "DemoLogin": "abc" gives abc.
    const auto setting = [&](const std::string& name) {
        const size_t key = settings.find("\"" + name + "\"");
        const size_t open = settings.find('"', settings.find(':', key) + 1);
        return settings.substr(open + 1, settings.find('"', open + 1) - open - 1);
    };
    return {{setting("DemoLogin"), setting("DemoPassword")}};
}

std::vector<int> EndToEnd::Figures(const std::string& out, const std::string& name) {
    std::vector<int> values;
    // The key ends with the opening quote, so stoi starts on the figure itself and stops at the
    // first character that is no digit: 12/30 gives 12. A text that starts with no number makes
    // stoi throw.
    const std::string key = name + " text=\"";
    for (size_t at = out.find(key); at != std::string::npos; at = out.find(key, at + 1))
        values.push_back(std::stoi(out.substr(at + key.size())));
    return values;
}

Outcome EndToEnd::Exec(const std::string& script, const std::string& args, const fs::path& exe,
                       const std::string& name) {
    const fs::path file = dir / name;
    std::ofstream(file) << script;
    const std::string cmd = "cd " + Quote(dir) + " && " BA_LAUNCHER + Quote(exe) + " --headless --seed 7 --prefs-dir " +
                            Quote(dir / "prefs") + " --script " + Quote(file) + " " + args + " >" +
                            Quote(dir / "out.txt") + " 2>" + Quote(dir / "err.txt");
    const int status = std::system(cmd.c_str());
    Outcome r;
    // A client killed by a signal is usually reported by the shell as 128 plus the signal's
    // number, so a segmentation fault reads 139; -1 means the shell itself did not exit normally.
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = Read(dir / "out.txt");
    r.err = Read(dir / "err.txt");
    return r;
}

namespace {

// The client's log line of the first answer to a request whose path starts so; empty when there is none.
std::string AnswerLine(const std::string& err, const std::string& path) {
    const size_t at = err.find("Answer " + path);
    // On a last line without a newline the length is larger than what remains, and substr cuts it
    // to the end of the text.
    return at == std::string::npos ? std::string() : err.substr(at, err.find('\n', at) - at);
}

} // namespace

Outcome EndToEnd::RunOneKickRewardOnline(const std::string& script, const std::string& args) {
    const auto demo = DemoAccount();
    Outcome r;
    for (int attempt = 0; attempt < 24; ++attempt) {
        const fs::path data = dir / ("reward_server" + std::to_string(attempt));
        fs::remove_all(data);
        // Settings left by the previous attempt must not reach this one.
        fs::remove_all(dir / "prefs");
        ServerProcess::AddAccounts(data, demo);
        // A new player's first level needs 1000.
        if (!ServerProcess::SetExperience(data, demo[0].first, 999)) {
            ADD_FAILURE() << "the demo account's experience could not be set in " << data;
            return r;
        }
        const auto server = ServerProcess::Arcade(data, {});
        if (server->port <= 0) {
            ADD_FAILURE() << "arcade-server did not start over " << data;
            return r;
        }
        r = Exec(script, args + " --server-url " + server->Url());
        const bool saved = AnswerLine(r.err, "games/Penalty/turn/").find("\"finished\":false") != std::string::npos;
        const bool noExperience =
            AnswerLine(r.err, "games/Penalty/end/").find("\"experience\":0,") != std::string::npos;
        // Only the two chance outcomes are played again; any other failure returns at once, so
        // retries cannot hide it.
        if (r.code == 0 || !(saved || noExperience))
            return r;
    }
    ADD_FAILURE() << "24 runs in a row had the kick saved or a win that paid no experience";
    return r;
}

// The X and D-Bus client libraries behind a window keep some memory to the end; the headless runs keep the leak
// checks.
std::string EndToEnd::InWindow(const std::string& env) const {
    // `env` runs straight into ASAN_OPTIONS, so a non-empty one must end with a space.
    return "cd " + Quote(dir) + " && xvfb-run -a -s '-screen 0 1280x720x24' env -u SDL_VIDEODRIVER " + env +
           "ASAN_OPTIONS=detect_leaks=0 " BA_LAUNCHER + Quote(BA_APP_EXE);
}
