// fake-game-server: the game protocol over HTTP on loopback for local runs and end-to-end tests. Its answers
// are decided by the client's own offline server, stepped in a private world; it checks the credentials it was
// started with and the bearer token it hands out.
//   fake-game-server [--port N] [--login L] [--password P]     prints "PORT <n>" once it listens
#include <httplib.h>

#include <csignal>
#include <cstdio>
#include <iostream>
#include <mutex>
#include <string>

#include "catalogue/game_data.h"
#include "engine/core/json.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/scene/world.h"
#include "network/offline_network_controller.h"
#include "records/entities.h"

namespace {
using Base::Network::ErrorKeys;
using engine::json::Json;

// An empty component: it adds no behaviour and only gives the controller an object inside the
// private world to be built on.
struct Host : engine::Component {};

// State shared by all the request handlers. httplib runs handlers on worker threads, so each one
// takes `lock` first and holds it until its reply is filled in; the world is therefore stepped for
// one request at a time.
struct Server {
    std::mutex lock;
    engine::World world;
    Host* host = nullptr;
    // Declared after `world` because members are destroyed in reverse order: the controller goes
    // before the world that holds its host.
    std::unique_ptr<Base::Network::OfflineNetworkController> controller;
    std::string login = "79001234567";
    std::string password = "secret1";
    // Empty until the first login request; Authorised refuses everything while it is.
    std::string token;
};

// The failure form of the answer: the keys in `errors` and a null `data`. Being a plain function,
// it wins over the template below when the argument is an ErrorKeys.
Json Envelope(const ErrorKeys& errors) {
    Json j = Json::object();
    j["errors"] = errors;
    j["data"] = nullptr;
    return j;
}

// The success form: `errors` is present but empty, and WriteField turns the entity into JSON under
// `data`.
template <class T> Json Envelope(const T& data) {
    Json j = Json::object();
    j["errors"] = Json::array();
    engine::json::WriteField(j, "data", data);
    return j;
}

// The token header is set only when a token is passed, which the login handler alone does; other
// replies leave it out.
void Reply(httplib::Response& res, const Json& body, const std::string& token = {}) {
    if (!token.empty())
        res.set_header("X-Quenvar-Token", token);
    res.set_content(body.dump(), "application/json");
}

// Runs one offline operation to its answer: the offline server answers after a simulated delay.
template <class Call> Json RunToAnswer(Server& s, Call call) {
    Json answer;
    bool done = false;
    // The callback only stores the answer and raises the flag, so an operation that answers at
    // once skips the loop below entirely.
    call([&](Json j) {
        answer = std::move(j);
        done = true;
    });
    // At most 600 steps of 1/60 s, which is 10 seconds of world time. Nothing sleeps between
    // steps, so the simulated delay passes as fast as the world can be stepped.
    for (int i = 0; i < 600 && !done; ++i)
        s.world.Step(1.f / 60.f);
    // An operation still silent after those steps is reported as an error envelope, so the client
    // gets a reply either way.
    return done ? answer : Envelope(ErrorKeys{"server.timeout"});
}

// On false the 401 reply is already written, so the handler must return without touching the
// response or the controller.
bool Authorised(Server& s, const httplib::Request& req, httplib::Response& res) {
    // The empty check matters before the first login: without it a header of just "Bearer " would
    // equal the expected text.
    if (!s.token.empty() && req.get_header_value("Authorization") == "Bearer " + s.token)
        return true;
    res.status = 401;
    Reply(res, Envelope(ErrorKeys{"user.unauthorized"}));
    return false;
}

// Reads one integer from a JSON body. A body that does not parse, is not an object, or lacks an
// integer under `name` gives -1, which the handlers pass on for the controller to judge:
// {"rateId": 2} gives 2, {"rateId": "2"} gives -1.
int IntMember(const httplib::Request& req, const char* name) {
    auto body = engine::json::Parse(req.body);
    if (!body || !body->is_object() || !(*body)[name].is_number_integer())
        return -1;
    return (*body)[name].get<int>();
}

// T can't be deduced from `done`, so callers spell out the entity type. `done` is captured by copy
// because the reference is bound to a temporary std::function, made from the caller's lambda, that
// is gone before a delayed answer arrives.
template <class T> auto OnData(const std::function<void(Json)>& done) {
    return [done](const T& data) { done(Envelope(data)); };
}
// The error counterpart of OnData. Each operation gets both, so whichever one the controller calls
// ends the wait in RunToAnswer.
auto OnError(const std::function<void(Json)>& done) {
    return [done](const ErrorKeys& errors) { done(Envelope(errors)); };
}
} // namespace

