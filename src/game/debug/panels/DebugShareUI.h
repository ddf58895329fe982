#pragma once

#include <optional>

#include "engine/async/Routine.h"
#include "game/debug/DebugPage.h"
#include "game/model/cats/CatData.h"
#include "game/model/cats/CatVisuals.h"
#include "game/sanctuary/cats/portraits/CatPortraitGenerator.h"

class InputField;
class RawImage;

/// The share page: the portrait of a random owned cat, shared with a text through the system's share sheet.
class DebugShareUI : public DebugPage {
public:
    static void Describe(Type<DebugShareUI>& type);

    /// The stored file's name for a cat: its name made safe for a file, or a fixed one.
    static std::string StorageName(const CatData& cat);

    void RerollImage();
    /// Nothing until a portrait has been shown.
    void Share();

    const CatPtr& Cat() const { return m_randomCat; }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void ReleasePortrait();
    Routine LoadImage();

    Handle<RawImage> m_rawImage;
    Handle<InputField> m_text;
    CatPortraitGenerator::PortraitPtr m_renderTexture, m_pending;
    std::optional<CatVisuals> m_visuals;
    CatPtr m_randomCat;
    RoutineHandle m_loading;
};
