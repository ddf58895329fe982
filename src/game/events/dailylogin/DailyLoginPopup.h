#pragma once

#include "game/app/views/VOSKUIPopup.h"
#include "game/balancing/economy/RewardTables.h"

class CatComposite;
class Graphic;
class NewGeneBadge;
class RewardComposite;
class RectTransform;
class ShadowEffect;
class CanvasGroup;
class TimerUI;
namespace Ombrel::UI {
class LocaliseTextBase;
}

/// One day of the calendar: its label, its reward, and the bonus that a video adds on the days that have one.
class DailyLoginCard : public Component {
public:
    static void Describe(Type<DailyLoginCard>& type);

    using RowPtr = std::shared_ptr<const Balancing::DailyLoginRewardsData>;
    using RewardPtr = std::shared_ptr<const Balancing::RewardData>;

    virtual void ShowDailyLoginReward(RowPtr row, RewardPtr reward, int day);
    /// From the player's daily login as it stands.
    virtual void UpdateState();

    int Day() const { return m_day; }

protected:
    RowPtr m_row;
    RewardPtr m_reward, m_bonusReward;
    int m_day = -1;

private:
    Handle<Ombrel::UI::LocaliseTextBase> m_dayLabel;
    Handle<RewardComposite> m_rewardComposite, m_bonusComposite;
    Handle<SceneObject> m_shine, m_collected, m_bonus, m_bonusClaimed, m_bonusShine;
    Handle<ShadowEffect> m_shadow;
    std::vector<Handle<SceneObject>> m_hideWhenClaimed;
};

/// The seventh day, when its reward is a cat: the cat, and a tap that turns the card to its details and back.
class DailyLoginCatCard : public DailyLoginCard {
public:
    /// Graphics and canvas groups that fade in and out together. Each fades in to the alpha it had when the group was
    /// first used.
    class DailyLoginCrossFadeGroup {
    public:
        static void Describe(Type<DailyLoginCrossFadeGroup>& type);

        void FadeIn(float seconds);
        void FadeOut(float seconds);
        /// At once: to the starting alphas when `shown`, else to 0.
        void SetShown(bool shown);

    private:
        void RememberAlphas();
        void FadeTo(bool shown, float seconds);

        std::vector<Handle<Graphic>> m_graphics;
        std::vector<Handle<CanvasGroup>> m_canvasGroups;
        std::vector<float> m_graphicAlphas, m_canvasGroupAlphas;
        bool m_remembered = false;
    };

    static void Describe(Type<DailyLoginCatCard>& type);

    void ShowDailyLoginReward(RowPtr row, RewardPtr reward, int day) override;
    void UpdateState() override;
    void ToggleCatDetails();
    /// The cat's details are turned to, rather than the reward's face.
    bool ShowingDetails() const { return !m_showingGroupOne; }

private:
    Routine CrossFade(bool toDetails);

    Handle<CatComposite> m_catComposite;
    DailyLoginCrossFadeGroup m_groupOne, m_groupTwo;
    float m_fadeInTime = 0.25f, m_fadeOutTime = 0.25f, m_pause = 0.05f;
    std::vector<Handle<NewGeneBadge>> m_newGeneBadges;
    bool m_showingGroupOne = true;
    RoutineHandle m_crossFade;
};

/// Seven days: six standard ones, and the milestone with or without a cat.
class DailyLoginWeekCard : public Component {
public:
    static void Describe(Type<DailyLoginWeekCard>& type);

    /// `month` counts the table's cycles, `week` the weeks within it.
    void ShowDailyLoginWeek(int week, int month, const std::vector<DailyLoginCard::RowPtr>& rows,
                            const RewardsBalancingData& rewards);
    /// The six days before the milestone. `monthOffset` is the first day of the cycle, `weekOffset` the week's first
    /// row within it.
    void ShowStandard(int monthOffset, int weekOffset, const std::vector<DailyLoginCard::RowPtr>& rows,
                      const RewardsBalancingData& rewards);
    /// The seventh day, on the cat's card when its reward is a cat and on the plain one otherwise.
    void ShowMilestone(int monthOffset, int weekOffset, const std::vector<DailyLoginCard::RowPtr>& rows,
                       const RewardsBalancingData& rewards);
    void UpdateState();

private:
    std::vector<Handle<DailyLoginCard>> m_standardCards;
    Handle<DailyLoginCatCard> m_catCard;
    Handle<DailyLoginCard> m_milestoneCard;
};

/// The calendar of daily rewards, in weeks of seven days. It claims the next day, offers the bonus of the day just
/// claimed for a rewarded video, and counts down to the next claim. Fire "DailyLoginPopup".
class DailyLoginPopup : public VOSKUIPopup {
public:
    static void Describe(Type<DailyLoginPopup>& type);

    void OnViewEnter(const ViewParams& viewEnterParams) override;
    void OnViewExit() override;
    void PerformCustomBackBehaviour() override;

    void Claim();
    void ClaimBonusReward();
    void ToggleInfoPopup(bool shown);

    /// The day the calendar opened on: the next to claim.
    int ShownDay() const { return m_day; }
    const std::vector<Handle<DailyLoginWeekCard>>& Weeks() const { return m_weeks; }

private:
    void UpdateState();
    void RedrawCards();
    void OnVideoEnded(bool watched);
    static Routine ClaimRoutine(Handle<DailyLoginPopup> popup);
    static Routine BonusRoutine(Handle<DailyLoginPopup> popup);
    Routine ScrollToDay();

    Handle<DailyLoginWeekCard> m_weekTemplate;
    Handle<RectTransform> m_content;
    Handle<SceneObject> m_claimButton, m_bonusButton, m_timerButton, m_backButton, m_infoPanel;
    Handle<TimerUI> m_timer;

    std::vector<DailyLoginCard::RowPtr> m_rows;
    std::vector<Handle<DailyLoginWeekCard>> m_weeks;
    int m_day = 0;
    bool m_claiming = false;
};
