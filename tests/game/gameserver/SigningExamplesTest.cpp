/*
 * Checks request signatures against values worked out elsewhere, so that a mistake shared by the
 * game and its server would still be noticed. The fixture gives the server fixed keys; an outside
 * client then sends signed requests to the back end and to the game server, and finally the game
 * itself logs in and signs with the same keys. The hashes hold only for these exact keys, nonces
 * and bodies, so a change to one of them calls for new values.
 */
#include "engine/base/Crypto.h"
#include "game/gameserver/services/PlayerServices.h"
#include "support/OnlineTest.h"
#include "support/OutsideClient.h"

// The signatures here were worked out with Python's hmac module. The secret is longer than the constant, so both keys
// are the text "f1f3f1f7f1f3f1fff1f3f1f7f1f3f1ef00000000".

namespace {

const std::string Nonce = "abababababababababababababababababababababababababababababababab";
// A nonce is good for one request.
const std::string SecondNonce = "cdcdcdcdcdcdcdcdcdcdcdcdcdcdcdcdcdcdcdcdcdcdcdcdcdcdcdcdcdcdcdcd";
// Used as text, not turned back into bytes. Its bytes are the secret's combined with the
// constant's by exclusive or: 01 ^ f0 = f1, 02 ^ f1 = f3. The secret's last four bytes have no
// partner in the constant and appear as 00.
const std::string GameKey = "f1f3f1f7f1f3f1fff1f3f1f7f1f3f1ef00000000";

class SigningExamples : public OnlineTest {
protected:
    // The file is written first and the server then built anew, so that it starts with these keys.
    // This must come before any login.
    SigningExamples() {
        Files::Write(m_server->ConnectionFile(), R"({"app_key": "example",
            "backend_secret": "01991aa211dbbc7201a2d6a938de1d9e13bd32f1",
            "backend_constant": "f0f1f2f3f4f5f6f7f8f9fafbfcfdfeff",
            "game_secret": "01991aa211dbbc7201a2d6a938de1d9e13bd32f1",
            "game_constant": "f0f1f2f3f4f5f6f7f8f9fafbfcfdfeff"})");
        m_server.emplace(Server::Options{.dataDir = m_folder / "server"});
    }
};

TEST_F(SigningExamples, TheBackEndAcceptsItsExample) {
    const std::string hash = "6deca2fab5f403f4505646ff1bb42990018c0a76";
    // The nonce and the hash each appear twice, here and in the headers, and are built from the
    // same constants so that they agree.
    const std::string body =
        R"({"msg":{"app_version":"1.13.0","nonce":")" + Nonce + R"("},"key":"example","hash":")" + hash + "\"}";
    const OutsideClient client(m_server->ConnectionFile());
    EXPECT_TRUE(
        client.Send({"POST", "/handshake", {{"nonce", Nonce}, {"rhash", hash}}, body}).json.Contains("address"));
}

TEST_F(SigningExamples, TheGameServerAcceptsItsExamples) {
    // The body or the target, the nonce, then the session and the sequence id, each on a line of its own.
    const auto sign = [](const std::string& signedText, const std::string& nonce, const std::string& session,
                         const std::string& sequence) {
        // The nonce follows the signed text directly; line breaks stand only before the session
        // and the sequence id.
        return Crypto::ToHex(Crypto::HmacSha256(GameKey, signedText + nonce + "\n" + session + "\n" + sequence));
    };
    // Checks the helper itself against a known value before it signs for a real session, whose id
    // cannot be known in advance.
    EXPECT_EQ(sign("/vosk/app/v1/users/login?ignore_version=-1", Nonce, "session", "1"),
              "d294fedfa8376903b04f11999847bcbd85638efadb229a9fe016416407b3ca1e");

    OutsideClient client(m_server->ConnectionFile());
    // Must come before the requests, which carry the session it obtains.
    client.SignUp();
    const auto send = [&](std::string method, std::string target, std::string body, std::string hash) {
        // The method picks the sequence id and the nonce, so the PATCH gets a fresh pair after the
        // GET.
        const std::string sequence = method == "GET" ? "1" : "2";
        return client
            .Send({method,
                   target,
                   {{"session", client.session},
                    {"game-version", "1.13.0"},
                    {"sequence-id", sequence},
                    {"nonce", method == "GET" ? Nonce : SecondNonce},
                    {"rhash", hash}},
                   body})
            .json;
    };
    const std::string login = "/vosk/app/v1/users/login?ignore_version=-1";
    // Signed without its session and sequence id, as the game once signed.
    EXPECT_EQ(send("GET", login, "", "161962130ccf0104fb0226627990af5e431ced5ae06ed6443d3d55c36f4c8c40")["error"],
              5002);
    // Uses the nonce and sequence id of the refused request once more, so a wrong signature does
    // not use them up.
    EXPECT_TRUE(send("GET", login, "", sign(login, Nonce, client.session, "1")).Contains("user"));
    // The name goes beyond ASCII, so this passes only if both sides sign the very bytes that are
    // sent.
    const std::string rename =
        R"({"update_social_profile_details":true,"social_profile_name":"Été","social_profile_icon_index":0})";
    EXPECT_EQ(send("PATCH", "/vosk/app/v1/users", rename,
                   sign(rename, SecondNonce, client.session, "2"))["user"]["social_profile_name"],
              "Été");
}

TEST_F(SigningExamples, TheGameSignsWithTheSameKeys) {
    LogIn();
    EXPECT_TRUE(Await(VOSK::Online::GetService<VOSK::Online::VOSKUserService>()->RenameClub("Été", 0)));
}

}  // namespace
