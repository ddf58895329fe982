#include "engine/base/Crypto.h"
#include "server/backend/BackEndCall.h"

// What changes without a new build of the app: remote configuration, A/B tests, messages and events.

namespace Server {

namespace {

// Always the whole set: the client drops every resource that a reply leaves out.
Json::Object Resources(BackEndCall& call) {
    return {{"resources", call.settings.resources}};
}

// Hashing the player with the test needs no storage, and keeps the groups of two tests independent.
Json::Object TestVersions(BackEndCall& call) {
    const std::string& userId = call.arguments.Text("user_id");
    Json::Object config;
    for (const auto& [test, versions] : call.settings.abTests) {
        config.Set(test, versions[Crypto::Crc32(Crypto::Sha256(test + ":" + userId)) % versions.size()]);
    }
    return {{"config", std::move(config)}};
}

// TODO(events): schedule events, and announce each with an app message.
Json::Object Messages(BackEndCall&) {
    return {{"app", Json::Array()}, {"user", Json::Array()}, {"alliance", Json::Array()}};
}

Json::Object Events(BackEndCall&) {
    return {{"events", Json::Array()}};
}

Json::Object ChangedEvents(BackEndCall&) {
    return {{"changed_hashes", Json::Array()}};
}

}  // namespace

void AddLiveContent(BackEndOperations& operations) {
    operations["/app_config/get"] = {Access::Signed, Resources};
    operations["/ab_tests/v1/get"] = {Access::Signed, TestVersions};
    operations["/inbox/v1.1/get"] = {Access::Player, Messages};
    operations["/inbox/v1.2/get"] = {Access::Player, Messages};
    operations["/event/v1/ids/get"] = {Access::Player, Events};
    operations["/event/v1/hashes/valid"] = {Access::Player, ChangedEvents};
    operations["/event/v1/current"] = {Access::Unsigned, Events};
    operations["/event/v1/upcoming"] = {Access::Unsigned, Events};
    operations["/event/v1/between"] = {Access::Unsigned, Events};
}

}  // namespace Server
