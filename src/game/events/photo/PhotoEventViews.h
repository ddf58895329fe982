#pragma once

#include "engine/base/DateTime.h"
#include "engine/base/Enum.h"
#include "game/events/photo/PhotoEventRecords.h"
#include "game/model/ScheduledEvents.h"
#include "lib/ui/widgets/AInformationComposite.h"

class Badges;
class GradientEffect;
class PhotoEventManager;
class ImageGraphic;
class RawImage;
class PhotoData;
class Selectable;
class TimerUI;
class RewardComposite;
namespace Ombrel::UI {
class LocaliseTextBase;
}

using PhotoEventPtr = std::shared_ptr<const PhotoEvent>;
using PhotoDataPtr = std::shared_ptr<const PhotoData>;
using EventVotingDataPtr = std::shared_ptr<const EventVotingData>;

/// Composites that hand an event, a prompt, an entry, a vote side or a photo record to the views beneath them.
class PhotoEventComposite : public Ombrel::UI::AInformationComposite<PhotoEventPtr> {};
class PhotoEventPromptComposite : public Ombrel::UI::AInformationComposite<PhotoEventPromptPtr> {};

/// Keeps showing the current photo event while enabled, following the manager's updates; once no event is current it
/// hides its object, which stays hidden until something enables it again.
class PhotoEventAutoComposite : public PhotoEventComposite {
public:
    static void Describe(Type<PhotoEventAutoComposite>& type);

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnPhotoEventsUpdated();

    Handle<PhotoEventManager> m_manager;
};
class PhotoRecordComposite : public Ombrel::UI::AInformationComposite<PhotoDataPtr> {};

/// An entry: its own views, then its photo, event and prompt on the composites given.
class UserEventPhotoComposite : public Ombrel::UI::AInformationComposite<UserEventPhotoPtr> {
public:
    static void Describe(Type<UserEventPhotoComposite>& type);
    void Show(const UserEventPhotoPtr& entry, bool reevaluateChildren = false) override;

private:
    Handle<PhotoEventPromptComposite> m_promptComposite;
    Handle<PhotoEventComposite> m_eventComposite;
    Handle<PhotoRecordComposite> m_photoDataComposite;
};

/// A vote side: its views, then its entry, which is none for a character's photo, and its photo.
class EventVotingDataComposite : public Ombrel::UI::AInformationComposite<EventVotingDataPtr> {
public:
    static void Describe(Type<EventVotingDataComposite>& type);
    void Show(const EventVotingDataPtr& side, bool reevaluateChildren = false) override;

private:
    Handle<UserEventPhotoComposite> m_eventPhotoComposite;
    Handle<PhotoRecordComposite> m_photoDataComposite;
};

/// A photo record drawn by the renderer, with a spinner until it is.
class PhotoRecordImage : public Component, public Ombrel::UI::IInformationView<PhotoDataPtr> {
public:
    static void Describe(Type<PhotoRecordImage>& type);
    void Show(const PhotoDataPtr& photo) override;
    /// A photo is given and not yet drawn.
    bool Waiting() const { return m_waiting; }

private:
    void OnUpdate() override;

    Handle<RawImage> m_image;
    Handle<SceneObject> m_spinner;
    PhotoDataPtr m_photo;
    bool m_waiting = false;
};

/// The name of an event, or of a prompt's event, as a text key.
class EventNameComponent : public Component,
                           public Ombrel::UI::IInformationView<PhotoEventPtr>,
                           public Ombrel::UI::IInformationView<PhotoEventPromptPtr>,
                           public Ombrel::UI::IInformationView<ThemedEventPtr>,
                           public Ombrel::UI::IInformationView<SagaMapEventPtr> {
public:
    static void Describe(Type<EventNameComponent>& type);
    void Show(const PhotoEventPtr& event) override;
    void Show(const PhotoEventPromptPtr& prompt) override;
    void Show(const ThemedEventPtr& event) override;
    /// The chapter's title.
    void Show(const SagaMapEventPtr& mapEvent) override;

private:
    Handle<Ombrel::UI::LocaliseTextBase> m_text;
};

/// The time an event has left; at its end the schedule refreshes. A chapter or a season that is not running hides it.
class EventTimeRemainingComponent : public Component,
                                    public Ombrel::UI::IInformationView<PhotoEventPtr>,
                                    public Ombrel::UI::IInformationView<PhotoEventPromptPtr>,
                                    public Ombrel::UI::IInformationView<ThemedEventPtr>,
                                    public Ombrel::UI::IInformationView<SagaMapEventPtr> {
public:
    static void Describe(Type<EventTimeRemainingComponent>& type);
    void Show(const PhotoEventPtr& event) override;
    void Show(const PhotoEventPromptPtr& prompt) override;
    void Show(const ThemedEventPtr& event) override;
    void Show(const SagaMapEventPtr& mapEvent) override;
    void Show(DateTime end);

private:
    Handle<TimerUI> m_timerUI;
};

