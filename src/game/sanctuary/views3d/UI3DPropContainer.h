#pragma once

#include "engine/scene/Component.h"

namespace Data {
struct PropData;
}

/// A place for a prop in a 3D set, which is sized for certain props or for certain types of them.
class UI3DPropContainer : public Component {
public:
    static void Describe(Type<UI3DPropContainer>& type);

    /// Whether it goes by item types instead of by the props' names.
    bool UseTypes() const { return m_useTypes; }
    bool AllowsProp(const Data::PropData& propData) const;

private:
    bool m_useTypes = false;
    std::vector<std::string> m_propNames;
    std::vector<std::string> m_typeNames;
};
