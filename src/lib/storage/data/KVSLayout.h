#pragma once

#include "engine/base/DateTime.h"

/// The numbers that the chunk encoder and decoder must agree on.
namespace Ombrel::Core::KVS::Data::KVSLayout {

/// MessagePack extension types.
inline constexpr uint8_t BlockLengths = 98;
inline constexpr uint8_t SingleBlock = 99;
inline constexpr uint8_t Timestamp = 0xFF;

/// In the eight-byte timestamp, the nanoseconds lie above this many bits of seconds.
inline constexpr int TimestampSecondsBits = 34;
inline constexpr int64_t EpochSeconds = DateTime::EpochTicks / TimeSpan::TicksPerSecond;

}  // namespace Ombrel::Core::KVS::Data::KVSLayout
