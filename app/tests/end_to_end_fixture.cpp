// The end-to-end fixture's folder and its helpers for running the client.
#include "end_to_end_fixture.h"

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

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
    const auto setting = [&](const std::string& name) {
        const size_t key = settings.find("\"" + name + "\"");
        const size_t open = settings.find('"', settings.find(':', key) + 1);
        return settings.substr(open + 1, settings.find('"', open + 1) - open - 1);
    };
    return {{setting("DemoLogin"), setting("DemoPassword")}};
}

std::vector<int> EndToEnd::Figures(const std::string& out, const std::string& name) {
    std::vector<int> values;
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
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = Read(dir / "out.txt");
    r.err = Read(dir / "err.txt");
    return r;
}

// The X and D-Bus client libraries behind a window keep some memory to the end; the headless runs keep the leak
// checks.
std::string EndToEnd::InWindow(const std::string& env) const {
    return "cd " + Quote(dir) + " && xvfb-run -a -s '-screen 0 1280x720x24' env -u SDL_VIDEODRIVER " + env +
           "ASAN_OPTIONS=detect_leaks=0 " BA_LAUNCHER + Quote(BA_APP_EXE);
}
