// A game server (arcade-server or the fake one) run as a child process on a free loopback port, for the tests and
// benchmarks that start the executable. The server prints "PORT <n>" once it listens: the fake one on its standard
// output, arcade-server on its error stream. That stream stays open to the end, so the server never writes into a
// closed pipe. A cross build's programs start through its emulator (BA_LAUNCHER_ARGV, from ba_test_launches; empty
// natively).
#pragma once
#include <csignal>
#include <string>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

#ifndef BA_LAUNCHER_ARGV
#define BA_LAUNCHER_ARGV
#endif

namespace arcade::test {

class ChildServer {
public:
    ChildServer() = default;
    /// Starts `args` (the program first) and waits for its port on the stream `portStream` (1 or 2); `port` stays
    /// 0 when it does not start or ends without one.
    ChildServer(std::vector<std::string> args, int portStream) { Start(std::move(args), portStream); }
    ~ChildServer() { Stop(); }
    ChildServer(const ChildServer&) = delete;
    ChildServer& operator=(const ChildServer&) = delete;

    void Start(std::vector<std::string> args, int portStream) {
        int out[2];
        if (::pipe(out) != 0)
            return;
        _pid = ::fork();
        if (_pid == 0) {
            ::dup2(out[1], portStream);
            ::close(out[0]);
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

    /// Asks for the graceful stop without waiting for it.
    void Terminate() {
        if (_pid > 0 && !_terminated)
            ::kill(_pid, SIGTERM);
        _terminated = true;
    }

    /// Sends SIGTERM (unless Terminate did) and waits for the exit; the status as waitpid reports it (-1 once
    /// stopped, or when it never started).
    int Stop() {
        int status = -1;
        if (_pid > 0) {
            Terminate();
            ::waitpid(_pid, &status, 0);
            _pid = -1;
        }
        if (_out >= 0)
            ::close(_out);
        _out = -1;
        return status;
    }

    /// The child's process id (-1 once stopped): under an emulator, the emulator's.
    pid_t Pid() const { return _pid; }

    int port = 0;

private:
    pid_t _pid = -1;
    bool _terminated = false;
    int _out = -1;
};

} // namespace arcade::test
