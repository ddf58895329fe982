/*
 * Turns photo records into the characters' comments. The panel walks the feed from its front and
 * gives each view the photo of the same index; the view finds the hero cat, asks the
 * `SocialCommentsManager` for a comment and fills in name, text and picture. Whether there was a
 * comment is kept only as the root object's active flag, which `HasComment` reads back to the
 * panel. The random comments take another path: they go by a grade and do not look at a photo.
 */
#include "game/photo/social/SocialFeedViews.h"

#include "engine/assets/Assets.h"
#include "engine/assets/Type.h"
#include "engine/base/Format.h"
#include "engine/canvas/layout/Layout.h"
#include "game/app/GameContext.h"
#include "game/app/LogID.h"
#include "game/balancing/presentation/CharacterSpriteDatabase.h"
#include "game/hud/helpers/StringReplacementManager.h"
#include "game/model/VOSKUser.h"
#include "game/model/cats/CatGenes.h"
#include "game/photo/feed/PhotoFeedManager.h"
#include "game/photo/social/SocialCommentsManager.h"
#include "lib/text/components/LocaliseTextBase.h"
#include "lib/ui/widgets/images/SpriteAsyncImage.h"

VELMORA_TYPE(PhotoDataComposite)
VELMORA_TYPE(PhotoCommentDisplay)
VELMORA_TYPE(SocialFeedCommentsPanel)
VELMORA_TYPE(PhotoSocialRandomComment)
VELMORA_TYPE(PhotoSocialRandomComments)

namespace {

// Gives a text key, not the name itself: a gene id of 7 becomes "gene.name_7".
std::string GeneNameKey(const CatGenes& genes, GeneType type) {
    return Format("gene.name_{0}", genes.GetGeneID(type));
}

}  // namespace

void PhotoCommentDisplay::Describe(Type<PhotoCommentDisplay>& type) {
    using Self = PhotoCommentDisplay;
    type.Required("name", &Self::m_name)
        .Optional("handle", &Self::m_handle)
        .Required("body", &Self::m_body)
        .Required("image", &Self::m_image)
        .Optional("useFullBody", &Self::m_useFullBody)
        .Required("rootObject", &Self::m_rootObject);
}

void PhotoCommentDisplay::Show(const PhotoDataPtr& photo) {
    ShowDirect(photo);
    // The layout comes after the text and the picture are set, as both can change the view's size.
    Layout::RebuildNow(Object());
}

// A null photo leaves the view as it was, so `HasComment` still answers for the photo before.
void PhotoCommentDisplay::ShowDirect(const PhotoDataPtr& photo) {
    if (!photo) return;
    const auto& packed = *photo->PackedPhotoData();
    const auto found =
        std::ranges::find_if(packed.Cats, [&](const auto& cat) { return cat->CatID == packed.HeroCatID; });
    // The hero is the cat that the camera faced most, which may have stood outside the photo: the record then knows
    // only its name, enough for a starting comment, and no genes to choose any other by.
    const PackedPhotoData::CatPhotoData* hero = found != packed.Cats.end() ? found->get() : nullptr;
    if (!hero && packed.HeroCatName.empty()) {
        Log::Error(LogID::PHOTO, "Cannot find Cat ID {0} in packed photo data", packed.HeroCatID);
    }
    const auto& comments = GameContext::Instance()->SocialCommentsManager;
    const SocialCommentsManager::SocialCommentClass* comment = nullptr;
    // A hero record gets the full choice; a name alone gets at most a starting comment. With
    // neither, `comment` stays null and the view hides.
    if (comments && hero) {
        comment = comments->GetComment(*photo, *hero);
    } else if (comments && !packed.HeroCatName.empty()) {
        comment = comments->GetStartingComment(*photo);
    }
    if (!comment) {
        m_image->Object().SetActive(false);
        m_rootObject->SetActive(false);
        return;
    }
    m_image->Object().SetActive(true);
    m_rootObject->SetActive(true);
    // One zero is put before the id: character 3 gives "character.name.03", but 12 would give
    // "character.name.012".
    m_name->SetKey(Format("character.name.0{0}", comment->CharacterID));
    if (m_handle) m_handle->SetKey(Format("character.handle.0{0}", comment->CharacterID));

    // The comment's tokens name this photo's hero cat; the game keeps them, as it does the tutorial's.
    using Tokens = StringReplacementManager;
    // The view is reused, and without this the text could keep the replacements of an earlier
    // photo, such as gene names that a hero without genes does not register anew.
    m_body->ClearReplacements();
    if (const auto tokens = Tokens::Get()) {
        const VOSKUser* user = VOSKUser::Current();
        const std::string userName = user ? user->SocialProfileName() : std::string();
        if (const auto& genes = hero ? hero->Genes : nullptr) {
            const std::string personality = GeneNameKey(*genes, GeneType::Personality);
            const std::string body = GeneNameKey(*genes, GeneType::Body);
            const std::string colour = GeneNameKey(*genes, GeneType::PrimaryColour);
            tokens->RegisterStringReplacements({{Tokens::HERO_CAT_NAME, packed.HeroCatName},
                                                {Tokens::HERO_CAT_PERSONALITY, personality},
                                                {Tokens::HERO_CAT_BODY_TYPE, body},
                                                {Tokens::HERO_CAT_PRIMARY_COLOUR, colour},
                                                {Tokens::USERNAME, userName}});
        } else {
            tokens->RegisterStringReplacements(
                {{Tokens::HERO_CAT_NAME, packed.HeroCatName}, {Tokens::USERNAME, userName}});
        }
        tokens->AddReplacementsToLocaliseText(*m_body);
    }
    // Set after the replacements have been added, so that the text has them when it gets its key.
    m_body->SetKey(comment->CommentKey);

    // The character's whole figure, or the head alone; a character without a drawn picture shows none.
    const auto picture = CharacterSpriteDatabase::Instance()->GetSprite(comment->CharacterID, m_useFullBody);
    // The root object stays on without a picture, so the comment still counts for `HasComment`.
    m_image->Object().SetActive(picture != nullptr);
    if (picture) m_image->SetSprite(picture);
}

