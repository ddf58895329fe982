#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/async/Routine.h"
#include "game/debug/DebugPage.h"

class IVIRewardBalancingData;
class IVIRewardComposite;

namespace Balancing {
struct IVIRewardData;
}
namespace Ombrel::UI {
class SmartText;
}

/// A row of the rewarded-video page: one offer with its reward, its charges and its next charge, and the charges or
/// the next charge set on the server.
class DebugIVIEntryUI : public Component {
public:
    static void Describe(Type<DebugIVIEntryUI>& type);

    void Initialise(std::shared_ptr<const Balancing::IVIRewardData> row);
    /// Shows the offer again, as the player's charges now stand.
    void Refresh() { Initialise(m_currentIVI); }
    /// The next charge comes back that many seconds from the server's now.
    void SetRefreshTimer(int secondsFromNow);
    /// Never below 0 nor above the most the offer holds.
    void ChangeChargeAmount(int difference);
    void SetChargesEmpty();
    void SetChargesFull();

private:
    int CurrentAmount() const;
    void SetCharges(int amount);

    Handle<IVIRewardComposite> m_iviRewardComposite;
    Handle<Ombrel::UI::SmartText> m_balancingName;
    std::shared_ptr<const Balancing::IVIRewardData> m_currentIVI;
};

/// Holds nothing and does nothing.
class DebugIVIOptionsUI : public Component {
public:
    static void Describe(Type<DebugIVIOptionsUI>&) {}
};

/// The rewarded-video page: a row for each of the player's video offers.
class DebugIVIMenuUI : public DebugPage {
public:
    static void Describe(Type<DebugIVIMenuUI>& type);

    const std::vector<Handle<DebugIVIEntryUI>>& Rows() const { return m_ivis; }

    /// Plays the stand-in video, and says how it ended.
    void PlayFakeVideo();

protected:
    void OnEnable() override;

private:
    Routine FakeVideoRoutine();

    Handle<Ombrel::UI::SmartText> m_fakeVideoResult;
    std::vector<Handle<DebugIVIEntryUI>> m_ivis;
    const IVIRewardBalancingData* m_iviData = nullptr;
};
