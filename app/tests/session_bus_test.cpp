// The session-bus probe against fake buses on unix sockets: one that accepts and never answers (which would hang
// SDL's start in a window), one that answers the authentication, and none at all.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "app/session_bus.h"
#include "engine/core/testing/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

// A listening socket: the kernel completes connections into its backlog, so a client connects whether or not
// anyone ever accepts.
struct FakeBus {
    explicit FakeBus(const fs::path& path) : path(path) {
        fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un sa{};
        sa.sun_family = AF_UNIX;
        path.string().copy(sa.sun_path, sizeof(sa.sun_path) - 1);
        EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa), 0);
        EXPECT_EQ(::listen(fd, 4), 0);
    }
    ~FakeBus() {
        if (answering.joinable())
            answering.join();
        ::close(fd);
    }
    /// Accepts one connection and answers its first line as a bus does.
    void AnswerOnce() {
        answering = std::thread([this] {
            const int c = ::accept(fd, nullptr, nullptr);
            char buf[128];
            if (c >= 0 && ::recv(c, buf, sizeof buf, 0) > 0) {
                const char ok[] = "OK 0123456789abcdef\r\n";
                (void)::send(c, ok, sizeof ok - 1, MSG_NOSIGNAL);
            }
            if (c >= 0)
                ::close(c);
        });
    }
    std::string Address() const { return "unix:path=" + path.string(); }

    fs::path path;
    int fd = -1;
    std::thread answering;
};

struct SessionBusProbe : ::testing::Test {
    engine::test::TempFolder folder{"ba_bus"};
    const fs::path& dir = folder.Path();
    void TearDown() override { ::unsetenv("DBUS_SESSION_BUS_ADDRESS"); }
};

TEST_F(SessionBusProbe, TellsASilentBusFromOneThatAnswersOrIsNotThere) {
    FakeBus silent(dir / "silent"), answering(dir / "answering");
    answering.AnswerOnce();
    struct Case {
        std::string address;
        app::SessionBus expected;
    };
    const Case cases[] = {
        {silent.Address(), app::SessionBus::Silent},
        {"tcp:host=127.0.0.1,port=9;" + answering.Address() + ",guid=0123", app::SessionBus::Answers},
        {"unix:path=" + (dir / "nobody").string(), app::SessionBus::Refused},
        {"tcp:host=127.0.0.1,port=9", app::SessionBus::Unknown},
        {"", app::SessionBus::Unknown},
    };
    for (const Case& c : cases)
        EXPECT_EQ(app::ProbeSessionBus(c.address, milliseconds(300)), c.expected) << c.address;
}

TEST_F(SessionBusProbe, ASilentBusIsReplacedByOneThatFailsAtOnce) {
    FakeBus silent(dir / "silent");
    ::setenv("DBUS_SESSION_BUS_ADDRESS", silent.Address().c_str(), 1);
    EXPECT_EQ(app::DropSilentSessionBus(milliseconds(100)), app::SessionBus::Silent);
    const std::string now = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    EXPECT_NE(now, silent.Address());
    EXPECT_EQ(app::ProbeSessionBus(now, milliseconds(100)), app::SessionBus::Refused);

    FakeBus answering(dir / "answering");
    answering.AnswerOnce();
    ::setenv("DBUS_SESSION_BUS_ADDRESS", answering.Address().c_str(), 1);
    EXPECT_EQ(app::DropSilentSessionBus(milliseconds(1000)), app::SessionBus::Answers);
    EXPECT_EQ(std::string(std::getenv("DBUS_SESSION_BUS_ADDRESS")), answering.Address()) << "a live bus is kept";
}

} // namespace
