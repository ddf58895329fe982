#pragma once

#include <cstdint>
#include <string>

#include <memory>
#include <vector>

#include "engine/async/Task.h"
#include "engine/base/DateTime.h"
#include "lib/cloudsave/CloudSave.h"

class CatData;

/// A small summary of one copy of the profile: whose account it is and how far the player has come. It decides whether
/// two copies differ (only copies of two back-end accounts do), and is what the player compares when choosing.
class VOSKCloudSaveIdentifier final : public Ombrel::CloudSave::ICloudSaveIdentifier {
public:
    /// Fills the summary from the running game.
    void PopulateValuesFromGame();

    JsonObject ToDictionary() const override;
    void PopulateFromData(const JsonObject& data) override;
    int CompareTo(const ICloudSaveIdentifier& other) const override;
    /// 0 for one account; else the copy with more followers, then more cats, ranks higher.
    static int Compare(const VOSKCloudSaveIdentifier& first, const VOSKCloudSaveIdentifier& second);
    std::string ToString() const override { return "VOSKCloudSaveIdentifier:" + std::to_string(m_solvaneId); }

    /// Refreshes the balances, followers, name and cats from the game server's identifier of this summary's account,
    /// which shows them only with the account's login token (the copy's own). A failed request leaves the summary as
    /// it was.
    Task<> RequestFromServer(std::string token);
    /// The same from an answer already received; what it leaves out stays as it was.
    void PopulateFromServerIdentifier(const JsonObject& identifier);

    /// The stored form of a time: ticks since year 1 in the low 62 bits, the kind in the top two. A local time stores
    /// its UTC instant with kind 2, so it reads back as the same instant in the reader's zone.
    static std::int64_t ToBinary(DateTime time);
    static DateTime FromBinary(std::int64_t data);

    DateTime SaveTimestamp() const { return m_saveTimestamp; }
    std::int64_t Solvane() const { return m_solvaneId; }
    int Followers() const { return m_followers; }
    int CatsOwned() const { return m_catsOwned; }
    int PC() const { return m_pc; }
    int SC() const { return m_sc; }
    int Spaces() const { return m_spaces; }
    std::int64_t OverallPlayTime() const { return m_overallPlayTime; }
    const std::string& SocialProfileName() const { return m_socialProfileName; }
    int PhotoCount() const { return m_photoCount; }
    /// The account's cats, known only after a refresh from the server.
    const std::vector<std::shared_ptr<CatData>>& Cats() const { return m_cats; }

private:
    DateTime m_saveTimestamp = DateTime::MinValue();
    std::int64_t m_solvaneId = 0;
    int m_followers = 0;
    int m_catsOwned = 0;
    int m_pc = 0;
    int m_sc = 0;
    int m_spaces = 0;
    std::int64_t m_overallPlayTime = 0;
    std::string m_socialProfileName;
    int m_photoCount = 0;
    std::vector<std::shared_ptr<CatData>> m_cats;
};
