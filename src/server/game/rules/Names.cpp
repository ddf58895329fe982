#include "server/game/rules/Names.h"

#include "engine/base/Utf.h"
#include "server/frame/Arguments.h"
#include "server/frame/Printable.h"

const std::string& Server::CheckedName(const std::string& name) {
    constexpr size_t MaxLength = 20;
    if (!IsPrintableName(name) || Utf::Length16(name) > MaxLength) throw BadArgument("Not a valid name");
    return name;
}
