#include "server/game/rules/Names.h"

#include "engine/base/Strings.h"
#include "engine/base/Utf.h"
#include "server/frame/Arguments.h"

const std::string& Server::CheckedName(const std::string& name) {
    constexpr size_t MaxLength = 20;
    if (Strings::IsBlank(name) || Utf::Length16(name) > MaxLength) throw BadArgument("Not a valid name");
    return name;
}
