/*
 * Checks the whole 64-bit number against the enum's table before casting, so no unlisted value
 * becomes an `Error`.
 */
#include "game/gameserver/requests/Error.h"

namespace VOSK::Online {

Error ErrorFromCode(std::int64_t code) {
    const auto& members = DescribeEnum(Error::None).Entries();
    const bool isMember = std::ranges::find(members, code, &EnumTable::Entry::value) != members.end();
    return isMember ? static_cast<Error>(code) : Error::Unknown;
}

}  // namespace VOSK::Online
