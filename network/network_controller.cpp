/*
 * Turns client operations into HTTP requests and their answers into typed callbacks. Apart from
 * Logout, every operation builds a path and an optional body and hands them to SendRequest, which
 * adds headers and timeouts, sends, and later decodes the envelope and calls one of the two
 * callbacks. The requests share the session token, which any answer may replace, and the game and
 * ticket ids. Those ids are set through PlayGame, so a game must be opened before DoGameTurn or
 * EndGame can build a meaningful path.
 */
#include "network/network_controller.h"

#include "base/extensions.h"
#include "engine/core/log.h"
#include "engine/net/url.h"
#include "network/server_text_caps.h"

namespace Base::Network {

namespace {

using engine::net::Method;

// Text typed by the user may not be valid UTF-8; a broken byte becomes U+FFFD instead of throwing.
template <class T> std::string EncodeBody(const T& record) {
    engine::json::Json j;
    engine::json::WriteValue(j, record);
    return j.dump(-1, ' ', false, engine::json::Json::error_handler_t::replace);
}

// Ids go into the path as single segments, so a character such as "/" in one must be escaped or it
// would split the path. The overload for numbers needs no escaping, since it yields digits and at
// most a minus sign.
std::string Segment(const std::string& text) {
    return engine::net::EscapePathSegment(text);
}

std::string Segment(int number) {
    return std::to_string(number);
}

const char* MethodName(Method method) {
    return method == Method::Post ? "POST" : "GET";
}

} // namespace

NetworkController::NetworkController(engine::net::HttpClient& http, NetworkConfig config)
    : _http(http), _config(std::move(config)) {
    if (!_config.ServerUrl.empty() && _config.ServerUrl.back() != '/') {
        _config.ServerUrl += '/';
    }
}

// The answer callbacks hold a bare `this`, so requests still open must be cancelled before the
// object goes away.
NetworkController::~NetworkController() {
    for (auto id : _pending) {
        _http.Cancel(id);
    }
}

// With no server configured the result is empty and not a bare path, so the request has no address
// to go to and fails as one without an answer.
std::string NetworkController::Url(const std::string& path) const {
    return _config.ServerUrl.empty() ? std::string() : _config.ServerUrl + path;
}

// Masks the current token wherever it occurs in a body that is about to be logged. The early
// return is needed for the loop to end: an empty search text matches at every position, and each
// match would make the string longer.
std::string NetworkController::Loggable(const std::string& body) const {
    if (_quenvarToken.empty()) {
        return body;
    }
    std::string text = body;
    // The search goes on 3 characters further, just past the "***" that was put in, so the
    // replacement is not searched again.
    for (size_t at = text.find(_quenvarToken); at != std::string::npos; at = text.find(_quenvarToken, at + 3)) {
        text.replace(at, _quenvarToken.size(), "***");
    }
    return text;
}

// R is the envelope type to decode. `remember` is optional and sees a complete envelope before the
// caller does; it may store parts of it, or return false to turn the answer into an error.
// `authorization` adds the token and, for a POST, the idempotency key. A body passed with a GET is
// dropped.
template <class R, class OnComplete>
void NetworkController::SendRequest(const std::string& path, std::optional<std::string> body, Method method,
                                    OnComplete onComplete, ErrorAction onError, bool authorization,
                                    std::function<bool(const R&)> remember) {
    // Only the method and path are logged: headers carry the token and the login body the password.
    engine::Log::Info(std::string("Request ") + MethodName(method) + " " + path);
    engine::net::HttpRequest request;
    request.method = method;
    request.url = Url(path);
    request.headers.push_back({"Content-Type", "application/json"});
    if (authorization) {
        request.headers.push_back({"Authorization", "Bearer " + _quenvarToken});
    }
    // Every authorised POST changes the player's state (a purchase, a game, a turn, shards, a reward). If its
    // answer is lost after the server acted, the key lets the server recognise the same request sent again.
    if (authorization && method == Method::Post) {
        request.headers.push_back({"x-idempotency-key", NewIdempotencyKey()});
    }
    if (body && method == Method::Post) {
        request.body = std::move(*body);
    }
    request.connectTimeoutSeconds = _config.ConnectTimeoutSeconds;
    request.totalTimeoutSeconds = _config.TotalTimeoutSeconds;

    // The id is known only once Send has returned, but the callback is built before that, so the
    // two share this holder. The scheme needs the answer to arrive after Send returns: earlier,
    // the callback would erase 0 and the real id would be inserted afterwards and stay in
    // _pending.
    auto id = std::make_shared<engine::net::RequestId>(0);
    auto answer = [this, id, path, onComplete = std::move(onComplete), onError = std::move(onError),
                   remember = std::move(remember)](engine::net::HttpResult result) {
        // Done before any callback runs, because a callback may destroy this controller, and its
        // destructor should then not cancel a request that has already been answered.
        _pending.erase(*id);
        if (!result.response) {
            engine::Log::Warning("No answer to " + path + ": " + result.error);
            return Extensions::SafeInvoke(onError, ErrorKeys{kNoConnectionError});
        }
        const auto& response = *result.response;
        // Any answer may hand out a token, a failed login's included.
        if (auto token = response.Header("x-quenvar-token")) {
            // Stored before the body is logged, so a token that has just been handed out is masked
            // as well if the body repeats it.
            _quenvarToken = *token;
        }
        engine::Log::Info("Answer " + path + " (" + std::to_string(response.status) + "): " + Loggable(response.body));
        // The envelope alone decides; the HTTP status is not consulted.
        auto decoded = DecodeResponse<R>(response.body);
        // An unreadable body gives an empty error list, which shows the default message. The
        // noConnection key is kept for the case where no answer came at all.
        if (!decoded) {
            engine::Log::Warning("Unreadable answer to " + path + ": " + decoded.error());
            return Extensions::SafeInvoke(onError, ErrorKeys{});
        }
        // Runs before any part of the envelope is passed on, so error keys and data alike have
        // gone through it when a callback sees them.
        ServerTextCaps::Apply(*decoded.value());
        const R& envelope = *decoded.value();
        if (!envelope.hasErrors) {
            return Extensions::SafeInvoke(onError, ErrorKeys{});
        }
        if (!envelope.errors.empty()) {
            return Extensions::SafeInvoke(onError, envelope.errors);
        }
        if (!envelope.hasData) {
            return Extensions::SafeInvoke(onError, ErrorKeys{});
        }
        // Comes after the hasData check, so `remember` may read envelope.data without testing it.
        if (remember && !remember(envelope)) {
            engine::Log::Warning("Unusable answer to " + path);
            return Extensions::SafeInvoke(onError, ErrorKeys{});
        }
        // Last: the callback may destroy this controller (a new login replaces the facade).
        Extensions::SafeInvoke(onComplete, envelope.data);
    };
    *id = _http.Send(std::move(request), std::move(answer));
    _pending.insert(*id);
}

// Builds 32 hex digits from two 64-bit draws, 16 digits from each, lowest four bits first: a draw
// of 0x1f gives "f1" followed by fourteen zeros. The order of the digits does not matter, as the
// key is only compared as a whole.
std::string NetworkController::NewIdempotencyKey() {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string key;
    for (int half = 0; half < 2; ++half) {
        uint64_t bits = _keys();
        for (int i = 0; i < 16; ++i, bits >>= 4)
            key.push_back(kHex[bits & 0xF]);
    }
    return key;
}

// Sent without authorization, so it carries neither a bearer token nor an idempotency key. The
// token for later requests is taken from the answer's header.
void NetworkController::Login(const std::string& login, const std::string& password, UserAction onComplete,
                              ErrorAction onError) {
    LoginRequest body{.login = login, .password = password, .deviceId = _config.DeviceId};
    SendRequest<UserResponse>("users/login", EncodeBody(body), Method::Post, std::move(onComplete), std::move(onError),
                              false);
}

// No request is sent: the callback runs before this returns, so a caller must be ready for it
// inside the call. As nothing can fail here, onError is not used.
void NetworkController::Logout(SimpleAction onComplete, ErrorAction /*onError*/) {
    Extensions::SafeInvoke(onComplete);
}

void NetworkController::GetUser(UserAction onComplete, ErrorAction onError) {
    SendRequest<UserResponse>("users/me", std::nullopt, Method::Get, std::move(onComplete), std::move(onError), true);
}

void NetworkController::BuyTicket(const std::string& gameId, int rateId, UserAction onComplete, ErrorAction onError) {
    SendRequest<UserResponse>("games/" + Segment(gameId) + "/buy-ticket", EncodeBody(GameRequest{.rateId = rateId}),
                              Method::Post, std::move(onComplete), std::move(onError), true);
}

// The ticket id is taken from the answer through `remember`, before onComplete runs, so the
// callback may play a turn straight away. An answer with an empty ticket id is reported as an
// error, and the stored id is left as it was.
void NetworkController::PlayGame(const std::string& gameId, int rateId, GameTurnAction onComplete,
                                 ErrorAction onError) {
    _gameId = gameId;
    SendRequest<GameTurnResponse>("games/" + Segment(gameId) + "/start", EncodeBody(GameRequest{.rateId = rateId}),
                                  Method::Post, std::move(onComplete), std::move(onError), true,
                                  [this](const GameTurnResponse& answer) {
                                      // Without a ticket id the turns would go to "games/{id}/turn/": no game.
                                      if (answer.data->ticketId.empty())
                                          return false;
                                      _ticketId = answer.data->ticketId;
                                      return true;
                                  });
}

void NetworkController::DoGameTurn(int position, GameTurnAction onComplete, ErrorAction onError) {
    SendRequest<GameTurnResponse>("games/" + Segment(_gameId) + "/turn/" + Segment(_ticketId),
                                  EncodeBody(GameTurnRequest{.position = position}), Method::Post,
                                  std::move(onComplete), std::move(onError), true);
}

// A POST without a body: the game and ticket ids in the path say which game to close, and the
// request still gets its idempotency key.
void NetworkController::EndGame(GameResultAction onComplete, ErrorAction onError) {
    SendRequest<GameResultResponse>("games/" + Segment(_gameId) + "/end/" + Segment(_ticketId), std::nullopt,
                                    Method::Post, std::move(onComplete), std::move(onError), true);
}

void NetworkController::GetCollections(CollectionsAction onComplete, ErrorAction onError) {
    SendRequest<CollectionResponse>("collections", std::nullopt, Method::Get, std::move(onComplete), std::move(onError),
                                    true);
}

// Both ids travel in the path, so this POST has no body: collection 4 and item 2 give
// "collections/4/items/2/shards".
void NetworkController::UseFragmentsOnCollectionItem(int collectionId, int itemId, CollectionsAction onComplete,
                                                     ErrorAction onError) {
    SendRequest<CollectionResponse>("collections/" + Segment(collectionId) + "/items/" + Segment(itemId) + "/shards",
                                    std::nullopt, Method::Post, std::move(onComplete), std::move(onError), true);
}

void NetworkController::GetCollectionReward(int collectionId, CollectionsAction onComplete, ErrorAction onError) {
    SendRequest<CollectionResponse>("collections/" + Segment(collectionId) + "/reward", std::nullopt, Method::Post,
                                    std::move(onComplete), std::move(onError), true);
}

void NetworkController::GetLeaderboards(LeaderboardsAction onComplete, ErrorAction onError) {
    SendRequest<LeaderbordsResponse>("leaderboard", std::nullopt, Method::Get, std::move(onComplete),
                                     std::move(onError), true);
}

} // namespace Base::Network
