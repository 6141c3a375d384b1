// arcade-server as a child process for the tests that start the executable: an account added from the command
// line, the protocol on a free loopback port, a graceful stop on SIGTERM.
#pragma once
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

class ServerProcess {
public:
    /// Adds the account `login` (password "secret1", named `name`) to the data in `dir`, then serves that data;
    /// `port` stays 0 when either step fails.
    ServerProcess(const std::filesystem::path& dir, const std::string& login, const std::string& name) {
        // A cross build's programs start through its emulator (BA_LAUNCHER is empty natively).
        const std::string add = "echo secret1 | " BA_LAUNCHER BA_SERVER_EXE " --data-dir " + dir.string() +
                                " --password-cost min add-user " + login + " " + name;
        int out[2];
        if (std::system(add.c_str()) != 0 || pipe(out) != 0)
            return;
        _pid = fork();
        if (_pid == 0) {
            dup2(out[1], 2);
            close(out[0]);
            const char* argv[] = {BA_LAUNCHER_ARGV BA_SERVER_EXE,
                                  "--listen",
                                  "127.0.0.1:0",
                                  "--data-dir",
                                  dir.c_str(),
                                  "--password-cost",
                                  "min",
                                  "--quiet",
                                  nullptr};
            execvp(argv[0], const_cast<char* const*>(argv));
            _exit(127);
        }
        close(out[1]);
        _err = fdopen(out[0], "r");
        char line[256];
        while (port == 0 && std::fgets(line, sizeof line, _err))
            std::sscanf(line, "PORT %d", &port);
    }
    ~ServerProcess() { Stop(); }
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    /// Asks for the graceful stop without waiting for it.
    void Terminate() {
        if (_pid > 0 && !_terminated)
            kill(_pid, SIGTERM);
        _terminated = true;
    }

    /// Sends SIGTERM (unless Terminate did) and waits for the exit; the status as waitpid reports it (-1 once
    /// stopped).
    int Stop() {
        int status = -1;
        if (_pid > 0) {
            Terminate();
            waitpid(_pid, &status, 0);
            _pid = -1;
        }
        if (_err)
            fclose(_err);
        _err = nullptr;
        return status;
    }

    int port = 0;

private:
    pid_t _pid = -1;
    bool _terminated = false;
    FILE* _err = nullptr;
};
