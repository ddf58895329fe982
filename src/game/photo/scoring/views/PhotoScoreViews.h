#pragma once

#include <memory>
#include <string>

#include "game/gameserver/services/PhotoServices.h"
#include "game/model/photos/PhotoData.h"
#include "lib/ui/widgets/AInformationComposite.h"

class ImageGraphic;
class Sprite;
namespace Ombrel::UI {
class LocaliseSmartText;
}

// The small views of a scored photo: its grade, the character's reaction and comment, and the composites that hand a
// photo to them.

using SubmitPhotoDataPtr = std::shared_ptr<const VOSK::Online::AVOSKPhotoNodeService::SubmitPhotoData>;

/// Shows the photo of a photo id on every view beneath: on the submit screen the photo just scored, in the social feed
/// a node's best photo.
class PhotoScoringComposite : public Ombrel::UI::AInformationComposite<PhotoDataPtr> {
public:
    /// Nothing for an id below 1, or one that the photo feed lacks.
    void Show(int photoID);
    using AInformationComposite::Show;
};

/// Shows a submission's reply on every view beneath, such as its breakdown.
class SubmitPhotoDataComposite : public Ombrel::UI::AInformationComposite<SubmitPhotoDataPtr> {};

/// The picture of a photo's grade.
class PhotoScoreGradeComponent : public Component, public Ombrel::UI::IInformationView<PhotoDataPtr> {
public:
    static void Describe(Type<PhotoScoreGradeComponent>& type);
    void Show(const PhotoDataPtr& photo) override;

private:
    Handle<ImageGraphic> m_gradeImage;
    bool m_hideComponentIfNoCost = false;
};

/// What the character says of a photo, chosen by its grade and the grade the node had before.
class PhotoScoreCharacterFeedbackComponent : public Component, public Ombrel::UI::IInformationView<PhotoDataPtr> {
public:
    /// Which grades go into a comment's places, in order.
    enum class TextGradeElements { CURRENT_GRADE, PREV_GRADE, NEXT_GRADE };
    struct GradeTextReactionElement {
        static void Describe(Type<GradeTextReactionElement>& type);
        std::string ReactionText;
        std::vector<TextGradeElements> ElementsToFill;
    };
    /// Comments for a new or improved grade; `MinimumGrade` is the worst grade that they suit.
    struct TextReaction {
        static void Describe(Type<TextReaction>& type);
        int MinimumGrade = 0;
        std::vector<GradeTextReactionElement> ReactionText;
    };
    enum class FeedbackList { None, Failing, NewOrImproved, MidGradeRepeat, WorseGrade, BestGradeRepeat };

    static void Describe(Type<PhotoScoreCharacterFeedbackComponent>& type);
    /// A failed photo fails; a node's previous grade that passed and is at least as good picks a repeat or worse list;
    /// anything else is new or improved.
    static FeedbackList ChooseList(int grade, bool hadPreviousGrade, int previousGrade);
    /// A text key that the guide says in place of her reaction to the grade, as the new-user flow sets it; empty for
    /// her own reaction.
    static std::string& GuideLineOverride();

    void Show(const PhotoDataPtr& photo) override;
    /// Every comment that it may choose, of every list.
    std::vector<GradeTextReactionElement> AllComments() const;

private:
    /// The comments of the list, or null for none.
    const std::vector<GradeTextReactionElement>* Comments(FeedbackList list, int grade) const;

    Handle<Ombrel::UI::LocaliseSmartText> m_characterText;
    std::vector<TextReaction> m_newOrImproved;
    std::vector<GradeTextReactionElement> m_failingFeedback, m_midGradeRepeatFeedBack, m_worseGradeFeedBack,
        m_bestGradeRepeatFeedBack;
};
VELMORA_ENUM(PhotoScoreCharacterFeedbackComponent::TextGradeElements, CURRENT_GRADE, PREV_GRADE, NEXT_GRADE)

/// The character's face for a photo's grade.
class PhotoScoreCharacterReactionComponent : public Component, public Ombrel::UI::IInformationView<PhotoDataPtr> {
public:
    struct GradeReaction {
        static void Describe(Type<GradeReaction>& type);
        int MinimumGrade = 0;
        std::shared_ptr<Sprite> ReactionSprite;
    };

    static void Describe(Type<PhotoScoreCharacterReactionComponent>& type);
    void Show(const PhotoDataPtr& photo) override;

private:
    Handle<ImageGraphic> m_characterImage;
    std::vector<GradeReaction> m_reactionList;
};