/// A prompt's name.
class PhotoEventPromptNameComponent : public Component, public Ombrel::UI::IInformationView<PhotoEventPromptPtr> {
public:
    static void Describe(Type<PhotoEventPromptNameComponent>& type);
    void Show(const PhotoEventPromptPtr& prompt) override;

private:
    Handle<Ombrel::UI::LocaliseTextBase> m_text;
};

/// A prompt's description, "{prompt}_desc".
class PhotoEventPromptDescriptionComponent : public Component,
                                             public Ombrel::UI::IInformationView<PhotoEventPromptPtr> {
public:
    static void Describe(Type<PhotoEventPromptDescriptionComponent>& type);
    void Show(const PhotoEventPromptPtr& prompt) override;

private:
    Handle<Ombrel::UI::LocaliseTextBase> m_text;
};

/// Tints a graphic with the prompt's title or background colour.
class PhotoEventPromptColourComponent : public Component, public Ombrel::UI::IInformationView<PhotoEventPromptPtr> {
public:
    enum class ColourToUse { None, TitleColour, BackgroundColour };
    static void Describe(Type<PhotoEventPromptColourComponent>& type);
    void Show(const PhotoEventPromptPtr& prompt) override;

private:
    ColourToUse m_colourToUse = ColourToUse::None;
    Handle<ImageGraphic> m_graphic;
};

/// Blends a graphic from white into the prompt's title or background colour, keeping the blend's own transparency.
class PhotoEventPromptGradientComponent : public Component, public Ombrel::UI::IInformationView<PhotoEventPromptPtr> {
public:
    using ColourToUse = PhotoEventPromptColourComponent::ColourToUse;
    static void Describe(Type<PhotoEventPromptGradientComponent>& type);
    void Show(const PhotoEventPromptPtr& prompt) override;

private:
    ColourToUse m_colourToUse = ColourToUse::None;
    Handle<GradientEffect> m_targetGradient;
};

/// "New" on a prompt that the player has not entered.
class PhotoEventPromptBadgeComponent : public Component, public Ombrel::UI::IInformationView<PhotoEventPromptPtr> {
public:
    static void Describe(Type<PhotoEventPromptBadgeComponent>& type);
    void Show(const PhotoEventPromptPtr& prompt) override;

private:
    Handle<SceneObject> m_newBadge;
};

/// The way in for a prompt: open while the player can pay for an entry and none waits; else what to do instead.
class PhotoEventPromptEntryButtonComponent : public Component,
                                             public Ombrel::UI::IInformationView<PhotoEventPromptPtr> {
public:
    static void Describe(Type<PhotoEventPromptEntryButtonComponent>& type);
    void Show(const PhotoEventPromptPtr& prompt) override;

private:
    Handle<Selectable> m_enterButton;
    Handle<SceneObject> m_voteCTA, m_submittedState, m_unevenPromptsHint, m_moreVotesHint;
    std::vector<Handle<SceneObject>> m_calculatingObjects;
};

/// One of a prompt's rewards.
class PhotoEventPromptRewardComponent : public Component, public Ombrel::UI::IInformationView<PhotoEventPromptPtr> {
public:
    enum class RewardToDisplay { None, SubmissionReward, MinimumReward, MiddleReward, MaximumReward };
    static void Describe(Type<PhotoEventPromptRewardComponent>& type);
    void Show(const PhotoEventPromptPtr& prompt) override;

private:
    RewardToDisplay m_rewardToDisplay = RewardToDisplay::None;
    Handle<RewardComposite> m_rewardComposite;
};

/// The photo most recently entered for a prompt, or an empty state.
class PhotoEventPromptLastPhotoComponent : public Component, public Ombrel::UI::IInformationView<PhotoEventPromptPtr> {
public:
    static void Describe(Type<PhotoEventPromptLastPhotoComponent>& type);
    void Show(const PhotoEventPromptPtr& prompt) override;

private:
    Handle<UserEventPhotoComposite> m_entryComposite;
    Handle<SceneObject> m_photoObject, m_emptyObject;
    bool m_displayWhenCollected = false;
    bool m_displayWhenNotCollected = true;
};

/// How many players were shown an entry, as a text's parameter.
class UserEventPhotoPresentationsComponent : public Component, public Ombrel::UI::IInformationView<UserEventPhotoPtr> {
public:
    static void Describe(Type<UserEventPhotoPresentationsComponent>& type);
    void Show(const UserEventPhotoPtr& entry) override;

private:
    Handle<Ombrel::UI::LocaliseTextBase> m_text;
};

