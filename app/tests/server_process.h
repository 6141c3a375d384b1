// A game server (the fake one or arcade-server) run as a child process on a free loopback port for the end-to-end
// tests.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// It prints "PORT <n>" once it listens. The fake one prints it on its standard output, arcade-server on its error
// stream, which stays open to the end.
class ServerProcess {
public:
    ServerProcess(std::vector<std::string> args, int portStream);
    /// The fake server, with its built-in account 79001234567 / secret1.
    static std::unique_ptr<ServerProcess> Fake();
    /// arcade-server over the SQLite file in `data`, with the accounts given (login, password), each named "Игрок".
    static std::unique_ptr<ServerProcess> Arcade(const std::filesystem::path& data,
                                                 const std::vector<std::pair<std::string, std::string>>& accounts = {
                                                     {"79001234567", "secret1"}});
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port) + "/"; }
    int port = 0;

private:
    pid_t _pid = -1;
    int _out = -1;
};
