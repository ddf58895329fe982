/*
 * Talks HTTP to the local servers over a plain loopback socket and signs each request itself.
 * ForBackEnd and ForGame build a signed request, Send writes it out and takes the answer apart,
 * and BackEnd and Game do both in one call. Keys, version and port come from the connection file
 * as last read, and SignUp fills in the session that later requests carry. Building a back-end
 * request may itself send one to "/time", to measure the clock offset.
 */
#include "support/OutsideClient.h"

#include <arpa/inet.h>
#include <sys/socket.h>
#include <unistd.h>

#include "engine/base/Crypto.h"
#include "engine/base/Files.h"
#include "server/shared/GameSignature.h"

namespace {

std::string NewNonce() {
    return Crypto::ToHex(Crypto::RandomBytes(32));
}

std::int64_t MachineTime() {
    return std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// Reads until the server closes the connection, so it blocks for as long as that stays open. When
// the connection fails, the result is empty, which Send turns into status 0.
std::string Exchange(int port, std::string_view bytes) {
    const int peer = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_LOOPBACK)}};
    std::string received;
    if (connect(peer, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0) {
        send(peer, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        std::array<char, 16384> buffer;
        for (ssize_t count = 0; (count = read(peer, buffer.data(), buffer.size())) > 0;) {
            received.append(buffer.data(), static_cast<std::size_t>(count));
        }
    }
    close(peer);
    return received;
}

}  // namespace

OutsideClient::OutsideClient(std::filesystem::path connectionFile) : m_connectionFile(std::move(connectionFile)) {
    Reconnect();
}

void OutsideClient::Reconnect() {
    m_connection = Json::Parse(Files::Read(m_connectionFile).value());
}

void OutsideClient::SignUp() {
    // The new account's token is the only credential the login below needs, so the two calls
    // cannot change places.
    const Json user = BackEnd("/user/login/create", {{"login", Json::Object{{"type", "guid"}}}}).At("user");
    userId = user["id"].AsInt();
    token = user["services"][0]["token"].AsString();
    const Json::Object login{{"platform", "android"}, {"type", "guid"}, {"token", token}};
    session = BackEnd("/user/login/login", {{"login", login}}).At("login").At("session_id").AsString();
}

OutsideClient::Request OutsideClient::ForBackEnd(const std::string& path, Json::Object arguments) const {
    const std::string nonce = NewNonce();
    if (!session.empty()) arguments.Set("session_id", session);
    if (!arguments.Contains("app_version")) arguments.Set("app_version", m_connection["app_version"]);
    arguments.Set("nonce", nonce);
    // The test on the path keeps the inner call from measuring in its turn without end. If the
    // server says 1060 while this machine says 1000, the offset is 60, and a request built at 1010
    // carries 1070. An answer without "utc" counts as no difference.
    if (!m_clockOffset && path != "/time") {
        m_clockOffset = Send(ForBackEnd("/time")).json["utc"].LongOr(MachineTime()) - MachineTime();
    }
    if (!arguments.Contains("sent_at")) arguments.Set("sent_at", MachineTime() + m_clockOffset.value_or(0));
    // A null given by the caller passes the test above as present, and is taken out here before
    // signing.
    if (arguments["sent_at"].IsNull()) arguments.Remove("sent_at");

    // Spaced as the game would never space it: only a check over the raw bytes accepts this.
    const std::string message = Json(arguments).Dump({.formatted = true});
    // The hash covers the very text that is spliced into the body below. Dumping the arguments a
    // second time with other spacing would break the match.
    const std::string hash = Crypto::ToHex(Crypto::HmacSha1(Key("backend"), message));
    return {.method = "POST",
            .target = path,
            .headers = {{"nonce", nonce}, {"rhash", hash}},
            .body = fmt::format(R"({{"key": {}, "msg": {} , "hash": "{}"}})", m_connection["app_key"].Dump(), message,
                                hash)};
}

