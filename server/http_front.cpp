/*
 * Turns HTTP requests into calls on the service and its replies into HTTP responses. The
 * constructor sets up one httplib server with its limits, routes, error handlers and log; a route
 * passes on the headers, path parts and body its operation needs and gives the Reply to Send. Bind
 * must come before Serve, which blocks its thread, so Stop is called from another. The service and
 * the log file are only referred to and must outlive the front.
 */
#include "server/http_front.h"

#include <httplib.h>

#include <sys/socket.h>

#include <chrono>
#include <ctime>

#include "engine/core/json.h"
#include "server/refusal.h"

namespace arcade {
namespace {

// When the request on this worker thread began. The pre-routing handler sets it and the logger
// reads it on the same thread, so requests on other workers do not disturb it.
thread_local std::chrono::steady_clock::time_point t_requestStart;

void Send(httplib::Response& res, const Reply& reply) {
    res.status = reply.status;
    if (!reply.token.empty())
        res.set_header("x-quenvar-token", reply.token);
    res.set_content(reply.Body(), "application/json");
}

// gmtime_r fills a local struct, where gmtime would share one buffer between the workers. The text
// takes 20 characters, well within the 32.
std::string Timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

} // namespace

HttpFront::HttpFront(ArcadeService& service, int threads, std::FILE* accessLog)
    : _http(std::make_unique<httplib::Server>()) {
    httplib::Server& http = *_http;
    // At least one worker is made even for 0 threads, since a pool without any would answer
    // nobody.
    http.new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<size_t>(std::max(1, threads))); };
    http.set_payload_max_length(64 * 1024);
    http.set_keep_alive_max_count(1000);
    // Answers are small: without this, each waits for the client's delayed acknowledgement (about 40 ms).
    http.set_tcp_nodelay(true);
    // The library listens with a backlog of 5; the socket is noted here so that Bind can raise it.
    http.set_socket_options([this](socket_t sock) {
        // This callback replaces the library's own socket options, so address reuse has to be set
        // here. It lets a restarted server bind while old connections linger in TIME_WAIT.
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        _listenSocket = sock;
    });
    auto auth = [](const httplib::Request& req) { return req.get_header_value("Authorization"); };
    auto key = [](const httplib::Request& req) { return req.get_header_value("x-idempotency-key"); };

    http.Post("/users/login",
              [&service](const httplib::Request& req, httplib::Response& res) { Send(res, service.Login(req.body)); });
    http.Get("/users/me", [&service, auth](const httplib::Request& req, httplib::Response& res) {
        Send(res, service.Me(auth(req)));
    });
    // The pattern must match the whole path, and matches[1] is its first group. A game name with
    // anything but letters finds no route and gets the 404 envelope.
    http.Post(R"(/games/([A-Za-z]+)/buy-ticket)",
              [&service, auth, key](const httplib::Request& req, httplib::Response& res) {
                  Send(res, service.BuyTicket(auth(req), req.matches[1], req.body, key(req)));
              });
    http.Post(R"(/games/([A-Za-z]+)/start)",
              [&service, auth, key](const httplib::Request& req, httplib::Response& res) {
                  Send(res, service.StartGame(auth(req), req.matches[1], req.body, key(req)));
              });
    http.Post(R"(/games/([A-Za-z]+)/turn/([^/]+))",
              [&service, auth, key](const httplib::Request& req, httplib::Response& res) {
                  Send(res, service.Turn(auth(req), req.matches[1], req.matches[2], req.body, key(req)));
              });
    http.Post(R"(/games/([A-Za-z]+)/end/([^/]+))",
              [&service, auth, key](const httplib::Request& req, httplib::Response& res) {
                  Send(res, service.End(auth(req), req.matches[1], req.matches[2], key(req)));
              });
    http.Get("/collections", [&service, auth](const httplib::Request& req, httplib::Response& res) {
        Send(res, service.Collections(auth(req)));
    });
    http.Post(R"(/collections/([^/]+)/items/([^/]+)/shards)",
              [&service, auth, key](const httplib::Request& req, httplib::Response& res) {
                  Send(res, service.PutShards(auth(req), req.matches[1], req.matches[2], key(req)));
              });
    http.Post(R"(/collections/([^/]+)/reward)",
              [&service, auth, key](const httplib::Request& req, httplib::Response& res) {
                  Send(res, service.ClaimReward(auth(req), req.matches[1], key(req)));
              });
    http.Get("/leaderboard", [&service, auth](const httplib::Request& req, httplib::Response& res) {
        Send(res, service.Leaderboard(auth(req)));
    });

    // Whatever goes wrong, the client reads an envelope, never an HTML page.
    http.set_error_handler([](const httplib::Request&, httplib::Response& res) {
        if (!res.body.empty())
            return; // an operation's own refusal, already an envelope
        // The status is kept and only the body is filled in. A request over the 64 KiB limit
        // arrives with 413 and gets the malformed key, as only 404 has a key of its own here.
        const int status = res.status;
        Send(res, Reply::Fail(status, status == 404 ? keys::kNotFound : keys::kMalformed));
    });
    http.set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
        Send(res, Reply::Fail(500, keys::kServerError));
    });
    http.set_pre_routing_handler([](const httplib::Request&, httplib::Response&) {
        t_requestStart = std::chrono::steady_clock::now();
        return httplib::Server::HandlerResponse::Unhandled;
    });
    if (accessLog) {
        http.set_logger([accessLog](const httplib::Request& req, const httplib::Response& res) {
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t_requestStart).count();
            engine::json::Json line = engine::json::Json::object();
            line["time"] = Timestamp();
            line["remote"] = req.remote_addr;
            line["method"] = req.method;
            line["path"] = req.path;
            line["status"] = res.status;
            // Cut to whole microseconds: 1.23456 ms becomes 1234 and is written as 1.234.
            line["ms"] = static_cast<double>(static_cast<int64_t>(ms * 1000.0)) / 1000.0;
            // The line is written in one call, so lines from several workers do not mix.
            std::fprintf(accessLog, "%s\n", line.dump().c_str());
            std::fflush(accessLog);
        });
    }
}

// Defined here because unique_ptr needs the complete httplib::Server to delete it, and the header
// only declares that class.
HttpFront::~HttpFront() = default;

int HttpFront::Bind(const std::string& host, int port) {
    // bind_to_any_port returns the port or -1; bind_to_port returns a bool, turned here into the
    // same form. The library is already listening after either call, so the listen below only
    // changes the backlog.
    const int bound = port == 0 ? _http->bind_to_any_port(host) : (_http->bind_to_port(host, port) ? port : -1);
    // With the library's backlog, clients connecting at once lose their SYN and wait a second to retry.
    if (bound > 0 && _listenSocket >= 0)
        ::listen(_listenSocket, SOMAXCONN);
    return bound;
}

void HttpFront::Serve() {
    _http->listen_after_bind();
}

void HttpFront::Stop() {
    _http->stop();
}

} // namespace arcade
