/*
 * Finds comments for photos in two ways. Imported rows are grouped by bucket and cat personality
 * when the object is created, and GetComment picks one of them for a photo unless a starting
 * comment comes first. Comments by grade, and the lower comments, are found by trying translation
 * keys for the characters in the balancing tables once those are filled, and the random getters
 * draw from the results.
 */
#include "game/photo/social/SocialCommentsManager.h"

#include "engine/assets/Type.h"
#include "engine/base/Format.h"
#include "engine/base/Random.h"
#include "game/app/GameContext.h"
#include "game/app/LogID.h"
#include "game/balancing/BalancingData.h"
#include "game/balancing/BalancingManager.h"
#include "game/balancing/content/ConversationTables.h"
#include "game/model/cats/CatGenes.h"
#include "game/photo/feed/PhotoFeedManager.h"
#include "lib/text/localisation/LocalisationManager.h"

VELMORA_TYPE(SocialCommentsManager)

namespace {

// With no localisation manager every key counts as missing, so the key scans below find nothing.
bool HasTranslation(const std::string& key) {
    const auto texts = Ombrel::Localisation::LocalisationManager::Instance();
    return texts && texts->TryTranslate(key).has_value();
}

// An empty list with static lifetime, so that GradeComments can return a reference even when it
// has nothing.
const std::vector<SocialCommentsManager::SocialComment> NoComments;

template <class List>
auto PickShared(const List& list) -> std::optional<typename List::value_type> {
    if (list.empty()) return std::nullopt;
    return list[Random::Shared().Range(0, static_cast<int>(list.size()))];
}

}  // namespace

void SocialCommentsManager::SocialCommentClass::Describe(Type<SocialCommentClass>& type) {
    type.Required("bucket", &SocialCommentClass::Bucket)
        .Required("characterID", &SocialCommentClass::CharacterID)
        .Optional("personalityID", &SocialCommentClass::PersonalityID)
        .Required("commentKey", &SocialCommentClass::CommentKey);
}

void SocialCommentsManager::Describe(Type<SocialCommentsManager>& type) {
    type.Optional("importedData", &SocialCommentsManager::m_importedData)
        .Optional("startingComments", &SocialCommentsManager::m_startingComments);
}

SocialCommentsManager::CommentBucket SocialCommentsManager::GetBucketFromGrade(int grade) {
    // Grade -1 falls in Fail, 0 and 1 in High, and 2 or more in Low.
    if (grade < 0) return CommentBucket::Fail;
    return grade <= 1 ? CommentBucket::High : CommentBucket::Low;
}

std::string SocialCommentsManager::TwoDigits(int value) {
    return Format("{0:00}", value);
}

void SocialCommentsManager::OnCreate() {
    GameContext::Instance()->SocialCommentsManager = this;
    BuildLookup();
}

void SocialCommentsManager::OnFirstFrame() {
    // The balancing manager wakes with the online systems, which may come after this.
    if (BalancingManager::Exists()) {
        BalancingManager::Instance()->OnBalancingDataChanged.Subscribe(this,
                                                                       &SocialCommentsManager::OnBalancingDataChanged);
    }
    // The tables may have come from the cache before.
    if (!BalancingData::InUse().Get<CharacterBalancingData>().Data().empty()) OnBalancingDataChanged();
}

void SocialCommentsManager::OnDestroy() {
    // Another instance may have registered itself since, and its pointer must stay.
    if (GameContext::Instance()->SocialCommentsManager.Get() == this)
        GameContext::Instance()->SocialCommentsManager = nullptr;
}

void SocialCommentsManager::BuildLookup() {
    m_commentLookupDict.clear();
    for (const SocialCommentClass& row : m_importedData) {
        // The lookup holds pointers into m_importedData, and GetComment returns them, so a change
        // to that list needs BuildLookup again.
        m_commentLookupDict[row.Bucket][row.PersonalityID].push_back(&row);
    }
}

void SocialCommentsManager::OnBalancingDataChanged() {
    // The filled optional marks the scan as done, so later balancing changes do not repeat it.
    if (m_commentKeysPerGrade) return;
    BuildGradeComments();
    BuildLowerComments();
}

