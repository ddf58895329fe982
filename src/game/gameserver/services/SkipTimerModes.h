#pragma once

/// How a timer is skipped: wholly, for premium currency, or in part, for rewarded videos.
enum class SkipTimerModes { Unknown = -1, FullPremium = 0, PartialIVI = 1 };