void SocialFeedCommentsPanel::Describe(Type<SocialFeedCommentsPanel>& type) {
    type.Required("comments", &SocialFeedCommentsPanel::m_comments)
        .Optional("emptyObject", &SocialFeedCommentsPanel::m_emptyObject);
}

// View k belongs to photo k, and a photo without a comment is not replaced by the next one. With
// three views and `most` at 1, only the newest photo can show; the other two views are switched
// off.
void SocialFeedCommentsPanel::ShowComments(std::size_t most) {
    const auto& feed = GameContext::Instance()->PhotoFeedManager;
    const std::vector<PhotoDataPtr> none;
    const auto& photos = feed ? feed->AllPhotoData() : none;
    bool anyShown = false;
    for (std::size_t k = 0; k < m_comments.size(); ++k) {
        const bool has = k < photos.size() && k < most;
        m_comments[k]->Object().SetActive(has);
        if (!has) continue;
        m_comments[k]->Show(photos[k]);
        // A photo without a comment leaves no gap: the column holds only what fits beside the photo.
        m_comments[k]->Object().SetActive(m_comments[k]->HasComment());
        anyShown = anyShown || m_comments[k]->HasComment();
    }
    // Shown also when there are photos but none of those shown has a comment.
    if (m_emptyObject) m_emptyObject->SetActive(!anyShown);
    Layout::RebuildNow(Object());
}

void PhotoSocialRandomComment::Describe(Type<PhotoSocialRandomComment>& type) {
    type.Required("characterID", &PhotoSocialRandomComment::m_characterID)
        .Required("commentText", &PhotoSocialRandomComment::m_commentText);
}

void PhotoSocialRandomComment::Show(const std::string& key) {
    Object().SetActive(true);
    m_commentText->SetKey(key);
}

void PhotoSocialRandomComment::Hide() {
    Object().SetActive(false);
}

void PhotoSocialRandomComments::Describe(Type<PhotoSocialRandomComments>& type) {
    type.Required("characterCommentUI", &PhotoSocialRandomComments::m_characterCommentUI);
}

// `grade` counts only when `lowerThanPrevious` is false. No comment hides every view, while no
// manager leaves them as they are.
void PhotoSocialRandomComments::Init(int grade, bool lowerThanPrevious) {
    const auto& comments = GameContext::Instance()->SocialCommentsManager;
    if (!comments) return;
    const auto comment = lowerThanPrevious ? comments->GetRandomLowerComment() : comments->GetRandomGradeComment(grade);
    for (const auto& view : m_characterCommentUI) {
        if (comment && view->CharacterID() == comment->CharacterID) {
            view->Show(comment->CommentKey);
        } else {
            view->Hide();
        }
    }
}
