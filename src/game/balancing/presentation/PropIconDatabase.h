#pragma once

#include <map>

#include "lib/core/Singleton.h"

class Sprite;

/// The icon of each furniture spot.
class PropIconDatabase : public Ombrel::Core::Singleton<PropIconDatabase> {
public:
    static void Describe(Type<PropIconDatabase>& type);

    /// Logs a miss.
    std::shared_ptr<Sprite> GetPropSpaceIcon(int id) const;

private:
    std::map<int, std::shared_ptr<Sprite>> m_icons;
};
