/*
 * Builds a request's status from an error reply and formats it as text for messages.
 */
#include "game/gameserver/requests/RequestStatus.h"

#include "engine/base/Format.h"
#include "lib/backend/core/Helpers.h"

namespace VOSK::Online {

RequestStatus RequestStatus::FromReply(const Json& reply) {
    // A code that cannot be read as a number becomes Unknown and not None, so the reply still
    // counts as failed.
    const auto code = Ombrel::Solvane::Helpers::ToNumber<std::int64_t>(reply["error"]);
    return {.Error = code ? ErrorFromCode(*code) : Error::Unknown, .Description = reply["message"].StringOr()};
}

std::string RequestStatus::ToString() const {
    return Format("[RequestStatus: HttpStatusCode={0}, SolvaneError={1}, Description={2}]", HttpStatusCode, Error,
                  Description);
}

}  // namespace VOSK::Online
