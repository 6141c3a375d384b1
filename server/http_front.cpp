/*
 * Runs an HTTP server as coroutines on a few event-loop threads and turns each request into a
 * service call, a metrics page, a web file or a 404. Bind opens the listening socket, Serve spawns
 * the accept loop and runs the event loop, and each accepted socket gets its own coroutine on its
 * own strand. That coroutine reads a request, picks the answer, counts and logs it, writes it and
 * loops while the connection is kept alive. Service calls leave the strand for a worker thread and
 * come back to it with their reply. Connections share a registry under one mutex and an atomic
 * stop flag; stopping closes the acceptor and idle connections first and busy ones after a grace
 * period. Bind must succeed before Serve, which otherwise returns at once.
 */
#include "server/http_front.h"

#include <utility> // before asio: its awaitable.hpp uses std::exchange without including it

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <ctime>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/core/guard.h"
#include "engine/core/json.h"
#include "server/front_metrics.h"
#include "server/refusal.h"
#include "server/static_files.h"
#include "server/worker_pool.h"

// g++ 12 pairs asio's recycling operator new of coroutine frames with the sized delete and warns wrongly.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace arcade {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
using Request = http::request<http::string_body>;
using Response = http::response<http::string_body>;
using Clock = std::chrono::steady_clock;
using boost::system::error_code;

// Both limits are set on the parser of each request. Passing the body limit of 65536 bytes is
// answered with 413, passing the head limit of 16384 bytes with 431.
constexpr size_t kMaxBody = 64 * 1024;
constexpr size_t kMaxHead = 16 * 1024;
// Connections taken from the listen queue at one wake-up of the acceptor.
constexpr int kAcceptsAWake = 64;

// UTC time in ISO 8601 form. gmtime_r fills a local struct, where gmtime would share one static
// buffer between the event-loop threads that log at the same time.
std::string Timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

// Splits after the leading slash and keeps empty pieces: "/users/me" gives "users" and "me",
// "/users/" gives "users" and "", and "/" gives a single "". Routes therefore check the exact
// count and test their variable segments for emptiness.
std::vector<std::string> Segments(const std::string& path) {
    std::vector<std::string> out;
    size_t start = 1;
    while (start <= path.size()) {
        const size_t slash = path.find('/', start);
        out.push_back(path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
        if (slash == std::string::npos)
            break;
        start = slash + 1;
    }
    return out;
}

// False for an empty string. The cast matters because isalpha is undefined for negative values,
// which a plain char above 127 can be.
bool Letters(const std::string& s) {
    return !s.empty() &&
           std::all_of(s.begin(), s.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)); });
}

