#pragma once

#include "game/app/views/VOSKUIPopup.h"
#include "game/model/cats/CatData.h"
#include "game/rewards/slots/FOMOManager.h"

class CatAgent;
class CatComposite;
class CostContainerComposite;
class ItemNameComponent;
class ItemTagsComponent;
class PropDisplayUI;
class UI3DCamera;
class UI3DImage;
namespace Ombrel::UI {
class LocaliseTextBase;
}

/// The predefined cat of a cat slot, built from its row; none for another slot or when the row is missing.
CatPtr SlotCat(const FOMOSlot& slot);

/// A little 3D stage, away from everything, where one store cat stands and plays the idle of its stage; its camera
/// draws into the pictures that name "Slot" and the slot's index.
class FOMOCat3DDisplayUI : public Component {
public:
    static void Describe(Type<FOMOCat3DDisplayUI>& type);
    /// The handle of the pictures of a slot's cat.
    static std::string HandleName(const FOMOSlot* slot);

    /// Without a cat the stage stands empty. An override of 0 or more replaces the stage's idle.
    void Init(const std::shared_ptr<FOMOSlot>& slot, const CatPtr& cat, int animOverride);
    int AnimationChoice() const { return m_animationChoice; }
    const std::string& CameraHandleName() const { return m_cameraHandleName; }
    const CatPtr& Cat() const { return m_cat; }

private:
    void OnEnable() override;
    Routine StartIdle();

    Handle<CatAgent> m_catAgent;
    Handle<UI3DCamera> m_ui3DCamera;
    /// Beside the cat only in the first staging.
    Handle<SceneObject> m_kickToy;
    int m_animationChoice = 1;
    /// The idle that each staging plays.
    std::vector<int> m_idles;
    /// Set apart from the cards' handles, for a stage that a popup shows over them.
    std::string m_handleSuffix;
    std::string m_cameraHandleName;

    CatPtr m_cat;
    RoutineHandle m_starting;
};

/// Asks before a furniture slot is bought: the prop, its name, tags and quantity, and its total price or a video.
/// Fire "GoToConfirmPurchasePopup" with its params.
class ConfirmPurchasePopup : public VOSKUIPopup {
public:
    struct ConfirmPurchaseParams : ViewEnterParams {
        std::shared_ptr<FOMOSlot> Slot;
    };

    static void Describe(Type<ConfirmPurchasePopup>& type);

    void OnViewEnter(const ViewParams& viewEnterParams) override;
    void OnConfirm();

private:
    Handle<PropDisplayUI> m_propDisplay;
    Handle<ItemNameComponent> m_itemName;
    Handle<ItemTagsComponent> m_tagsContainer;
    Handle<CostContainerComposite> m_costContainer;
    Handle<SceneObject> m_purchaseButton, m_iviButton;
    std::vector<Handle<Ombrel::UI::LocaliseTextBase>> m_amountText;
    std::shared_ptr<FOMOSlot> m_slot;
};

/// Asks before a store cat is adopted: the cat live on its own stage in the idle of its card, its name and its price.
/// Fire "GoToConfirmCatPurchasePopup" with its params.
class ConfirmCatPurchasePopup : public VOSKUIPopup {
public:
    struct EnterParams : ViewEnterParams {
        std::shared_ptr<FOMOSlot> Slot;
        CatPtr CatData;
        int AnimOverride = -1;
    };

    static void Describe(Type<ConfirmCatPurchasePopup>& type);

    void OnViewEnter(const ViewParams& viewEnterParams) override;
    void OnConfirm();

private:
    Handle<CostContainerComposite> m_costContainer;
    Handle<CatComposite> m_catComposite;
    Handle<FOMOCat3DDisplayUI> m_3dCatDisplay;
    Handle<UI3DImage> m_ui3DImage;
    Handle<Ombrel::UI::LocaliseTextBase> m_localiseAdoptText;
    std::shared_ptr<FOMOSlot> m_slot;
};