OutsideClient::Request OutsideClient::ForGame(const std::string& method, const std::string& path,
                                              const Json::Object& arguments) {
    Request request{.method = method,
                    .target = "/vosk/" + path,
                    .headers = {{"game-version", m_connection["app_version"].AsString()},
                                {"session", session},
                                {"sequence-id", std::to_string(m_nextSequenceId++)}}};
    if (method == "GET" || method == "DELETE") {
        char separator = '?';
        for (const auto& [key, value] : arguments) {
            // The first argument gets '?' and the later ones '&': a=1 and b=2 on "app/v1/cats"
            // give "/vosk/app/v1/cats?a=1&b=2".
            request.target += std::exchange(separator, '&') + key + "=" + value.ToString();
        }
    } else {
        request.body = Json(arguments).Dump();
    }
    // Signing comes last, since it covers the finished target or body.
    SignForGame(request);
    return request;
}

void OutsideClient::SignForGame(Request& request) const {
    const bool signsTarget = request.method == "GET" || request.method == "DELETE";
    const std::string nonce = NewNonce();
    request.headers["nonce"] = nonce;
    // A header that is absent is signed as empty text, so a request can be signed again after a
    // test has removed its session.
    const auto header = [&](const std::string& name) {
        const auto found = request.headers.find(name);
        return found == request.headers.end() ? std::string() : found->second;
    };
    request.headers["rhash"] = Crypto::ToHex(
        Crypto::HmacSha256(Key("game"), Server::GameSignedText(signsTarget ? request.target : request.body, nonce,
                                                               header("session"), header("sequence-id"))));
}

OutsideClient::Reply OutsideClient::Send(const Request& request) const {
    std::string bytes = fmt::format("{} {} HTTP/1.1\r\nHost: localhost\r\nContent-Type: application/json\r\n",
                                    request.method, request.target);
    for (const auto& [name, value] : request.headers) bytes += fmt::format("{}: {}\r\n", name, value);
    bytes += fmt::format("Content-Length: {}\r\n\r\n{}", request.body.size(), request.body);

    const std::string& url = m_connection["backend_url"].AsString();
    const std::string received = Exchange(std::stoi(url.substr(url.rfind(':') + 1)), bytes);
    const std::size_t headersEnd = received.find("\r\n\r\n");
    if (headersEnd == std::string::npos) return {};
    const std::string text = received.substr(headersEnd + 4);
    // In "HTTP/1.1 200 OK" the first space starts the four characters " 200", and stoi skips the
    // space.
    return {.status = std::stoi(received.substr(received.find(' '), 4)), .text = text, .json = Json::Parse(text)};
}

Json OutsideClient::BackEnd(const std::string& path, Json::Object arguments) {
    // The arguments are copied here because a refusal needs them again. The second request is
    // built anew, with a fresh nonce and the corrected time, but a "sent_at" given by the caller
    // stays as it was.
    Json reply = Send(ForBackEnd(path, arguments)).json;
    if (std::as_const(reply)["error"]["code"].IntOr(0) != 1102) return reply;
    m_clockOffset = reply["error"]["utc"].AsLong() - MachineTime();
    return Send(ForBackEnd(path, std::move(arguments))).json;
}

Json OutsideClient::Game(const std::string& method, const std::string& path, const Json::Object& arguments) {
    return Send(ForGame(method, path, arguments)).json;
}

std::string OutsideClient::Key(const std::string& server) const {
    std::string key = Crypto::FromHex(m_connection[server + "_secret"].AsString()).value();
    const std::string constant = Crypto::FromHex(m_connection[server + "_constant"].AsString()).value();
    // Bytes past the end of the constant become zero: secret 0f10 with constant ff gives f000. The
    // HMAC key is that hex text itself, not the bytes it spells.
    for (std::size_t index = 0; index < key.size(); ++index) {
        key[index] = index < constant.size() ? static_cast<char>(key[index] ^ constant[index]) : '\0';
    }
    return Crypto::ToHex(key);
}
