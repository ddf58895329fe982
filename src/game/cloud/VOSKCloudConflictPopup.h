#pragma once

#include <memory>
#include <optional>

#include "engine/scene/Component.h"
#include "game/app/input/EnableInputScope.h"
#include "game/balancing/CurrencyType.h"
#include "game/cloud/VOSKCloudSaveHelper.h"
#include "game/cloud/VOSKCloudSaveIdentifier.h"
#include "lib/ui/widgets/AInformationComposite.h"

class Animator;
class ImageGraphic;
class Sprite;
namespace Ombrel::UI {
class LocaliseTextBase;
class SmartText;
}  // namespace Ombrel::UI

/// Hands one copy's summary to the views beneath it.
class CloudSaveIdentifierComposite : public Ombrel::UI::AInformationComposite<VOSKCloudSaveIdentifier> {};

/// Which copy the confirmation keeps and which it discards.
class CloudSaveConfirmState : public Component {
public:
    static void Describe(Type<CloudSaveConfirmState>& type);

    void UpdateState(bool isCloud);

private:
    std::shared_ptr<Sprite> m_localIcon, m_cloudIcon, m_localDelete, m_cloudDelete;
    Handle<Ombrel::UI::LocaliseTextBase> m_confirmButton, m_keepLabel, m_discardLabel;
    Handle<ImageGraphic> m_keepIcon, m_discardIcon;
};

/// The choice between this device's copy and the cloud's when they belong to two accounts: both side by side, then
/// the picked one again with what is kept and what is lost. It can only be left by confirming a copy. It is not a view
/// of the flow: the cloud-save helper shows it, and it hides itself.
class VOSKCloudConflictPopup : public Component {
public:
    enum class SaveProfile { None = 0, Cloud = 1, Local = 2 };

    static void Describe(Type<VOSKCloudConflictPopup>& type);

    void Show(std::shared_ptr<VOSKCloudSaveHelper::CloudConflict> conflict);

    void OnUseLocal();
    void OnUseCloud();
    void OnBack();
    void OnConfirm();
    void ShowDetails();
    void HideDetails();

    SaveProfile Selected() const { return m_selectedProfile; }

private:
    void OnEnable() override;
    void OnDisable() override;
    void Pick(SaveProfile profile);
    /// Fills both sides, and the confirmation when a side is picked, from the conflict.
    void ShowSummaries();
    /// Writes the summaries, and the names on the confirmation, in the new language.
    void OnLanguageChanged();
    static const VOSKCloudSaveIdentifier& SummaryOf(const Ombrel::CloudSave::CloudProfilePtr& profile);

    Handle<Animator> m_animator;
    std::vector<Handle<CloudSaveIdentifierComposite>> m_local;
    std::vector<Handle<CloudSaveIdentifierComposite>> m_cloud;
    Handle<SceneObject> m_confirmPopup;
    Handle<CloudSaveIdentifierComposite> m_confirm;
    Handle<CloudSaveConfirmState> m_confirmState;
    Handle<Ombrel::UI::LocaliseTextBase> m_cloudSourceLabel;
    /// Shown in place of the local side when the device has no copy of its own.
    Handle<SceneObject> m_noLocalCopy;
    std::vector<Handle<SceneObject>> m_localOnly;

    std::shared_ptr<VOSKCloudSaveHelper::CloudConflict> m_cloudConflict;
    SaveProfile m_selectedProfile = SaveProfile::None;
    std::optional<EnableInputScope> m_inputScope;
};

/// One field of a copy's summary, on a label of its own object unless one is given.
class ACloudSaveIdentifierView : public Component, public Ombrel::UI::IInformationView<VOSKCloudSaveIdentifier> {
protected:
    template <class T>
    static void DescribeLabel(Type<T>& type);
    void SetLabel(std::string text);

private:
    Handle<Ombrel::UI::SmartText> m_label;
};

#define VELMORA_CLOUD_SUMMARY_VIEW(Name)                          \
    class Name final : public ACloudSaveIdentifierView {          \
    public:                                                       \
        static void Describe(Type<Name>& type);                   \
        void Show(const VOSKCloudSaveIdentifier& value) override; \
    };

VELMORA_CLOUD_SUMMARY_VIEW(CloudSaveIdentifierCatSpacesComponent)
VELMORA_CLOUD_SUMMARY_VIEW(CloudSaveIdentifierCatsOwnedCountComponent)
VELMORA_CLOUD_SUMMARY_VIEW(CloudSaveIdentifierFollowersComponent)
VELMORA_CLOUD_SUMMARY_VIEW(CloudSaveIdentifierPhotoCountComponent)
VELMORA_CLOUD_SUMMARY_VIEW(CloudSaveIdentifierPlayTimeComponent)
VELMORA_CLOUD_SUMMARY_VIEW(CloudSaveIdentifierProfileNameComponent)
#undef VELMORA_CLOUD_SUMMARY_VIEW

/// A balance: "<IMG=SOFT_CURRENCY/>12,345", or the premium one.
class CloudSaveIdentifierCurrencyComponent final : public ACloudSaveIdentifierView {
public:
    static void Describe(Type<CloudSaveIdentifierCurrencyComponent>& type);
    void Show(const VOSKCloudSaveIdentifier& value) override;

private:
    CurrencyType m_currencyType = CurrencyType::Soft;
};

/// When the copy was made, as a date, a time or both.
class CloudSaveIdentifierSaveTimeComponent final : public ACloudSaveIdentifierView {
public:
    static void Describe(Type<CloudSaveIdentifierSaveTimeComponent>& type);
    void Show(const VOSKCloudSaveIdentifier& value) override;

private:
    int m_formatStyle = 0;
    bool m_useShortMonth = true;
};

/// The back-end account id, as the parameter of its label's text key.
class CloudSaveIdentifierSolvaneIdComponent final : public Component,
                                                    public Ombrel::UI::IInformationView<VOSKCloudSaveIdentifier> {
public:
    static void Describe(Type<CloudSaveIdentifierSolvaneIdComponent>& type);
    void Show(const VOSKCloudSaveIdentifier& value) override;

private:
    Handle<Ombrel::UI::LocaliseTextBase> m_label;
};

/// A plain summary of one copy in four texts: when it was saved, in the current language's date and time, and the
/// account id, the cats owned and the followers as bare numbers.
class CloudSaveIdentifierPanel final : public Component {
public:
    static void Describe(Type<CloudSaveIdentifierPanel>& type);
    void ShowIdentifier(const VOSKCloudSaveIdentifier& identifier);

private:
    Handle<Ombrel::UI::SmartText> m_saveTime;
    Handle<Ombrel::UI::SmartText> m_solvane;
    Handle<Ombrel::UI::SmartText> m_catCount;
    Handle<Ombrel::UI::SmartText> m_followers;
};
