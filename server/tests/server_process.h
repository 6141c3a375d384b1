// arcade-server as a child process for the tests that start the executable: an account added from the command
// line, the protocol on a free loopback port, a graceful stop on SIGTERM.
#pragma once
#include <cstdlib>
#include <filesystem>
#include <string>

#include "server/testing/child_server.h"

class ServerProcess : public arcade::test::ChildServer {
public:
    /// Adds the account `login` (password "secret1", named `name`) to the data in `dir`, then serves that data;
    /// `port` stays 0 when either step fails.
    ServerProcess(const std::filesystem::path& dir, const std::string& login, const std::string& name) {
        // A cross build's programs start through its emulator (BA_LAUNCHER is empty natively).
        const std::string add = "echo secret1 | " BA_LAUNCHER BA_SERVER_EXE " --data-dir " + dir.string() +
                                " --password-cost min add-user " + login + " " + name;
        if (std::system(add.c_str()) != 0)
            return;
        Start(
            {BA_SERVER_EXE, "--listen", "127.0.0.1:0", "--data-dir", dir.string(), "--password-cost", "min", "--quiet"},
            2);
    }
};
