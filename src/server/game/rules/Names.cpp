/*
 * Turns a name into its kept form or throws, measuring the 20-unit limit on that form, not the
 * input.
 */
#include "server/game/rules/Names.h"

#include "engine/base/Utf.h"
#include "server/frame/Arguments.h"
#include "server/shared/Printable.h"

std::string Server::CheckedName(const std::string& name) {
    constexpr size_t MaxLength = 20;
    std::optional<std::string> kept = PrintableName(name);
    if (!kept || Utf::Length16(*kept) > MaxLength) throw BadArgument("Not a valid name");
    return *std::move(kept);
}
