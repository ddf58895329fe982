/*
 * Feeds each fuzzer input through two reply paths, the game's own request and the library's
 * response handler, and aborts if either calls a body that holds an error a success. The data
 * parsed by the second path then goes to the record readers: first those that may not throw, then
 * those whose standard exceptions are swallowed. A crash, an abort or an escaped exception is what
 * marks an input as bad.
 */
#include <cstdlib>

#include "engine/base/Console.h"
#include "game/balancing/economy/ReceivedReward.h"
#include "game/gameserver/requests/Request.h"
#include "lib/backend/core/identity/AuthModels.h"
#include "lib/backend/core/identity/User.h"
#include "lib/backend/services/AchievementService.h"
#include "lib/backend/services/config/RemoteConfigResource.h"
#include "lib/backend/services/consent/Consent.h"
#include "lib/backend/services/events/LimitedTimeEvent.h"
#include "lib/backend/services/inbox/Message.h"
#include "lib/backend/services/leaderboards/LeaderboardModels.h"
#include "lib/backend/services/leaderboards/LeaderboardResults.h"
#include "lib/backend/services/polls/PollModels.h"

// Takes its input as the body of a reply from either server, and as each record that such a reply can hold.

using namespace Ombrel::Solvane;
using namespace Ombrel::Solvane::Services;

namespace {

void Describe(const auto& record) {
    // An empty result is a legal answer from a reader, so only a record that was really made gets
    // printed.
    if (record) record->ToString();
}

// These readers promise to skip what is malformed, so an exception from one is a finding.
void ReadForgivingRecords(const Json& reply) {
    User().Load(reply);
    ReceivedReward().Load(reply.Members());
    if (RemoteConfigResource resource; resource.LoadFromDataTree(reply, true)) resource.ToString();
    Describe(Message::CreateFromDataTree(nullptr, reply));
    Describe(Message::CreateFromDataTree(nullptr, reply, Message::MessageRecipientType::Alliance, 0));
    Describe(PollServiceModel::PollAndEvent::CreateFromDataTree(reply));

    if (const auto event = LimitedTimeEvent::CreateFromDataTree(reply)) {
        event->ToString();
        // A round trip: an event accepted once must be accepted again after it is written out,
        // dumped as text and parsed. Only acceptance is compared, not the fields.
        if (!LimitedTimeEvent::CreateFromDataTree(Json::Parse(event->GenerateDataTree().Dump()))) std::abort();
    }
}

void ReadStrictRecords(const Response& response) {
    const Json& reply = response->ResponseData();
    // Each reader sits in its own function so that one that throws does not keep the others from
    // seeing the same reply.
    const std::function<void()> readers[] = {
        [&] { Describe(Auth::Model::AuthResult::Create(reply)); },
        [&] { Describe(Consent::Create(reply)); },
        [&] { Describe(Leaderboard::UserScore::Create(reply)); },
        [&] { Describe(Leaderboard::LeaderboardInfo::Create(reply)); },
        [&] { Achievement::CreateFromDataTree(reply); },
        [&] { LeaderboardReadResult{response}; },
        [&] { LeaderboardSubmitResult{response}; },
    };
    for (const auto& read : readers) {
        try {
            read();
        } catch (const std::exception&) {
            // These pass a malformed reply on to whoever awaits it.
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Console::SetPrintThreshold(Console::Severity::Exception);
    // The transfer always looks sound, so whatever goes wrong comes from the body. The size is
    // passed because the input has no terminator and may hold zero bytes.
    const HttpResponse transfer{.result = HttpResponse::Result::Success,
                                .status = 200,
                                .headers = {{"Content-Type", "application/json"}},
                                .body = {reinterpret_cast<const char*>(data), size}};

    VOSK::Online::Request request("/app/v1/users", VOSK::Online::Request::Type::GET);
    request.OnRequestReturned(transfer, false);
    request.Complete();
    // The status is 200 here, so an error member in the body must be enough to deny success.
    if (request.IsSuccessful() && request.ResponseData().Contains("error")) std::abort();

    const Response response =
        Ombrel::RequestManager::ResponseHandlerRegistry().HandleResponse({.Response = transfer}, false, 0);
    response->Complete();
    if (response->IsSuccessful() && response->ResponseData().Contains("error")) std::abort();

    ReadForgivingRecords(response->ResponseData());
    ReadStrictRecords(response);
    return 0;
}