// Returns 0 after the help text or once listening ends, and 2 when the game data does not load or
// the port can't be bound.
int main(int argc, char** argv) {
    // Help is looked for in a pass of its own, so it is found at any position and before anything
    // is loaded.
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        if (flag == "--help" || flag == "-h") {
            std::cout << "Usage: fake-game-server [--port N] [--login LOGIN] [--password PASSWORD]\n"
                         "A loopback game server for local runs and the end-to-end tests: it answers the client's\n"
                         "protocol on 127.0.0.1 with the offline server's decisions. --port 0 picks a free port;\n"
                         "it prints \"PORT <n>\" once it listens. The default account is 79001234567 / secret1.\n";
            return 0;
        }
    }
    Server s;
    int port = 0;
    // Flags are read in pairs, a name and then its value. With "--port 8080 --login" the port is
    // taken and the last flag, having no value, is ignored; an unknown flag is skipped along with
    // its value.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        if (flag == "--port")
            port = std::stoi(argv[i + 1]);
        if (flag == "--login")
            s.login = argv[i + 1];
        if (flag == "--password")
            s.password = argv[i + 1];
    }
    // A fixed seed, set before the controller exists, so that each run starts from the same random
    // state.
    engine::Random::InitState(1234);
    s.host = &s.world.CreateObject("FakeServer").AddComponent<Host>();
    auto data = Base::MiniGames::GameData::Load();
    if (!data) {
        std::cerr << "game data: " << data.error() << "\n";
        return 2;
    }
    // Built only after the check above, since value() needs a successful load.
    s.controller = std::make_unique<Base::Network::OfflineNetworkController>(*s.host, data.value());
    using Base::Network::CollectionEntity;
    using Base::Network::GameResultEntity;
    using Base::Network::GameTurnEntity;
    using Base::Network::LeaderboardEntity;
    using Base::Network::UserEntity;
    using CollectionList = std::vector<std::shared_ptr<CollectionEntity>>;

    // The handlers capture `s` by reference. That holds because `http` is declared after it, and
    // main stays in listen_after_bind while requests are served.
    httplib::Server http;
    http.Post("/users/login", [&](const httplib::Request& req, httplib::Response& res) {
        std::lock_guard guard(s.lock);
        // Each login request replaces the token, so one handed out earlier no longer passes
        // Authorised.
        s.token = "tok-" + engine::Guid::NewGuid().ToString();
        auto body = engine::json::Parse(req.body);
        // Missing members read as empty strings. The device id only has to be present and
        // non-empty; it is not compared with anything.
        const bool ok = body && body->is_object() && body->value("login", "") == s.login &&
                        body->value("password", "") == s.password && !body->value("deviceId", "").empty();
        if (!ok) {
            Reply(res, Envelope(ErrorKeys{"user.login.wrong"}), s.token); // a token even on failure
            return;
        }
        Reply(res,
              RunToAnswer(s,
                          [&](auto done) {
                              s.controller->Login(s.login, "", OnData<std::shared_ptr<UserEntity>>(done),
                                                  OnError(done));
                          }),
              s.token);
    });
    http.Get("/users/me", [&](const httplib::Request& req, httplib::Response& res) {
        std::lock_guard guard(s.lock);
        if (!Authorised(s, req, res))
            return;
        Reply(res, RunToAnswer(s, [&](auto done) {
                  s.controller->GetUser(OnData<std::shared_ptr<UserEntity>>(done), OnError(done));
              }));
    });
    // The group takes letters only and must match the whole path, so "/games/abc/buy-ticket" gives
    // "abc" as matches[1], while a name with a digit finds no route.
    http.Post(R"(/games/([A-Za-z]+)/buy-ticket)", [&](const httplib::Request& req, httplib::Response& res) {
        std::lock_guard guard(s.lock);
        if (!Authorised(s, req, res))
            return;
        const std::string game = req.matches[1];
        const int rate = IntMember(req, "rateId");
        Reply(res, RunToAnswer(s, [&](auto done) {
                  s.controller->BuyTicket(game, rate, OnData<std::shared_ptr<UserEntity>>(done), OnError(done));
              }));
    });
    http.Post(R"(/games/([A-Za-z]+)/start)", [&](const httplib::Request& req, httplib::Response& res) {
        std::lock_guard guard(s.lock);
        if (!Authorised(s, req, res))
            return;
        const std::string game = req.matches[1];
        const int rate = IntMember(req, "rateId");
        Reply(res, RunToAnswer(s, [&](auto done) {
                  // Used in place of OnData because the turn may need an id before it is put into
                  // the envelope; an id already set is kept.
                  auto opened = [done](const std::shared_ptr<GameTurnEntity>& turn) {
                      // A real server names the opened game; the client puts the id into the turn and end paths.
                      if (turn && turn->ticketId.empty())
                          turn->ticketId = "game-" + engine::Guid::NewGuid().ToString();
                      done(Envelope(turn));
                  };
                  s.controller->PlayGame(game, rate, opened, OnError(done));
              }));
    });
    // The game and id must be in the path for the route to match, but only the position from the
    // body reaches the controller.
    http.Post(R"(/games/([A-Za-z]+)/turn/([^/]+))", [&](const httplib::Request& req, httplib::Response& res) {
        std::lock_guard guard(s.lock);
        if (!Authorised(s, req, res))
            return;
        const int position = IntMember(req, "position");
        Reply(res, RunToAnswer(s, [&](auto done) {
                  s.controller->DoGameTurn(position, OnData<std::shared_ptr<GameTurnEntity>>(done), OnError(done));
              }));
    });
    // Nothing is read from the body or the path; EndGame takes only the two callbacks.
    http.Post(R"(/games/([A-Za-z]+)/end/([^/]+))", [&](const httplib::Request& req, httplib::Response& res) {
        std::lock_guard guard(s.lock);
        if (!Authorised(s, req, res))
            return;
        Reply(res, RunToAnswer(s, [&](auto done) {
                  s.controller->EndGame(OnData<std::shared_ptr<GameResultEntity>>(done), OnError(done));
              }));
    });
    http.Get("/collections", [&](const httplib::Request& req, httplib::Response& res) {
        std::lock_guard guard(s.lock);
        if (!Authorised(s, req, res))
            return;
        Reply(res, RunToAnswer(s, [&](auto done) {
                  s.controller->GetCollections(OnData<CollectionList>(done), OnError(done));
              }));
    });
    // The pattern admits digits only, so the conversions below never see a sign or a letter. The
    // answer is the collection list, in the same form as GET /collections.
    http.Post(R"(/collections/(\d+)/items/(\d+)/shards)", [&](const httplib::Request& req, httplib::Response& res) {
        std::lock_guard guard(s.lock);
        if (!Authorised(s, req, res))
            return;
        const int collection = std::stoi(req.matches[1]);
        const int item = std::stoi(req.matches[2]);
        Reply(res, RunToAnswer(s, [&](auto done) {
                  s.controller->UseFragmentsOnCollectionItem(collection, item, OnData<CollectionList>(done),
                                                             OnError(done));
              }));
    });
    http.Post(R"(/collections/(\d+)/reward)", [&](const httplib::Request& req, httplib::Response& res) {
        std::lock_guard guard(s.lock);
        if (!Authorised(s, req, res))
            return;
        const int collection = std::stoi(req.matches[1]);
        Reply(res, RunToAnswer(s, [&](auto done) {
                  s.controller->GetCollectionReward(collection, OnData<CollectionList>(done), OnError(done));
              }));
    });
    http.Get("/leaderboard", [&](const httplib::Request& req, httplib::Response& res) {
        std::lock_guard guard(s.lock);
        if (!Authorised(s, req, res))
            return;
        Reply(res, RunToAnswer(s, [&](auto done) {
                  s.controller->GetLeaderboards(OnData<std::vector<std::shared_ptr<LeaderboardEntity>>>(done),
                                                OnError(done));
              }));
    });

    // The two bind calls report differently: bind_to_port says yes or no, bind_to_any_port returns
    // the chosen port or a negative number. Both are brought to one value, where anything not
    // above zero is a failure.
    const int bound =
        port > 0 ? (http.bind_to_port("127.0.0.1", port) ? port : -1) : http.bind_to_any_port("127.0.0.1");
    if (bound <= 0) {
        std::cerr << "cannot listen on 127.0.0.1:" << port << "\n";
        return 2;
    }
    // Printed after the bind, so a script that waits for this line gets the real port even when it
    // asked for 0.
    std::printf("PORT %d\n", bound);
    // Output to a pipe is buffered, and the next call blocks; without the flush the waiting script
    // might never see the port.
    std::fflush(stdout);
    http.listen_after_bind();
    return 0;
}
