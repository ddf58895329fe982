/*
 * Opens the conflict popup with a cloud copy only, then checks which side can be kept, when the
 * choice is reported and how the labels follow the language. The fixture shows the popup in its
 * constructor and collects what the callback hands over, so a test begins with an open popup and
 * no choice made. Picking a side and confirming it are two steps, and only the confirmation
 * reports the choice.
 */
#include <gmock/gmock.h>

#include "driver/Screen.h"
#include "engine/scene/Frame.h"
#include "game/cloud/VOSKCloudConflictPopup.h"
#include "lib/text/SmartText.h"
#include "lib/text/localisation/LocalisationManager.h"
#include "support/GraphicsTest.h"

namespace {

using Ombrel::CloudSave::CloudProfile;
using Ombrel::CloudSave::CloudProfilePtr;

CloudProfilePtr Copy(std::int64_t account, int coins, bool isLocal) {
    auto summary = std::make_shared<VOSKCloudSaveIdentifier>();
    summary->PopulateFromData(JsonObject{{"SolvaneID", std::to_string(account)},
                                         {"followers", 12345},
                                         {"sc", coins},
                                         {"socialprofilename", "Velmora 77"}});
    return std::make_shared<CloudProfile>(std::string("{}"), summary, isLocal);
}

/// The popup on its own, asked about a cloud copy when this device has none.
class ConflictPopup : public GraphicsTest {
protected:
    ConflictPopup() {
        m_window.Resize({1280, 720});
        m_popup = Build("{prefab: cloud/CloudConflictPopup, active: false}")->GetComponent<VOSKCloudConflictPopup>();
        auto conflict = std::make_shared<VOSKCloudSaveHelper::CloudConflict>();
        conflict->ServerProfile = Copy(5, 12345, false);
        // Each call adds an entry, so a second report of the same choice would show as a size of
        // 2.
        conflict->OnSelectedCallback = [this](CloudProfilePtr chosen) { m_chosen.push_back(std::move(chosen)); };
        m_popup->Show(conflict);
        RunSeconds(0.5);
    }

    Handle<VOSKCloudConflictPopup> m_popup;
    std::vector<CloudProfilePtr> m_chosen;
};

TEST_F(ConflictPopup, WithoutACopyOnThisDeviceOnlyTheCloudsCanBeKept) {
    Frame::Step();
    KeepPicture(m_window.Capture(), "cloud-conflict-no-local");
    EXPECT_THAT(Drive::Screen::Flaws(), testing::IsEmpty());
    const auto cards = m_popup->Object().Find("Window/Pick/Cards");
    EXPECT_TRUE(cards->Find("Cloud/Copy/Keep")->IsActiveInHierarchy());
    EXPECT_FALSE(cards->Find("Local/Copy/Keep")->IsActiveInHierarchy()) << "that side has nothing to keep";
    EXPECT_TRUE(cards->Find("Local/NoCopy")->IsActiveInHierarchy());

    // Picking the side without a copy must leave the selection at None, so the confirmation after
    // it has nothing to report.
    m_popup->OnUseLocal();
    EXPECT_EQ(m_popup->Selected(), VOSKCloudConflictPopup::SaveProfile::None);
    m_popup->OnConfirm();
    EXPECT_TRUE(m_chosen.empty()) << "nothing picked";
    m_popup->OnUseCloud();
    m_popup->OnConfirm();
    m_popup->OnConfirm();
    ASSERT_EQ(m_chosen.size(), 1u) << "called once";
    EXPECT_FALSE(m_chosen[0]->IsLocal);
    EXPECT_FALSE(m_popup->Object().IsActiveSelf());
    Logged("tried to confirm a None profile");
}

}  // namespace

TEST_F(ConflictPopup, TheConfirmationNamesBothCopiesInTheNewLanguage) {
    m_popup->OnUseCloud();
    RunSeconds(0.5);
    const auto outcome = m_popup->Object().Find("Window/Confirm/Outcome");
    // The label is looked up and read anew on each call, so the same path gives the text of the
    // language in use at that moment.
    const auto text = [&](const char* path) {
        return outcome->Find(path)->GetComponent<Ombrel::UI::SmartText>()->Text();
    };
    EXPECT_EQ(text("Keep/Label"), "Keep: Cloud save");
    const auto change = [&](const char* language) {
        const auto task = LocalisationManager::Instance()->ChangeLanguage(language);
        // At most 100 steps of 0.05 s: a change that never completes fails after about 5 seconds
        // of frames instead of hanging. The assertion after the loop returns from the lambda only,
        // so the test itself would go on to its text checks.
        for (int frame = 0; frame < 100 && !task.IsComplete(); ++frame) RunSeconds(0.05);
        ASSERT_TRUE(task.IsComplete());
    };
    change("french");
    EXPECT_EQ(text("Keep/Label"), "À garder\u00A0: Sauvegarde cloud");
    EXPECT_EQ(text("Discard/Label"), "À perdre\u00A0: Cet appareil");
    change("english");
    EXPECT_EQ(text("Discard/Label"), "Lose: This device");
}