// Undoes percent-encoding in one pass, so "%41" becomes "A" and "%2541" becomes "%41", not "A". A
// percent sign without two hex digits after it is kept as it stands, and a plus sign is not turned
// into a space.
std::string Decoded(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '%' && i + 2 < s.size() && std::isxdigit(static_cast<unsigned char>(s[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(s[i + 2]))) {
            // Both characters were checked to be hex digits, so stoi cannot throw here.
            out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

// A dual-stack listener sees IPv4 clients as "::ffff:a.b.c.d": they are counted by their plain address.
std::string Printed(const asio::ip::address& address) {
    // The version is tested first because to_v6 throws on an IPv4 address.
    if (address.is_v6() && address.to_v6().is_v4_mapped())
        return asio::ip::make_address_v4(asio::ip::v4_mapped, address.to_v6()).to_string();
    return address.to_string();
}

Response EnvelopeResponse(const Reply& reply, unsigned version) {
    Response res{static_cast<http::status>(reply.status), version};
    res.set(http::field::content_type, "application/json");
    if (!reply.token.empty())
        res.set("x-quenvar-token", reply.token);
    res.body() = reply.Body();
    // Sets Content-Length from the body, so it has to come after the body is filled.
    res.prepare_payload();
    return res;
}

// One API call: the route's pattern for the metrics and the work to run on a worker.
struct Call {
    // Holds the pattern with its placeholders, not the requested path, so the route names counted
    // stay a fixed set whatever ids the clients send.
    std::string route;
    std::function<Reply()> work;
};

} // namespace

// The returned function keeps a reference to `db`, which must outlive it. A failure derived from
// std::exception becomes false, so the caller needs no handler of its own. The query blocks, which
// is why it belongs on a worker and not on an event-loop thread.
std::function<bool()> DatabaseHealthCheck(Database& db) {
    return [&db] {
        try {
            db.Transaction([](Session& s) { s.Query("SELECT 1"); });
            return true;
        } catch (const std::exception&) {
            return false;
        }
    };
}

// Everything the event loop shares. The acceptor and the stop timer are used from the `control`
// strand while serving, each connection stays on its own strand, and the registry and the log file
// have a mutex each.
struct HttpFront::Impl {
    // A connection as Stop sees it; touched only on the connection's own strand.
    struct Connection {
        beast::tcp_stream* stream = nullptr;
        bool busy = false; // a whole request is in: it is answered before the connection closes
    };

    // The parameter `options` has been moved from once the member is built, so the body and the
    // pool's initializer read `this->options`. That works because `options` is declared before
    // `pool` and is therefore initialized first.
    Impl(ArcadeService& service, FrontOptions options, std::FILE* accessLog)
        : service(service), options(std::move(options)), accessLog(accessLog), pool(this->options.workers) {
        if (!this->options.webDir.empty())
            web.emplace(this->options.webDir, this->options.webIsolation);
        metrics.AddGauge("arcade_pool_workers", "Database workers.", [this] { return pool.Size(); });
        metrics.AddGauge("arcade_pool_workers_busy", "Database workers running a request.",
                         [this] { return pool.Busy(); });
        metrics.AddGauge("arcade_pool_queue_length", "Requests waiting for a database worker.",
                         [this] { return static_cast<double>(pool.Queued()); });
        // Reading this gauge takes connectionsLock, which is not recursive: the metrics must not
        // be rendered while that lock is held.
        metrics.AddGauge("arcade_http_connections_open", "Open client connections.", [this] {
            std::lock_guard lock(connectionsLock);
            return static_cast<double>(connections.size());
        });
    }

    // Matches method and path to a service call without running it. The closures own copies of the
    // header values, body and path segments, since they run later on another thread; only the
    // service is held by reference. No match, a known path with the wrong method included, gives
    // nullopt, and Answer goes on to the web files and then the 404.
    std::optional<Call> Route(const Request& req, const std::string& path, const std::string& peer) {
        const std::vector<std::string> s = Segments(path);
        const bool get = req.method() == http::verb::get;
        const bool post = req.method() == http::verb::post;
        const std::string auth(req[http::field::authorization]);
        const std::string key(req["x-idempotency-key"]);
        const std::string body = req.body();
        ArcadeService& svc = service;
        auto one = [&](const char* a) { return s.size() == 1 && s[0] == a; };
        if (post && s.size() == 2 && s[0] == "users" && s[1] == "login")
            return Call{"/users/login", [&svc, body, peer] { return svc.Login(body, peer); }};
        if (get && s.size() == 2 && s[0] == "users" && s[1] == "me")
            return Call{"/users/me", [&svc, auth] { return svc.Me(auth); }};
        // For example, a POST to "/games/dice/turn/42" splits into four segments, with "dice" as
        // the game and "42" as the ticket id, and is counted as "/games/:game/turn/:ticket". A
        // game name with a digit or any other non-letter fails Letters and matches none of these
        // routes.
        if (post && s.size() >= 3 && s[0] == "games" && Letters(s[1])) {
            const std::string game = s[1];
            if (s.size() == 3 && s[2] == "buy-ticket")
                return Call{"/games/:game/buy-ticket",
                            [&svc, auth, game, body, key] { return svc.BuyTicket(auth, game, body, key); }};
            if (s.size() == 3 && s[2] == "start")
                return Call{"/games/:game/start",
                            [&svc, auth, game, body, key] { return svc.StartGame(auth, game, body, key); }};
            if (s.size() == 4 && s[2] == "turn" && !s[3].empty())
                return Call{"/games/:game/turn/:ticket",
                            [&svc, auth, game, id = s[3], body, key] { return svc.Turn(auth, game, id, body, key); }};
            if (s.size() == 4 && s[2] == "end" && !s[3].empty())
                return Call{"/games/:game/end/:ticket",
                            [&svc, auth, game, id = s[3], key] { return svc.End(auth, game, id, key); }};
        }
        if (get && one("collections"))
            return Call{"/collections", [&svc, auth] { return svc.Collections(auth); }};
        if (post && s.size() == 5 && s[0] == "collections" && !s[1].empty() && s[2] == "items" && !s[3].empty() &&
            s[4] == "shards")
            return Call{"/collections/:collection/items/:item/shards",
                        [&svc, auth, c = s[1], i = s[3], key] { return svc.PutShards(auth, c, i, key); }};
        if (post && s.size() == 3 && s[0] == "collections" && !s[1].empty() && s[2] == "reward")
            return Call{"/collections/:collection/reward",
                        [&svc, auth, c = s[1], key] { return svc.ClaimReward(auth, c, key); }};
        if (get && one("leaderboard"))
            return Call{"/leaderboard", [&svc, auth] { return svc.Leaderboard(auth); }};
        if (get && one("healthz"))
            return Call{"/healthz", [check = options.healthCheck] {
                            Reply r;
                            // An unset check counts as healthy. Running it through the pool also
                            // means that this answer waits in the same queue as the API calls.
                            if (!check || check()) {
                                r.data = engine::json::Json{{"database", "ok"}};
                                return r;
                            }
                            return Reply::Fail(503, keys::kServerError);
                        }};
        return std::nullopt;
    }

    // Runs `work` on a worker and resumes the caller on its own executor with the answer.
    asio::awaitable<Reply> OnWorker(std::function<Reply()> work) {
        auto initiate = [this, work = std::move(work)](auto handler) mutable {
            // An awaitable's completion handler can be moved but not copied. Behind a shared
            // pointer it can be captured by a job that is itself copyable, and both the job and
            // the function posted back can hold it.
            auto shared = std::make_shared<decltype(handler)>(std::move(handler));
            // The loop must keep running while the answer is computed, even with no socket left waiting.
            auto guard =
                std::make_shared<asio::executor_work_guard<asio::io_context::executor_type>>(io.get_executor());
            pool.Submit([shared, guard, work = std::move(work)] {
                Reply reply;
                // An exception derived from std::exception becomes a 500 here, so that the waiting
                // coroutine is still resumed with a reply and the exception does not escape into
                // the worker thread.
                try {
                    reply = work();
                } catch (const std::exception&) {
                    reply = Reply::Fail(500, keys::kServerError);
                }
                // The handler's associated executor is the connection's strand. Calling the
                // handler directly would resume the coroutine on the worker thread, where it would
                // touch the stream and `busy` outside that strand. The guard travels along, so the
                // loop has work until the handler has run.
                auto executor = asio::get_associated_executor(*shared);
                asio::post(executor,
                           [shared, guard, reply = std::move(reply)]() mutable { (*shared)(std::move(reply)); });
            });
        };
        co_return co_await asio::async_initiate<const asio::use_awaitable_t<>&, void(Reply)>(std::move(initiate),
                                                                                             asio::use_awaitable);
    }

    // What a request gets: an answer in memory, or a web file streamed from disk (a phone's first visit fetches
    // megabytes, and a crowd of them must not hold a copy each).
    struct Answered {
        std::string route;
        Response res;
        // When set, this is what is sent, and `res` is an empty placeholder.
        std::optional<http::response<http::file_body>> file;
    };

    // Tries the metrics page, the API routes and the web folder in that order, so a web file
    // cannot shadow an API route. `req` and `peer` are references held across a suspension: the
    // caller must keep both alive until the answer is back, as Serve does with its locals.
    asio::awaitable<Answered> Answer(const Request& req, const std::string& peer) {
        const std::string target(req.target());
        // The query is cut off before decoding, so an encoded "%3F" stays part of the path.
        // Decoding comes before the split into segments, so an encoded slash separates segments
        // like a plain one.
        const std::string path = Decoded(target.substr(0, target.find('?')));
        if (req.method() == http::verb::get && path == "/metrics") {
            Response res{http::status::ok, req.version()};
            res.set(http::field::content_type, "text/plain; version=0.0.4; charset=utf-8");
            res.body() = metrics.Render();
            res.prepare_payload();
            co_return Answered{"/metrics", std::move(res), std::nullopt};
        }
        if (auto call = Route(req, path, peer)) {
            // The coroutine is suspended while the worker runs the call, which leaves the
            // event-loop thread free for other connections.
            const Reply reply = co_await OnWorker(std::move(call->work));
            co_return Answered{std::move(call->route), EnvelopeResponse(reply, req.version()), std::nullopt};
        }
        if (web) {
            // The static files get the raw target, still encoded and with its query, unlike the
            // routes above.
            StaticRequest sr{std::string(req.method_string()), target, std::string(req[http::field::accept_encoding]),
                             std::string(req[http::field::if_none_match]),
                             std::string(req[http::field::if_modified_since])};
            if (auto found = web->Serve(sr)) {
                Response res{static_cast<http::status>(found->status), req.version()};
                for (const auto& [name, value] : found->headers)
                    res.set(name, value);
                // HEAD must not carry a body, so it takes the in-memory path even when a file was
                // found, and announces the length the file would have had.
                if (found->file.empty() || req.method() == http::verb::head) {
                    if (!found->file.empty())
                        res.content_length(found->contentLength);
                    co_return Answered{"web", std::move(res), std::nullopt};
                }
                http::file_body::value_type body;
                error_code ec;
                // The file may have become unreadable since it was looked up. A failed open falls
                // through to the 404 below.
                body.open(found->file.c_str(), beast::file_mode::scan, ec);
                if (!ec) {
                    http::response<http::file_body> streamed{std::piecewise_construct, std::make_tuple(std::move(body)),
                                                             std::make_tuple(res.result(), req.version())};
                    // The two response types differ in their body, so the headers are copied one
                    // by one. Going by name string keeps headers that have no constant in the
                    // library.
                    for (const auto& field : res)
                        streamed.set(field.name_string(), field.value());
                    // Takes Content-Length from the size of the file just opened, replacing one
                    // copied from the headers above.
                    streamed.prepare_payload();
                    co_return Answered{"web", Response{}, std::move(streamed)};
                }
            }
        }
        co_return Answered{"other", EnvelopeResponse(Reply::Fail(404, keys::kNotFound), req.version()), std::nullopt};
    }

    // The address that sign-in attempts and the access log go by. The header is read only when the
    // direct peer is a listed proxy; a missing or unparsable value falls back to the peer.
    std::string ClientAddress(const Request& req, const std::string& peer) const {
        // Compared as text with the output of Printed, so the entries must be written in that
        // form, with an IPv4 proxy in its plain notation.
        const auto& trusted = options.trustedProxies;
        if (std::find(trusted.begin(), trusted.end(), peer) == trusted.end())
            return peer;
        const std::string forwarded(req["X-Forwarded-For"]);
        // A proxy appends the address it saw, so what precedes the last comma came from further
        // away and may be the client's own invention. From "a, b, c" this takes " c" and the
        // trimming below leaves "c".
        const auto comma = forwarded.rfind(',');
        std::string last = forwarded.substr(comma == std::string::npos ? 0 : comma + 1);
        // A blank value ends up empty: the first erase gets npos and clears the string, and in the
        // second npos + 1 wraps to 0. The parse then fails and the peer is used.
        last.erase(0, last.find_first_not_of(' '));
        last.erase(last.find_last_not_of(' ') + 1);
        error_code ec;
        const auto address = asio::ip::make_address(last, ec);
        // Printing the parsed address gives one client one spelling, so differently written forms
        // of an IPv6 address share their counters.
        return ec ? peer : Printed(address);
    }

    void Log(const std::string& peer, const Request& req, int status, double ms) {
        if (engine::Expected(!accessLog))
            return;
        engine::json::Json line = engine::json::Json::object();
        line["time"] = Timestamp();
        line["remote"] = peer;
        line["method"] = std::string(req.method_string());
        // The query string is cut off, so nothing a client puts there reaches the log.
        const std::string target(req.target());
        line["path"] = Decoded(target.substr(0, target.find('?')));
        line["status"] = status;
        // Truncated to microseconds: 12.34567 ms becomes 12345 and is logged as 12.345.
        line["ms"] = static_cast<double>(static_cast<int64_t>(ms * 1000.0)) / 1000.0;
        Write(line);
    }

    // A connection closed without an answer: a deadline passed, or the client went away mid-request.
    void LogDropped(const std::string& peer, const char* phase, const error_code& ec) {
        if (engine::Expected(!accessLog || !options.logDropped))
            return;
        engine::json::Json line = engine::json::Json::object();
        line["time"] = Timestamp();
        line["remote"] = peer;
        line["dropped"] = phase;
        // Beast reports an expired stream deadline as its own timeout error; other errors keep the
        // system's message.
        line["reason"] = ec == beast::error::timeout ? "deadline" : ec.message();
        Write(line);
    }

    // Callers have checked that `accessLog` is not null. The text is built before the lock is
    // taken, and the lock keeps lines from several event-loop threads from mixing. Flushing each
    // line lets a reader of the log see it at once.
    void Write(const engine::json::Json& line) {
        const std::string text = line.dump() + "\n";
        std::lock_guard lock(logLock);
        std::fputs(text.c_str(), accessLog);
        std::fflush(accessLog);
    }

    // A refusal of a request that could not be read whole; the connection closes after it.
    // The status for a request the parser gave up on, or 0 when there is no one left to answer.
    static http::status Unreadable(const error_code& ec) {
        // The two limit errors belong to the same category as the parse errors below, so they must
        // be tested first or they would turn into a plain 400.
        if (ec == http::error::body_limit)
            return http::status::payload_too_large;
        if (ec == http::error::header_limit)
            return http::status::request_header_fields_too_large;
        // bad_target serves here just to name the category of the HTTP parser's errors. Two of
        // that category mean the client closed the connection, not that it sent something
        // malformed. Time-outs and socket errors have other categories and fall through to 0.
        if (ec.category() == http::make_error_code(http::error::bad_target).category() &&
            ec != http::error::end_of_stream && ec != http::error::partial_message)
            return http::status::bad_request;
        return static_cast<http::status>(0);
    }

    asio::awaitable<void> Refuse(beast::tcp_stream& stream, http::status status, const std::string& peer,
                                 const http::request_parser<http::string_body>& parser) {
        // Answered as HTTP/1.1, since the request's own version may not have been parsed.
        Response res = EnvelopeResponse(Reply::Fail(static_cast<int>(status), keys::kMalformed), 11);
        // After a parse failure there is no telling where the next request would start, so the
        // connection cannot be reused.
        res.keep_alive(false);
        metrics.Count("unreadable", static_cast<int>(status), 0);
        // The parser may have stopped anywhere, so the logged method and path are whatever it had
        // read by then.
        Log(peer, parser.get(), static_cast<int>(status), 0);
        stream.expires_after(options.bodyTimeout);
        error_code ec;
        co_await http::async_write(stream, res, asio::redirect_error(asio::use_awaitable, ec));
    }

    // The life of one connection, one request at a time. The same `ec` runs through each step, and
    // a failure leaves the loop for the shutdown at the end.
    asio::awaitable<void> Serve(tcp::socket socket) {
        beast::tcp_stream stream(std::move(socket));
        error_code ec;
        // Fails when the client is already gone. The peer is then an empty string and the first
        // read reports the real error.
        const auto endpoint = stream.socket().remote_endpoint(ec);
        const std::string peer = ec ? std::string() : Printed(endpoint.address());
        Connection self{&stream, false};
        const uint64_t id = Register(&self);
        // A destructor takes the connection out of the registry on every way out of the coroutine.
        // It is declared after `stream` and `self` and so runs before they are destroyed: the
        // registry never keeps a pointer to a dead connection.
        struct Unregister {
            Impl& impl;
            uint64_t id;
            ~Unregister() { impl.Forget(id); }
        } unregister{*this, id};

        beast::flat_buffer buffer;
        while (!stopping.load()) {
            self.busy = false;
            // A client may send its next request along with the last one. Those bytes are already
            // in the buffer, and waiting for new ones could stall until the idle time-out.
            if (buffer.size() == 0) {
                // Idle between requests: the connection costs a socket, and goes after the idle time-out.
                stream.expires_after(options.idleTimeout);
                const size_t n = co_await stream.async_read_some(buffer.prepare(4096),
                                                                 asio::redirect_error(asio::use_awaitable, ec));
                if (ec) {
                    // The client leaving between requests and Stop cancelling the read are
                    // ordinary ends, not dropped requests.
                    if (ec != asio::error::eof && ec != asio::error::operation_aborted)
                        LogDropped(peer, "idle", ec);
                    break;
                }
                buffer.commit(n);
            }
            // A parser handles a single message, so each request needs a new one. The buffer
            // outlives it, since it may hold the start of the next request.
            http::request_parser<http::string_body> parser;
            parser.header_limit(kMaxHead);
            parser.body_limit(kMaxBody);
            // One deadline for the whole head, not per read: a byte now and then does not keep it alive.
            stream.expires_after(options.headTimeout);
            co_await http::async_read_header(stream, buffer, parser, asio::redirect_error(asio::use_awaitable, ec));
            // A request without a body is done after its head and skips the second read.
            if (!ec && !parser.is_done()) {
                stream.expires_after(options.bodyTimeout);
                // A client that asks first (curl does for larger bodies) would otherwise wait a second for this.
                if (beast::iequals(parser.get()[http::field::expect], "100-continue")) {
                    http::response<http::empty_body> proceed{http::status::continue_, parser.get().version()};
                    co_await http::async_write(stream, proceed, asio::redirect_error(asio::use_awaitable, ec));
                }
                // When sending the "100 Continue" failed, the body is not awaited and the error is
                // handled below.
                if (!ec)
                    co_await http::async_read(stream, buffer, parser, asio::redirect_error(asio::use_awaitable, ec));
            }
            if (ec) {
                if (const http::status refusal = Unreadable(ec); refusal != static_cast<http::status>(0))
                    co_await Refuse(stream, refusal, peer, parser);
                else
                    LogDropped(peer, parser.is_header_done() ? "body" : "head", ec);
                break;
            }
            // From here Stop leaves the connection alone until the grace is over. Before this
            // point, even with half a request read, it is closed straight away.
            self.busy = true;
            const auto started = Clock::now();
            Request req = parser.release();
            const std::string client = ClientAddress(req, peer);
            Answered answered = co_await Answer(req, client);
            // The flag is read after the answer is ready, so a Stop that came during the work
            // makes this answer announce the close, and the loop ends after it.
            const bool keepAlive = req.keep_alive() && !stopping.load();
            answered.res.keep_alive(keepAlive);
            if (answered.file)
                answered.file->keep_alive(keepAlive);
            const int status =
                static_cast<int>(answered.file ? answered.file->result_int() : answered.res.result_int());
            // Counted before it is sent, so that whoever has read an answer finds it in the next scrape.
            const double seconds = std::chrono::duration<double>(Clock::now() - started).count();
            metrics.Count(answered.route, status, seconds);
            Log(client, req, status, seconds * 1000.0);
            // A web file may be megabytes to a phone on a poor network: it gets longer, yet still a deadline.
            stream.expires_after(answered.file ? options.bodyTimeout * 10 : options.bodyTimeout);
            if (answered.file)
                co_await http::async_write(stream, *answered.file, asio::redirect_error(asio::use_awaitable, ec));
            else
                co_await http::async_write(stream, answered.res, asio::redirect_error(asio::use_awaitable, ec));
            if (ec || !keepAlive)
                break;
        }
        // Closes the sending side, so the client sees the end of the stream after the last answer.
        // The socket itself closes when `stream` is destroyed.
        stream.socket().shutdown(tcp::socket::shutdown_send, ec);
    }

    // One accept a wake-up would let the listen queue fill under load, since the wake-up waits its turn behind
    // every busy connection's work: each wake-up takes what the queue holds (up to a bound, so the other
    // connections still get their turn). It runs on the control strand, where Stop closes the acceptor.
    asio::awaitable<void> Accept() {
        asio::steady_timer pause(io);
        error_code ec;
        // Needed for the direct accept calls below: on an empty queue they must return "would
        // block" instead of holding up an event-loop thread.
        acceptor.non_blocking(true, ec);
        for (;;) {
            // Each connection on a strand of its own, so that Stop can reach it safely from another thread.
            tcp::socket socket(asio::make_strand(io));
            co_await acceptor.async_accept(socket, asio::redirect_error(asio::use_awaitable, ec));
            // Closing the acceptor ends the pending accept with operation_aborted. The flag also
            // covers a connection that arrived just as the stop began: its socket is closed
            // unserved.
            if (stopping.load() || ec == asio::error::operation_aborted)
                co_return;
            if (ec) {
                // Out of descriptors, most likely: give the connections a moment to close instead of spinning.
                pause.expires_after(std::chrono::milliseconds(50));
                co_await pause.async_wait(asio::redirect_error(asio::use_awaitable, ec));
                continue;
            }
            Start(std::move(socket));
            // With the connection from the async accept, one wake-up starts at most 65.
            for (int more = 0; more < kAcceptsAWake && !stopping.load(); ++more) {
                tcp::socket next(asio::make_strand(io));
                acceptor.accept(next, ec);
                if (ec)
                    break; // would block: the queue is empty (anything else, the next async accept sees)
                Start(std::move(next));
            }
        }
    }

    void Start(tcp::socket socket) {
        error_code ec;
        socket.set_option(tcp::no_delay(true), ec); // small answers must not wait for delayed acknowledgements
        // Read before the call below, because the order in which arguments are evaluated is
        // unspecified and a moved-from socket must not be asked for its executor.
        auto executor = socket.get_executor();
        asio::co_spawn(executor, Serve(std::move(socket)), asio::detached);
    }

    // Ids count up and are not reused, so a close posted for a connection that has since ended
    // finds no entry instead of hitting a newer one. The executor is stored beside the pointer so
    // that CloseConnections can post without touching the connection.
    uint64_t Register(Connection* c) {
        std::lock_guard lock(connectionsLock);
        const uint64_t id = nextId++;
        connections.emplace(id, Placed{c, c->stream->get_executor()});
        return id;
    }

    void Forget(uint64_t id) {
        std::lock_guard lock(connectionsLock);
        connections.erase(id);
        // The last connection to go during a stop cancels the grace timer; otherwise the event
        // loop would have to sit out the whole grace. The cancel is posted to `control` because
        // the timer must not be used from two threads at once.
        if (stopping.load() && connections.empty())
            asio::post(control, [this] { stopTimer.cancel(); });
    }

    // `all`: busy connections too (the stop grace is over).
    void CloseConnections(bool all) {
        std::lock_guard lock(connectionsLock);
        for (const auto& [id, placed] : connections) {
            // The socket may be touched only on its own strand, so the close is posted there. post
            // never runs the function inside the call, so the inner lock cannot be taken by the
            // thread that still holds the outer one.
            asio::post(placed.executor, [this, id = id, all] {
                // The connection may have ended between the post and this moment, hence the second
                // lookup by id. Holding the lock keeps Forget from completing while the pointer is
                // in use.
                std::lock_guard inner(connectionsLock);
                const auto it = connections.find(id);
                if (engine::Expected(it == connections.end() || (!all && it->second.connection->busy)))
                    return;
                error_code ec;
                it->second.connection->stream->socket().shutdown(tcp::socket::shutdown_both, ec);
                // Pending reads and writes end with an error, and the coroutine then leaves its
                // loop and unregisters itself. A call already on a worker is not interrupted; its
                // answer fails at the write.
                it->second.connection->stream->cancel();
            });
        }
    }

    void StopOnControl() {
        // exchange returns the earlier value, so a second Stop does nothing and does not restart
        // the grace.
        if (engine::Expected(stopping.exchange(true)))
            return;
        error_code ec;
        acceptor.close(ec);
        // Read after `stopping` is set: a connection that goes before this look is not counted,
        // and one that goes later sees the flag in Forget. Its cancel is posted to this same
        // strand and so runs after the timer below has been armed.
        bool any = false;
        {
            std::lock_guard lock(connectionsLock);
            any = !connections.empty();
        }
        CloseConnections(false);
        if (engine::Expected(!any))
            return;
        stopTimer.expires_after(options.stopGrace);
        // A cancelled timer arrives with an error set, and nothing is left to close.
        stopTimer.async_wait([this](error_code e) {
            if (!e)
                CloseConnections(true);
        });
    }

    // `connection` points into the frame of the Serve coroutine and is valid while its entry is in
    // the map; `executor` is that connection's strand.
    struct Placed {
        Connection* connection;
        asio::any_io_executor executor;
    };

    ArcadeService& service;
    FrontOptions options;
    std::FILE* accessLog;
    std::mutex logLock;
    FrontMetrics metrics;
    std::optional<StaticFiles> web;
    // Atomic because each connection reads it from its own strand while `control` sets it.
    std::atomic<bool> stopping{false};
    // Guards `connections` and `nextId`.
    std::mutex connectionsLock;
    std::unordered_map<uint64_t, Placed> connections;
    uint64_t nextId = 0;
    // Declared after everything a handler may touch, so the loop goes first; the pool goes before the loop.
    asio::io_context io;
    // Runs the accept loop and the stop sequence one after the other, so the acceptor is never
    // closed in the middle of an accept call on another thread.
    asio::strand<asio::io_context::executor_type> control{asio::make_strand(io)};
    asio::steady_timer stopTimer{control};
    tcp::acceptor acceptor{io};
    WorkerPool pool;
};

HttpFront::HttpFront(ArcadeService& service, FrontOptions options, std::FILE* accessLog)
    : _impl(std::make_unique<Impl>(service, std::move(options), accessLog)) {}

// Defined here because destroying the unique_ptr needs the complete Impl, which the header only
// declares.
HttpFront::~HttpFront() = default;

// Each step runs only if the ones before it succeeded, and the first address the resolver finds is
// the one tried.
int HttpFront::Bind(const std::string& host, int port) {
    Impl& f = *_impl;
    error_code ec;
    tcp::resolver resolver(f.io);
    const auto found = resolver.resolve(host, std::to_string(port), tcp::resolver::passive, ec);
    if (ec || found.empty())
        return -1;
    const tcp::endpoint endpoint = found.begin()->endpoint();
    f.acceptor.open(endpoint.protocol(), ec);
    if (!ec)
        f.acceptor.set_option(asio::socket_base::reuse_address(true), ec);
    if (!ec)
        f.acceptor.bind(endpoint, ec);
    // A deep backlog: phones connecting at once must not lose their SYN and wait a second to retry.
    if (!ec)
        f.acceptor.listen(asio::socket_base::max_listen_connections, ec);
    if (ec) {
        // Closing leaves the acceptor not open, which is what makes Serve return at once after a
        // failed Bind.
        f.acceptor.close(ec);
        return -1;
    }
    // Asked from the socket, since for port 0 the system has chosen the number.
    return f.acceptor.local_endpoint().port();
}

// Blocks the calling thread, which serves as one of the event-loop threads. run returns when no
// work is left: the accept loop has ended, the connections are gone and no worker guard is held.
// The loop is not halted by force, so answers in flight can still be written.
void HttpFront::Serve() {
    Impl& f = *_impl;
    if (engine::Expected(!f.acceptor.is_open()))
        return;
    asio::co_spawn(f.control, f.Accept(), asio::detached);
    // hardware_concurrency may return 0 when the count is unknown, which is treated as one core.
    const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    // A quarter of the cores, between 1 and 4: 2 cores give 1 thread, 8 give 2 and 32 give 4.
    const int threads = f.options.ioThreads > 0 ? f.options.ioThreads : std::clamp(cores / 4, 1, 4);
    std::vector<std::thread> others;
    for (int i = 1; i < threads; ++i)
        others.emplace_back([&f] { f.io.run(); });
    f.io.run();
    for (auto& t : others)
        t.join();
}

void HttpFront::Stop() {
    Impl& f = *_impl;
    // Posting moves the work from the caller's thread to the strand. Before Serve the post waits
    // in the event loop and runs ahead of the accept loop on that strand, which then finds
    // `stopping` set and ends.
    asio::post(f.control, [&f] { f.StopOnControl(); });
}

void HttpFront::AddGauge(std::string name, std::string help, std::function<double()> read) {
    _impl->metrics.AddGauge(std::move(name), std::move(help), std::move(read));
}

} // namespace arcade
