#pragma once

#include <map>
#include <optional>

#include "engine/base/Enum.h"
#include "engine/scene/Component.h"
#include "game/model/photos/PhotoData.h"

/// The comments that the game's characters leave on the player's photos: none comes from another player. Each is
/// chosen from text keys by the photo's grade and its hero cat's personality, the same every time for the same photo,
/// except that the player's first photos get fixed starting comments in order. It is `GameContext`'s
/// `SocialCommentsManager`.
class SocialCommentsManager : public Component {
public:
    enum class CommentBucket { Fail = 0, High = 1, Low = 2 };

    /// One authored comment: who says it, to a hero cat of which personality, after a photo in which bucket.
    struct SocialCommentClass {
        static void Describe(Type<SocialCommentClass>& type);

        CommentBucket Bucket = CommentBucket::High;
        int CharacterID = 0;
        /// A personality gene's id.
        int PersonalityID = 0;
        std::string CommentKey;
    };

    struct SocialComment {
        int CharacterID = 0;
        std::string CommentKey;
    };

    /// Grade, character and index, each of at least two digits.
    static constexpr std::string_view GRADE_COMMENT_KEY_FORMAT = "photo.comment.{0:00}_{1:00}_{2:00}";
    /// Character and index.
    static constexpr std::string_view LOWER_COMMENT_KEY_FORMAT = "photo.comment.lower_{0:00}_{1:00}";
    /// Grade comment keys per grade and character.
    static constexpr int COMMENT_INDEX_CAP = 5;

    static void Describe(Type<SocialCommentsManager>& type);
    /// Below 0 fails; 0 and 1 are high; the rest low.
    static CommentBucket GetBucketFromGrade(int grade);
    /// A number of at least two digits, as the key formats write it: -1 is "-01".
    static std::string TwoDigits(int value);

    /// None for the player's oldest photo with a task, which has nothing to compare with. `heroCat` is the photo
    /// record's own.
    const SocialCommentClass* GetComment(const PhotoData& photo, const PackedPhotoData::CatPhotoData& heroCat) const;
    /// The fixed comment of one of the player's first photos with a task, which names no gene of its hero; none for any
    /// other photo.
    const SocialCommentClass* GetStartingComment(const PhotoData& photo) const;
    /// How many of the photos that stand after the target in the feed manager's list have a task. With the list
    /// newest first, the older photos.
    static int CountBackwardsToFindPhotoID(const PhotoData& target);
    /// From the shared chance. None while the grade has no comments.
    std::optional<SocialComment> GetRandomGradeComment(int grade) const;
    std::optional<SocialComment> GetRandomLowerComment() const;

    /// Builds the grade and lower comments from the texts that exist, once.
    void OnBalancingDataChanged();

    bool HasGradeComments() const { return m_commentKeysPerGrade.has_value(); }
    const std::vector<SocialComment>& GradeComments(int grade) const;
    const std::vector<SocialComment>& LowerComments() const { return m_lowerComments; }

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnDestroy() override;

private:
    void BuildLookup();
    void BuildGradeComments();
    void BuildLowerComments();

    std::vector<SocialCommentClass> m_importedData;
    std::vector<SocialCommentClass> m_startingComments;
    std::map<CommentBucket, std::map<int, std::vector<const SocialCommentClass*>>> m_commentLookupDict;
    std::optional<std::map<int, std::vector<SocialComment>>> m_commentKeysPerGrade;
    std::vector<SocialComment> m_lowerComments;
};
VELMORA_ENUM(SocialCommentsManager::CommentBucket, Fail, High, Low)
