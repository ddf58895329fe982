/*
 * Summarises one copy of a save so that two copies can be compared and shown to the player. The
 * values come from the running game, from the dictionary stored with a copy, or from the game
 * server, which refreshes only the fields it sends. ToDictionary and PopulateFromData are a pair
 * and must agree on keys and formats. The time of the save travels as one 64-bit number that holds
 * both the ticks and the kind of time, packed by ToBinary and unpacked by FromBinary.
 */
#include "game/cloud/VOSKCloudSaveIdentifier.h"

#include <charconv>

#include "engine/base/Clock.h"
#include "game/app/GameContext.h"
#include "game/app/LogID.h"
#include "game/balancing/BalancingManager.h"
#include "game/balancing/content/UserLevelTable.h"
#include "game/gameserver/OnlineServicesManager.h"
#include "game/gameserver/VOSKServiceManager.h"
#include "game/gameserver/services/PlayerServices.h"
#include "game/model/VOSKUser.h"
#include "game/model/Wallet.h"
#include "game/model/cats/CatData.h"
#include "game/photo/feed/PhotoFeedManager.h"
#include "lib/analytics/Analytics.h"
#include "lib/backend/core/identity/User.h"
#include "lib/backend/core/identity/UserService.h"

namespace {

// The low 62 bits hold the ticks and the top two the kind: the highest bit marks local time, the
// next one UTC, and neither means unspecified.
constexpr std::uint64_t TicksMask = 0x3FFF'FFFF'FFFF'FFFFull;
constexpr std::uint64_t TicksCeiling = 0x4000'0000'0000'0000ull;
constexpr std::uint64_t LocalKind = 0x8000'0000'0000'0000ull;
constexpr std::uint64_t UtcKind = 0x4000'0000'0000'0000ull;

// Accepts a number or a decimal string, since ToDictionary writes its widest values as text. The
// whole string must parse: "42" gives 42, while "42x", an empty string or a number too big for 64
// bits gives the fallback.
std::int64_t ReadLong(const Json* value, std::int64_t fallback) {
    if (!value) return fallback;
    if (value->IsNumber()) return value->AsLong();
    if (!value->IsString()) return fallback;
    const auto& text = value->AsString();
    std::int64_t result = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), result);
    return error == std::errc() && end == text.data() + text.size() ? result : fallback;
}

// Stricter than ReadLong: a number held as text counts as missing and gives 0.
int ReadInt(const JsonObject& data, std::string_view key) {
    const Json* value = data.Find(key);
    return value && value->IsNumber() ? value->AsInt() : 0;
}

}  // namespace

std::int64_t VOSKCloudSaveIdentifier::ToBinary(DateTime time) {
    // Unsigned arithmetic: the kind bits make a local time's value negative.
    if (time.Kind() == DateTimeKind::Local) {
        // Local time is stored as its UTC moment: 12:00 at an offset of 7200 seconds is packed as
        // 10:00. FromBinary converts back with the reading device's zone, so the moment survives a
        // change of zone, though the clock time shown may differ.
        const std::int64_t utc =
            time.Ticks() - Clock::LocalOffsetSeconds(time.ToUniversalTime().Ticks()) * TimeSpan::TicksPerSecond;
        std::uint64_t ticks = static_cast<std::uint64_t>(utc);
        // Close to the earliest date a positive offset can push the UTC value below zero. Adding
        // the ceiling wraps it into 62 bits, so -1 becomes the largest value the mask allows.
        if (utc < 0) ticks += TicksCeiling;
        return static_cast<std::int64_t>((ticks & TicksMask) | LocalKind);
    }
    // UTC and unspecified times keep their ticks unchanged; only the kind bit differs.
    const std::uint64_t kind = time.Kind() == DateTimeKind::Utc ? UtcKind : 0;
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(time.Ticks()) | kind);
}

DateTime VOSKCloudSaveIdentifier::FromBinary(std::int64_t data) {
    const auto bits = static_cast<std::uint64_t>(data);
    std::uint64_t ticks = bits & TicksMask;
    if ((bits & LocalKind) != 0) {
        // Undoes the wrap from ToBinary: ticks above the valid maximum stand for a negative value.
        // A result still outside the valid range gives the minimum date, so damaged data never
        // reaches the DateTime constructor.
        if (ticks > static_cast<std::uint64_t>(DateTime::MaxTicks)) ticks -= TicksCeiling;
        const auto utcTicks = static_cast<std::int64_t>(ticks);
        if (utcTicks < 0 || utcTicks > DateTime::MaxTicks) return DateTime::MinValue();
        return DateTime(utcTicks, DateTimeKind::Utc).ToLocalTime();
    }
    if (ticks > static_cast<std::uint64_t>(DateTime::MaxTicks)) return DateTime::MinValue();
    return DateTime(static_cast<std::int64_t>(ticks),
                    (bits & UtcKind) != 0 ? DateTimeKind::Utc : DateTimeKind::Unspecified);
}

