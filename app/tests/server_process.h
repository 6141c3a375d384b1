// A game server (the fake one or arcade-server) run as a child process on a free loopback port for the end-to-end
// tests.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "server/testing/child_server.h"

class ServerProcess : public arcade::test::ChildServer {
public:
    /// `args`, the program first; "PORT <n>" is read from its stream `portStream` (1 or 2).
    ServerProcess(std::vector<std::string> args, int portStream) : ChildServer(std::move(args), portStream) {}
    /// The fake server, with its built-in account 79001234567 / secret1.
    static std::unique_ptr<ServerProcess> Fake();
    /// Creates the accounts given (login, password), each named "Игрок", in arcade-server's SQLite file in `data`
    /// through the server's add-user; an account that exists already is left as it is.
    static void AddAccounts(const std::filesystem::path& data,
                            const std::vector<std::pair<std::string, std::string>>& accounts);
    /// Sets the experience of the account `login` in arcade-server's SQLite file in `data`, while no server runs
    /// over it; false when there is no such account or the file cannot be written.
    static bool SetExperience(const std::filesystem::path& data, const std::string& login, int experience);
    /// arcade-server over the SQLite file in `data`, with the accounts given added first (AddAccounts).
    static std::unique_ptr<ServerProcess> Arcade(const std::filesystem::path& data,
                                                 const std::vector<std::pair<std::string, std::string>>& accounts = {
                                                     {"79001234567", "secret1"}});

    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port) + "/"; }
};
