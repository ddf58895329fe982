#pragma once

#include <map>

#include "engine/async/Task.h"
#include "engine/canvas/Sprite.h"
#include "engine/scene/Component.h"

/// Answers the engine when a sprite needs an atlas that is not there yet: it waits for the atlas's bundle, loads the
/// atlas once, and remembers the result even if that is none.
class SpriteAtlasManager : public Component {
public:
    static constexpr auto UI_TEXTURES_ASSET_BUNDLE_NAME = "ui-textures";

    void RequestAtlas(const std::string& atlasName, const SpriteAtlas::Delivery& callback);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    using AtlasTask = Task<std::shared_ptr<SpriteAtlas>>;

    static AtlasTask LoadSpriteAtlasFromAssetBundle(std::string atlasName);
    static Task<> Deliver(AtlasTask atlas, SpriteAtlas::Delivery callback);

    std::map<std::string, AtlasTask> m_atlasMap;
};
