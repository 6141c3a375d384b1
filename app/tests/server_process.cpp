// Starting, reading the port of and stopping a game server child process.
#include "server_process.h"

#include <sqlite3.h>

#include <cstdlib>

namespace fs = std::filesystem;

std::unique_ptr<ServerProcess> ServerProcess::Fake() {
    // Port 0 lets the system pick a free port, which the child then reports on stream 1;
    // arcade-server reports its own on stream 2.
    return std::make_unique<ServerProcess>(std::vector<std::string>{BA_SERVER_EXE, "--port", "0"}, 1);
}

// std::system waits for each command to end, so the accounts are added one after another and the
// calls have finished by the time this returns.
void ServerProcess::AddAccounts(const fs::path& data,
                                const std::vector<std::pair<std::string, std::string>>& accounts) {
    const std::string common = " --data-dir '" + data.string() + "' --password-cost min";
    for (const auto& [login, password] : accounts) {
        const std::string add = "echo '" + password + "' | " BA_LAUNCHER BA_ARCADE_SERVER_EXE + common + " add-user " +
                                login + " Игрок >/dev/null 2>&1";
        [[maybe_unused]] const int existing = std::system(add.c_str()); // fails once the account exists
    }
}

// Each step runs only if the ones before it succeeded, so one failure skips the rest and falls
// through to the cleanup.
bool ServerProcess::SetExperience(const fs::path& data, const std::string& login, int experience) {
    sqlite3* db = nullptr;
    // Without the create flag, a missing file makes the open fail instead of leaving an empty
    // database behind.
    bool done = sqlite3_open_v2((data / "arcade.sqlite").c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK;
    sqlite3_stmt* update = nullptr;
    done = done && sqlite3_prepare_v2(db, "UPDATE users SET experience = ?1 WHERE phone = ?2", -1, &update, nullptr) ==
                       SQLITE_OK;
    // An UPDATE that matches no row also ends in SQLITE_DONE; the change count of 1 is what turns
    // an unknown login into false.
    done = done && sqlite3_bind_int(update, 1, experience) == SQLITE_OK &&
           sqlite3_bind_text(update, 2, login.c_str(), -1, SQLITE_TRANSIENT) == SQLITE_OK &&
           sqlite3_step(update) == SQLITE_DONE && sqlite3_changes(db) == 1;
    // The statement goes first, because sqlite3_close refuses while one is outstanding; finalizing
    // null does nothing.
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
