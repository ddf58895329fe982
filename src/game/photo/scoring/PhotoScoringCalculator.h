#pragma once

#include <memory>
#include <vector>

#include "game/gameserver/services/PhotoServices.h"
#include "game/model/cats/CatData.h"
#include "server/shared/PhotoScoring.h"

namespace Balancing {
struct SkillData;
}

/// Works out on the client what the server will count for the skills that the player presses while a score plays, and
/// the cats' passives, by the same arithmetic as the server. It writes the boosts into the reply's record, which the
/// score views and the closing call read.
class PhotoScoringCalculator {
public:
    using SubmitPhotoData = VOSK::Online::AVOSKPhotoNodeService::SubmitPhotoData;

    struct Activation {
        bool applied = false;
        /// A next-tag skill: its boost waits for the next tag.
        bool nextTagBoosted = false;
    };

    /// The record may be null, after a failed start.
    void SetSubmitPhotoData(std::shared_ptr<SubmitPhotoData> record);
    const std::shared_ptr<SubmitPhotoData>& Record() const { return m_submitPhotoData; }

    /// A cat's active skill pressed on the scoring tag at `tagIndex`. Appends its boost to the record's tag boosts,
    /// naming no cat: the closing call's reply names them.
    Activation ActivateSkill(const Balancing::SkillData& skill, int tagIndex);
    /// Rebuilds the record's total boosts from the cats' passives, in the cats' order, on top of `currentTotalScore`.
    void CalculatePassiveSkillBoosts(const std::vector<CatPtr>& cats, int currentTotalScore);

    /// The record's pieces, for the shared arithmetic. The video counts at `iviMultiplier` when the record has its
    /// boost.
    static PhotoScoring::Tally ToTally(const SubmitPhotoData& record, float iviMultiplier);
    /// Orders the photo's cats as the skills panel shows them and their passives apply.
    static void SortForSkills(std::vector<CatPtr>& cats);

private:
    void WriteBack(const PhotoScoring::Tally& tally);

    std::shared_ptr<SubmitPhotoData> m_submitPhotoData;
};
