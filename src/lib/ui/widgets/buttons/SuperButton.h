#pragma once

#include "engine/canvas/controls/Button.h"
#include "lib/ui/widgets/buttons/SuperButtonVisual.h"

namespace Ombrel::UI {

/// A button that says what it is (its type) and what it holds (a text, an image) and leaves its look to a shared
/// `SuperButtonConfig`, from which it spawns the visuals that fit as its first children. Changes show in the late
/// update.
class SuperButton : public Button {
public:
    static void Describe(Type<SuperButton>& type);

    SuperButtonType ButtonType() const { return m_type; }
    void SetButtonType(SuperButtonType type);

    /// Takes the place of any content of the same class.
    void SetContent(std::shared_ptr<ISuperButtonContent> content);
    template <class T>
    void UnsetContent() {
        m_refreshVisual |= RemoveContent(typeid(T));
    }
    void ClearContent();

    /// Shows the changes now.
    void ForceVisualUpdate();

    /// After the scroll grids, so that a button in a cell that was just filled is up to date when it is drawn.
    int ExecutionOrder() const override { return 20; }

protected:
    virtual SelectionState CurrentSelectionState() const;

    void OnCreate() override;
    void OnEnable() override;
    void OnLateUpdate() override { ForceVisualUpdate(); }
    void OnDestroy() override;

private:
    bool RemoveContent(const std::type_info& type);
    void RebuildVisuals();

    SuperButtonContents m_contents;
    SuperButtonType m_type = SuperButtonType::Default;
    std::shared_ptr<SuperButtonConfig> m_config;

    /// For each visual of the config, its instance; false where it is not shown.
    std::vector<Handle<SuperButtonVisual>> m_activeVisualInstances;
    SelectionState m_shownState = SelectionState::None;
    bool m_isFirstFrame = true;
    bool m_refreshVisual = true;
    bool m_refreshContent = false;
};

}  // namespace Ombrel::UI
