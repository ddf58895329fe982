/*
 * Draws a scored photo as a grade picture, a character's face and a spoken comment. A composite
 * can look the photo up by id and hand it to the views beneath, and each view then reads the grade
 * for itself. Grades count downwards: 0 is the best, larger numbers are worse, and -1 is a failed
 * photo, so comparisons here read the opposite way to a score. The comment also depends on the
 * node's previous grade, which comes from the submit screen, while grade sprites and inline grade
 * strings come from the photo manager's grade UI.
 */
#include "game/photo/scoring/views/PhotoScoreViews.h"

#include <algorithm>
#include <iterator>

#include "engine/assets/Type.h"
#include "engine/base/Random.h"
#include "engine/base/Statics.h"
#include "engine/canvas/graphics/ImageGraphic.h"
#include "game/app/GameContext.h"
#include "game/photo/feed/PhotoFeedManager.h"
#include "game/photo/scoring/PhotoGradeUI.h"
#include "game/photo/scoring/PhotoManager.h"
#include "game/photo/scoring/PhotoSubmitScreen.h"
#include "lib/text/components/LocaliseSmartText.h"
#include "lib/text/localisation/LocalisationManager.h"

VELMORA_TYPE(PhotoScoringComposite)
VELMORA_TYPE(SubmitPhotoDataComposite)
VELMORA_TYPE(PhotoScoreGradeComponent)
VELMORA_TYPE(PhotoScoreCharacterFeedbackComponent)
VELMORA_TYPE(PhotoScoreCharacterReactionComponent)

namespace {

const PhotoGradeUI* Grades() {
    // Null when there is no photo manager, so callers test the result before using it.
    const auto& photos = GameContext::Instance()->PhotoManager;
    return photos ? photos->GradeUI() : nullptr;
}

}  // namespace

void PhotoScoringComposite::Show(int photoID) {
    if (photoID < 1) return;
    const auto& feed = GameContext::Instance()->PhotoFeedManager;
    // The inner call goes to the base class's overload for a photo, which stays visible beside
    // this one through the header's using declaration.
    if (const PhotoDataPtr photo = feed ? feed->GetPhoto(photoID) : nullptr) Show(photo);
}

void PhotoScoreGradeComponent::Describe(Type<PhotoScoreGradeComponent>& type) {
    type.Required("gradeImage", &PhotoScoreGradeComponent::m_gradeImage)
        .Optional("hideComponentIfNoCost", &PhotoScoreGradeComponent::m_hideComponentIfNoCost);
}

void PhotoScoreGradeComponent::Show(const PhotoDataPtr& photo) {
    if (!photo) {
        // With no photo, the flag decides between hiding the object and leaving it active with
        // whatever picture it had.
        Object().SetActive(!m_hideComponentIfNoCost);
        return;
    }
    Object().SetActive(true);
    if (const PhotoGradeUI* grades = Grades()) m_gradeImage->SetSprite(grades->GetGradeSprite(photo->Grade()));
}

void PhotoScoreCharacterFeedbackComponent::GradeTextReactionElement::Describe(Type<GradeTextReactionElement>& type) {
    type.Required("text", &GradeTextReactionElement::ReactionText)
        .Names("text key")
        .Optional("fill", &GradeTextReactionElement::ElementsToFill);
}

void PhotoScoreCharacterFeedbackComponent::TextReaction::Describe(Type<TextReaction>& type) {
    type.Required("minimumGrade", &TextReaction::MinimumGrade).Required("texts", &TextReaction::ReactionText);
}

void PhotoScoreCharacterFeedbackComponent::Describe(Type<PhotoScoreCharacterFeedbackComponent>& type) {
    using Self = PhotoScoreCharacterFeedbackComponent;
    type.Required("characterText", &Self::m_characterText)
        .Optional("newOrImproved", &Self::m_newOrImproved)
        .Optional("failing", &Self::m_failingFeedback)
        .Optional("midGradeRepeat", &Self::m_midGradeRepeatFeedBack)
        .Optional("worseGrade", &Self::m_worseGradeFeedBack)
        .Optional("bestGradeRepeat", &Self::m_bestGradeRepeatFeedBack);
}

PhotoScoreCharacterFeedbackComponent::FeedbackList PhotoScoreCharacterFeedbackComponent::ChooseList(
    int grade, bool hadPreviousGrade, int previousGrade) {
    // Failure is tested first because -1 is numerically below 0 and would otherwise compare as
    // better than the best grade.
    if (grade == -1) return FeedbackList::Failing;
    // A previous -1 is left out for the same reason: any pass after a failure counts as improved.
    // Previous 1 and now 3 is worse, 2 and 2 a mid repeat, 0 and 0 a best repeat, and 3 then 1 is
    // improved.
    if (hadPreviousGrade && previousGrade != -1 && previousGrade <= grade) {
        if (previousGrade < grade) return FeedbackList::WorseGrade;
        return grade == 0 ? FeedbackList::BestGradeRepeat : FeedbackList::MidGradeRepeat;
    }
    return FeedbackList::NewOrImproved;
}

