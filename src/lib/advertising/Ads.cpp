/*
 * Keeps ad states and announces outcomes: a video's reward is settled before Rewarded is raised,
 * so listeners can read AwardUser.
 */
#include "lib/advertising/Ads.h"

namespace Ombrel::Advertising {

void Video::SetState(AdState state) {
    m_state = state;
    // Asks the virtual State(), so a derived class's own state decides.
    if (State() <= AdState::Showing) RewardUserState = RewardState::Undetermined;
}

void Video::Skipped(bool didSkip) {
    RewardUserState = didSkip ? RewardState::Skipped : RewardState::Reward;
    Rewarded.Raise(this);
}

void Interstitial::SetState(AdState state) {
    m_state = state;
    if (state == AdState::Finished) Finished.Raise(this);
}

}  // namespace Ombrel::Advertising
