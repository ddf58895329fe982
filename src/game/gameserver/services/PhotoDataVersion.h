#pragma once

/// The version of every photo record this game writes, which the server keeps with each photo. Older ones are cropped
/// by the older rule.
inline constexpr int PhotoDataVersion = 5;
