#include "game/gameserver/services/PlayerServices.h"
#include "support/OnlineTest.h"
#include "support/OutsideClient.h"

// The signatures here were worked out with Python's hmac module. The secret is longer than the constant, so both keys
// are the text "f1f3f1f7f1f3f1fff1f3f1f7f1f3f1ef00000000".

namespace {

const std::string Nonce = "abababababababababababababababababababababababababababababababab";
// A nonce is good for one request.
const std::string SecondNonce = "cdcdcdcdcdcdcdcdcdcdcdcdcdcdcdcdcdcdcdcdcdcdcdcdcdcdcdcdcdcdcdcd";

class SigningExamples : public OnlineTest {
protected:
    SigningExamples() {
        Files::Write(m_server->ConnectionFile(), R"({"app_key": "example",
            "backend_secret": "0102030405060708090a0b0c0d0e0f1011121314",
            "backend_constant": "f0f1f2f3f4f5f6f7f8f9fafbfcfdfeff",
            "game_secret": "0102030405060708090a0b0c0d0e0f1011121314",
            "game_constant": "f0f1f2f3f4f5f6f7f8f9fafbfcfdfeff"})");
        m_server.emplace(Server::Options{.dataDir = m_folder / "server"});
    }
};

TEST_F(SigningExamples, TheBackEndAcceptsItsExample) {
    const std::string hash = "6deca2fab5f403f4505646ff1bb42990018c0a76";
    const std::string body =
        R"({"msg":{"app_version":"1.13.0","nonce":")" + Nonce + R"("},"key":"example","hash":")" + hash + "\"}";
    const OutsideClient client(m_server->ConnectionFile());
    EXPECT_TRUE(
        client.Send({"POST", "/handshake", {{"nonce", Nonce}, {"rhash", hash}}, body}).json.Contains("address"));
}

TEST_F(SigningExamples, TheGameServerAcceptsItsExamples) {
    OutsideClient client(m_server->ConnectionFile());
    client.SignUp();
    const auto send = [&](std::string method, std::string target, std::string body, std::string hash) {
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
    EXPECT_TRUE(send("GET", "/vosk/app/v1/users/login?ignore_version=-1", "",
                     "161962130ccf0104fb0226627990af5e431ced5ae06ed6443d3d55c36f4c8c40")
                    .Contains("user"));
    EXPECT_EQ(
        send("PATCH", "/vosk/app/v1/users",
             R"({"update_social_profile_details":true,"social_profile_name":"Été","social_profile_icon_index":0})",
             "a827654d09ea050957b7d2a3b98660f1c5a2a7c380ba15018f4715cfc4a21ff6")["user"]["social_profile_name"],
        "Été");
}

TEST_F(SigningExamples, TheGameSignsWithTheSameKeys) {
    LogIn();
    EXPECT_TRUE(Await(VOSK::Online::GetService<VOSK::Online::VOSKUserService>()->RenameClub("Été", 0)));
}

}  // namespace
