#pragma once

#include <map>

#include "lib/core/Singleton.h"

class Sprite;

/// The icon and text key of each pose that a photographed cat can take, by its idle index.
class PoseIconDatabase : public Ombrel::Core::SceneSingleton<PoseIconDatabase> {
public:
    struct PoseIconData {
        static void Describe(Type<PoseIconData>& type);

        std::string PoseID;
        std::shared_ptr<Sprite> PoseIcon;
    };

    static void Describe(Type<PoseIconDatabase>& type);

    /// "sit", "loaf" and the rest; "invalid" for none or the furniture controller's own, "unknown" for another.
    static std::string GetIDForAnim(int anim);
    /// "cat.anim.{0}" with the pose's id.
    static std::string TextKeyForAnim(int anim);

    /// The default icon for an id that the list lacks, or whose icon is missing.
    std::shared_ptr<Sprite> GetSprite(int anim);
    std::shared_ptr<Sprite> GetSprite(const std::string& id);

private:
    std::vector<PoseIconData> m_data;
    std::shared_ptr<Sprite> m_defaultSprite;
    std::optional<std::map<std::string, std::shared_ptr<Sprite>>> m_byID;
};