const std::vector<PhotoScoreCharacterFeedbackComponent::GradeTextReactionElement>*
PhotoScoreCharacterFeedbackComponent::Comments(FeedbackList list, int grade) const {
    switch (list) {
        case FeedbackList::Failing: return &m_failingFeedback;
        case FeedbackList::WorseGrade: return &m_worseGradeFeedBack;
        case FeedbackList::BestGradeRepeat: return &m_bestGradeRepeatFeedBack;
        case FeedbackList::MidGradeRepeat: return &m_midGradeRepeatFeedBack;
        case FeedbackList::NewOrImproved:
            // The first entry that reaches the grade wins, so entries must be ordered from the
            // best `MinimumGrade` to the worst. With entries 0, 2 and 5, grade 1 takes the entry
            // for 2, and grade 6 finds none and gives null.
            for (const TextReaction& reaction : m_newOrImproved) {
                if (reaction.MinimumGrade >= grade) return &reaction.ReactionText;
            }
            return nullptr;
        case FeedbackList::None: break;
    }
    return nullptr;
}

std::vector<PhotoScoreCharacterFeedbackComponent::GradeTextReactionElement>
PhotoScoreCharacterFeedbackComponent::AllComments() const {
    std::vector<GradeTextReactionElement> all;
    for (const TextReaction& reaction : m_newOrImproved)
        std::ranges::copy(reaction.ReactionText, std::back_inserter(all));
    // These four lists and the one above mirror the cases in `Comments`; a new list has to be
    // added in both places.
    for (const auto* list :
         {&m_failingFeedback, &m_midGradeRepeatFeedBack, &m_worseGradeFeedBack, &m_bestGradeRepeatFeedBack}) {
        std::ranges::copy(*list, std::back_inserter(all));
    }
    return all;
}

std::string& PhotoScoreCharacterFeedbackComponent::GuideLineOverride() {
    // One string serves all instances of the component, and callers set it by writing through the
    // returned reference.
    static Resettable<std::string> value;
    return *value;
}

void PhotoScoreCharacterFeedbackComponent::Show(const PhotoDataPtr& photo) {
    if (!photo) return;
    // The new-user flow may have the guide say one line of its own, whatever the grade.
    if (const std::string& line = GuideLineOverride(); !line.empty()) {
        m_characterText->Object().SetActive(true);
        // Clears the grades that an earlier comment may have left as parameters, since this line
        // is shown without any.
        m_characterText->SetParameters({});
        m_characterText->SetKey(line);
        return;
    }
    const int grade = photo->Grade();
    const auto& submit = GameContext::Instance()->PhotoSubmitScreen;
    const bool hadPrevious = submit && submit->HadPrevGrade();
    // Without a submit screen there is no previous grade, so a pass is treated as new and a
    // failure as failing.
    const int previous = submit ? submit->PrevGrade() : -1;
    const auto* comments = Comments(ChooseList(grade, hadPrevious, previous), grade);
    // A grade that no comment suits says nothing, rather than an old comment.
    m_characterText->Object().SetActive(comments && !comments->empty());
    if (!comments || comments->empty()) return;

    // The empty check above guarantees at least one comment to draw from. The reference points
    // into the component's own list, not a copy.
    const GradeTextReactionElement& comment =
        (*comments)[Random::Shared().Range(0, static_cast<int>(comments->size()))];
    std::vector<FormatArg> grades;
    const PhotoGradeUI* gradeUI = Grades();
    for (const TextGradeElements element : comment.ElementsToFill) {
        // The next grade is one step better, hence one lower: for a photo of grade 3 it is 2.
        const int shown = element == TextGradeElements::CURRENT_GRADE ? grade
                          : element == TextGradeElements::PREV_GRADE  ? previous
                                                                      : grade - 1;
        grades.emplace_back(gradeUI ? gradeUI->GetGradeInlineString(shown) : std::string(PhotoGradeUI::MissingString));
    }
    m_characterText->SetParameters(std::move(grades));
    m_characterText->SetKey(comment.ReactionText);
}

void PhotoScoreCharacterReactionComponent::GradeReaction::Describe(Type<GradeReaction>& type) {
    type.Required("minimumGrade", &GradeReaction::MinimumGrade).Required("sprite", &GradeReaction::ReactionSprite);
}

void PhotoScoreCharacterReactionComponent::Describe(Type<PhotoScoreCharacterReactionComponent>& type) {
    type.Required("characterImage", &PhotoScoreCharacterReactionComponent::m_characterImage)
        .Required("reactions", &PhotoScoreCharacterReactionComponent::m_reactionList);
}

void PhotoScoreCharacterReactionComponent::Show(const PhotoDataPtr& photo) {
    if (!photo) return;
    // Searching from the back finds the last entry whose `MinimumGrade` is not above the grade, so
    // entries must ascend. With 0, 2 and 4, grade 3 takes the entry for 2. An entry without a
    // sprite is passed over for an earlier one, and if nothing matches the face stays as it was.
    for (auto reaction = m_reactionList.rbegin(); reaction != m_reactionList.rend(); ++reaction) {
        if (reaction->MinimumGrade <= photo->Grade() && reaction->ReactionSprite) {
            m_characterImage->SetSprite(reaction->ReactionSprite);
            return;
        }
    }
}