void SocialCommentsManager::BuildGradeComments() {
    m_commentKeysPerGrade.emplace();
    const auto& characters = BalancingData::InUse().Get<CharacterBalancingData>().Data();
    // Grades are tried from -1 upwards, and the first without a comment ends the scan. With keys
    // for -1, 0, 1 and 3, it stops at 2 and grade 3 is not reached.
    for (int grade = -1;; ++grade) {
        std::vector<SocialComment> found;
        for (const auto& character : characters) {
            for (int index = 0; index < COMMENT_INDEX_CAP; ++index) {
                const std::string key = Format(GRADE_COMMENT_KEY_FORMAT, grade, character->ID, index);
                // Indexes must run without gaps: with 0, 1 and 3 translated, 0 and 1 are taken.
                if (!HasTranslation(key)) break;
                found.push_back({character->ID, key});
            }
        }
        if (found.empty()) return;
        (*m_commentKeysPerGrade)[grade] = std::move(found);
    }
}

void SocialCommentsManager::BuildLowerComments() {
    m_lowerComments.clear();
    for (const auto& character : BalancingData::InUse().Get<CharacterBalancingData>().Data()) {
        // There is no cap here; the first index without a translation ends a character's run.
        for (int index = 0;; ++index) {
            const std::string key = Format(LOWER_COMMENT_KEY_FORMAT, character->ID, index);
            if (!HasTranslation(key)) break;
            m_lowerComments.push_back({character->ID, key});
        }
    }
}

const std::vector<SocialCommentsManager::SocialComment>& SocialCommentsManager::GradeComments(int grade) const {
    if (!m_commentKeysPerGrade) return NoComments;
    const auto found = m_commentKeysPerGrade->find(grade);
    return found == m_commentKeysPerGrade->end() ? NoComments : found->second;
}

// Counts the photos after the target in the list that have a reference ID; the target itself is
// not counted. In a list A, B, C where B alone has no reference ID, the count for A is 1, from C.
// A target that is not in the list yields the count of all referenced photos.
int SocialCommentsManager::CountBackwardsToFindPhotoID(const PhotoData& target) {
    const auto& feed = GameContext::Instance()->PhotoFeedManager;
    if (!feed) return 0;
    const auto& photos = feed->AllPhotoData();
    int count = 0;
    for (auto record = photos.rbegin(); record != photos.rend(); ++record) {
        if ((*record)->ID() == target.ID()) break;
        if (!(*record)->ReferenceID().empty()) ++count;
    }
    return count;
}

const SocialCommentsManager::SocialCommentClass* SocialCommentsManager::GetComment(
    const PhotoData& photo, const PackedPhotoData::CatPhotoData& heroCat) const {
    const int index = CountBackwardsToFindPhotoID(photo) - 1;
    // A photo with no later referenced photo has a count of 0 and so index -1, and gets no
    // comment.
    if (index < 0) return nullptr;
    if (const auto* starting = GetStartingComment(photo)) return starting;

    const CommentBucket bucket = GetBucketFromGrade(photo.Grade());
    // Without genes the personality is -1, which finds rows only if some were imported under that
    // value.
    const int personality = heroCat.Genes ? heroCat.Genes->GetGeneID(GeneType::Personality) : -1;
    const auto byBucket = m_commentLookupDict.find(bucket);
    if (byBucket == m_commentLookupDict.end()) {
        Log::Error(LogID::PHOTO, "Cannot find comment bucket {0} in dict", EnumName(bucket));
        return nullptr;
    }
    const auto byPersonality = byBucket->second.find(personality);
    if (byPersonality == byBucket->second.end()) {
        Log::Error(LogID::PHOTO, "Cannot find comment for personality {0} in dict", personality);
        return nullptr;
    }
    const auto& rows = byPersonality->second;
    if (rows.empty()) return nullptr;
    // A generator of its own, seeded by the photo, so that the pick is the same each time and leaves the game's shared
    // chance as it was.
    Random seeded(static_cast<uint64_t>(static_cast<uint32_t>(photo.ID())));
    return rows[seeded.Range(0, static_cast<int>(rows.size()))];
}

const SocialCommentsManager::SocialCommentClass* SocialCommentsManager::GetStartingComment(
    const PhotoData& photo) const {
    const int index = CountBackwardsToFindPhotoID(photo) - 1;
    // With three starting comments, counts of 1 to 3 take them in order as indexes 0 to 2, and a
    // count of 4 sends GetComment on to the lookup. Photos with a grade below 0 skip them.
    if (index < 0 || photo.Grade() < 0 || index >= static_cast<int>(m_startingComments.size())) return nullptr;
    return &m_startingComments[index];
}

// Empty when the grade has no comments or the scan has not run; otherwise the draw uses the shared
// generator, unlike the seeded pick in GetComment.
std::optional<SocialCommentsManager::SocialComment> SocialCommentsManager::GetRandomGradeComment(int grade) const {
    return PickShared(GradeComments(grade));
}

std::optional<SocialCommentsManager::SocialComment> SocialCommentsManager::GetRandomLowerComment() const {
    return PickShared(m_lowerComments);
}
