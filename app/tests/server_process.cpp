// Starting, reading the port of and stopping a game server child process.
#include "server_process.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sqlite3.h>

#include <cstdlib>

namespace fs = std::filesystem;

ServerProcess::ServerProcess(std::vector<std::string> args, int portStream) {
    int out[2];
    if (::pipe(out) != 0)
        return;
    _pid = ::fork();
    if (_pid == 0) {
        ::dup2(out[1], portStream);
        ::close(out[0]);
        // A cross build's programs start through its emulator (BA_LAUNCHER_ARGV is empty natively).
        const char* launcher[] = {BA_LAUNCHER_ARGV nullptr};
        std::vector<char*> argv;
        for (const char** word = launcher; *word; ++word)
            argv.push_back(const_cast<char*>(*word));
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(out[1]);
    _out = out[0];
    std::string line;
    char c;
    while (port == 0 && ::read(_out, &c, 1) == 1) {
        if (c != '\n') {
            line += c;
            continue;
        }
        if (line.rfind("PORT ", 0) == 0)
            port = std::stoi(line.substr(5));
        line.clear();
    }
}

std::unique_ptr<ServerProcess> ServerProcess::Fake() {
    return std::make_unique<ServerProcess>(std::vector<std::string>{BA_SERVER_EXE, "--port", "0"}, 1);
}

void ServerProcess::AddAccounts(const fs::path& data,
                                const std::vector<std::pair<std::string, std::string>>& accounts) {
    const std::string common = " --data-dir '" + data.string() + "' --password-cost min";
    for (const auto& [login, password] : accounts) {
        const std::string add = "echo '" + password + "' | " BA_LAUNCHER BA_ARCADE_SERVER_EXE + common + " add-user " +
                                login + " Игрок >/dev/null 2>&1";
        [[maybe_unused]] const int existing = std::system(add.c_str()); // fails once the account exists
    }
}

bool ServerProcess::SetExperience(const fs::path& data, const std::string& login, int experience) {
    sqlite3* db = nullptr;
    bool done = sqlite3_open_v2((data / "arcade.sqlite").c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK;
    sqlite3_stmt* update = nullptr;
    done = done && sqlite3_prepare_v2(db, "UPDATE users SET experience = ?1 WHERE phone = ?2", -1, &update, nullptr) ==
                       SQLITE_OK;
    done = done && sqlite3_bind_int(update, 1, experience) == SQLITE_OK &&
           sqlite3_bind_text(update, 2, login.c_str(), -1, SQLITE_TRANSIENT) == SQLITE_OK &&
           sqlite3_step(update) == SQLITE_DONE && sqlite3_changes(db) == 1;
    sqlite3_finalize(update);
    sqlite3_close(db);
    return done;
}

std::unique_ptr<ServerProcess> ServerProcess::Arcade(const fs::path& data,
                                                     const std::vector<std::pair<std::string, std::string>>& accounts) {
    const std::string exe = BA_ARCADE_SERVER_EXE;
    AddAccounts(data, accounts);
    return std::make_unique<ServerProcess>(std::vector<std::string>{exe, "--listen", "127.0.0.1:0", "--data-dir",
                                                                    data.string(), "--password-cost", "min", "--quiet"},
                                           2);
}

ServerProcess::~ServerProcess() {
    if (_pid > 0) {
        ::kill(_pid, SIGTERM);
        ::waitpid(_pid, nullptr, 0);
    }
    if (_out >= 0)
        ::close(_out);
}