/// How many players chose an entry, as a text's parameter.
class UserEventPhotoVotesComponent : public Component, public Ombrel::UI::IInformationView<UserEventPhotoPtr> {
public:
    static void Describe(Type<UserEventPhotoVotesComponent>& type);
    void Show(const UserEventPhotoPtr& entry) override;

private:
    Handle<Ombrel::UI::LocaliseTextBase> m_text;
};

/// An entry's share of votes in percent, as a text's parameter. A character's side of a vote shows a share made up
/// from its photo's id.
class UserEventPhotoPercentageComponent : public Component,
                                          public Ombrel::UI::IInformationView<UserEventPhotoPtr>,
                                          public Ombrel::UI::IInformationView<EventVotingDataPtr> {
public:
    static void Describe(Type<UserEventPhotoPercentageComponent>& type);
    void Show(const UserEventPhotoPtr& entry) override;
    void Show(const EventVotingDataPtr& side) override;

private:
    Handle<Ombrel::UI::LocaliseTextBase> m_text;
};

/// Stars filled to a fraction, one after the other; the animation runs on the app's runner, so it finishes even if
/// the display goes.
class StarsDisplay : public Component {
public:
    static void Describe(Type<StarsDisplay>& type);
    void Show(float amount, float min, float max);
    void ShowPercentage(float fraction);

private:
    static Routine Animate(std::vector<Handle<ImageGraphic>> stars, float fraction, float interval);

    std::vector<Handle<ImageGraphic>> m_stars;
    float m_timeBetweenStars = 1;
};

/// An entry's star rating, and the number with one decimal.
class UserEventPhotoRatingComponent : public Component, public Ombrel::UI::IInformationView<UserEventPhotoPtr> {
public:
    static void Describe(Type<UserEventPhotoRatingComponent>& type);
    void Show(const UserEventPhotoPtr& entry) override;

private:
    Handle<StarsDisplay> m_stars;
    Handle<Ombrel::UI::LocaliseTextBase> m_text;
};

/// What shows while an entry waits for its votes, and what once it is paid; for a prompt, its last entry's.
class UserEventPhotoCollectedComponent : public Component,
                                         public Ombrel::UI::IInformationView<UserEventPhotoPtr>,
                                         public Ombrel::UI::IInformationView<PhotoEventPromptPtr> {
public:
    static void Describe(Type<UserEventPhotoCollectedComponent>& type);
    void Show(const UserEventPhotoPtr& entry) override;
    /// Nothing changes for a prompt without entries.
    void Show(const PhotoEventPromptPtr& prompt) override;

private:
    std::vector<Handle<SceneObject>> m_notCollectedObjects, m_collectedObjects;
};

/// Whose photo a vote side is: the player's club name, or the character's handle.
class EventVotingOwnerComponent : public Component, public Ombrel::UI::IInformationView<EventVotingDataPtr> {
public:
    static void Describe(Type<EventVotingOwnerComponent>& type);
    void Show(const EventVotingDataPtr& side) override;

private:
    Handle<Ombrel::UI::LocaliseTextBase> m_text;
};

/// The time until an entry can be collected; at zero the schedule refreshes.
class UserEventPhotoCollectTimeComponent : public Component,
                                           public Ombrel::UI::IInformationView<UserEventPhotoPtr>,
                                           public Ombrel::UI::IInformationView<PhotoEventPromptPtr> {
public:
    static void Describe(Type<UserEventPhotoCollectTimeComponent>& type);
    void Show(const UserEventPhotoPtr& entry) override;
    void Show(const PhotoEventPromptPtr& prompt) override;

private:
    Handle<TimerUI> m_timerUI;
};

/// A collect mark while the current photo event has entries whose rewards wait to be collected.
class PhotoEventBadgeComponent : public Component, public Ombrel::UI::IInformationView<PhotoEventPtr> {
public:
    static void Describe(Type<PhotoEventBadgeComponent>& type);

    /// Looks at the current event, whichever is given.
    void Show(const PhotoEventPtr&) override { Refresh(); }

private:
    void OnEnable() override { Refresh(); }
    void Refresh();

    Handle<Badges> m_badges;
};

VELMORA_ENUM(PhotoEventPromptColourComponent::ColourToUse, None, TitleColour, BackgroundColour)
VELMORA_ENUM(PhotoEventPromptRewardComponent::RewardToDisplay, None, SubmissionReward, MinimumReward, MiddleReward,
             MaximumReward)