// Each source is optional, and a field whose source is absent keeps the value it had, so this also
// works before a user, the analytics or the photo feed exists.
void VOSKCloudSaveIdentifier::PopulateValuesFromGame() {
    const auto& context = *GameContext::Instance();
    m_saveTimestamp = DateTime::Now();
    if (context.OnlineServicesManager) {
        const auto* users = context.OnlineServicesManager->GetSolvaneService<Ombrel::Solvane::Services::UserService>();
        if (users && users->CurrentUser()) m_solvaneId = users->CurrentUser()->SolvaneID;
    }
    if (const VOSKUser* user = VOSKUser::Current()) {
        m_followers = user->TotalFollowers();
        m_catsOwned = user->GetOwnedCatCount();
        if (const auto* wallet = user->Wallet()) {
            m_sc = wallet->Get(CurrencyType::Soft);
            m_pc = wallet->Get(CurrencyType::Premium);
        }
        m_spaces = user->PopulationLimit();
        m_socialProfileName = user->SocialProfileName();
    }
    if (Ombrel::Analytics::Analytics::Exists()) {
        m_overallPlayTime = Ombrel::Analytics::Analytics::Instance()->Session().OverallPlayTime();
    }
    if (context.PhotoFeedManager) m_photoCount = static_cast<int>(context.PhotoFeedManager->AllPhotoData().size());
}

// Needs m_solvaneId to be set already, as it names the account to ask about. Without an answer the
// summary keeps its earlier values, so the caller can show it either way.
Task<> VOSKCloudSaveIdentifier::RequestFromServer(std::string token) {
    const auto identifier = co_await VOSK::Online::GetService<VOSK::Online::VOSKUserService>()->GetIdentifier(
        m_solvaneId, std::move(token));
    if (!identifier) {
        Log::Warning(LogID::CLOUD_SAVE, "No identifier from the server for {0}", ToString());
        co_return;
    }
    PopulateFromServerIdentifier(*identifier);
}

void VOSKCloudSaveIdentifier::PopulateFromServerIdentifier(const JsonObject& identifier) {
    const auto number = [&](std::string_view key) {
        const Json* value = identifier.Find(key);
        return value ? value->IntOr(0) : 0;
    };
    // A key that is absent leaves the stored figure alone; it does not reset it to 0.
    if (identifier.Find("sc")) m_sc = number("sc");
    if (identifier.Find("pc")) m_pc = number("pc");
    if (identifier.Find("level")) {
        // The server's followers count only what was gained within the level, so the total for the
        // level is added first: if the level converts to 1000 and followers is 50, the result is
        // 1050. Without a level, followers is not read.
        m_followers =
            BalancingManager::Get<UserXPRequiredBalancingData>().ConvertLevelToTotalFollowers(number("level")) +
            number("followers");
    }
    if (const Json* name = identifier.Find("socialprofilename"); name && name->IsString()) {
        m_socialProfileName = name->AsString();
    }
    if (const Json* cats = identifier.Find("users_cats"); cats && cats->IsArray()) {
        for (const Json& cat : cats->AsArray()) {
            auto data = std::make_shared<CatData>();
            data->Load(cat);
            m_cats.push_back(std::move(data));
        }
        m_catsOwned = static_cast<int>(m_cats.size());
    }
}

JsonObject VOSKCloudSaveIdentifier::ToDictionary() const {
    // The timestamp and the account id are written as text because many JSON readers hold numbers
    // as doubles, which lose digits above 2^53. The packed time is far beyond that once a kind bit
    // is set.
    return JsonObject{{"Timestamp", std::to_string(ToBinary(m_saveTimestamp))},
                      {"SolvaneID", std::to_string(m_solvaneId)},
                      {"followers", m_followers},
                      {"catsOwned", m_catsOwned},
                      {"sc", m_sc},
                      {"pc", m_pc},
                      {"spaces", m_spaces},
                      {"playtime", m_overallPlayTime},
                      {"socialprofilename", m_socialProfileName},
                      {"photocount", m_photoCount}};
}

// Apart from the timestamp, a missing key resets its field, so nothing from an earlier fill
// remains. An unknown account id becomes -1.
void VOSKCloudSaveIdentifier::PopulateFromData(const JsonObject& data) {
    if (const Json* stamp = data.Find("Timestamp")) {
        // Unreadable text falls back to 0, which unpacks to tick 0 with an unspecified kind.
        const std::int64_t binary = ReadLong(stamp, 0);
        m_saveTimestamp = FromBinary(binary);
    }
    m_solvaneId = ReadLong(data.Find("SolvaneID"), -1);
    m_followers = ReadInt(data, "followers");
    m_catsOwned = ReadInt(data, "catsOwned");
    m_sc = ReadInt(data, "sc");
    m_pc = ReadInt(data, "pc");
    m_spaces = ReadInt(data, "spaces");
    m_overallPlayTime = ReadLong(data.Find("playtime"), 0);
    const Json* name = data.Find("socialprofilename");
    m_socialProfileName = name && name->IsString() ? name->AsString() : std::string();
    m_photoCount = ReadInt(data, "photocount");
}

int VOSKCloudSaveIdentifier::CompareTo(const ICloudSaveIdentifier& other) const {
    const auto* summary = dynamic_cast<const VOSKCloudSaveIdentifier*>(&other);
    // A summary of another type cannot be measured against this one, so this one ranks higher.
    return summary ? Compare(*this, *summary) : 1;
}

int VOSKCloudSaveIdentifier::Compare(const VOSKCloudSaveIdentifier& first, const VOSKCloudSaveIdentifier& second) {
    // Two copies of one back-end account never count as different, whatever else they hold.
    if (first.m_solvaneId == second.m_solvaneId) return 0;
    // Followers decide first and owned cats only break a tie: 500 followers with 3 cats against
    // 500 with 5 gives -1.
    if (first.m_followers != second.m_followers) return first.m_followers > second.m_followers ? 1 : -1;
    if (first.m_catsOwned != second.m_catsOwned) return first.m_catsOwned > second.m_catsOwned ? 1 : -1;
    // Different accounts level on both figures also compare as equal; balances, play time and save
    // time play no part.
    return 0;
}
