#pragma once

namespace Server {

/// How many portraits a club may choose from: the game's list of them ("config/ui/ProfileIcons") has this many, and a
/// club's icon is a position in it, so the server keeps no other.
inline constexpr int ProfileIconCount = 8;

}  // namespace Server
