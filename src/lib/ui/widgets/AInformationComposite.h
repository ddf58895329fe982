#pragma once

#include <optional>
#include <vector>

#include "engine/scene/Component.h"

namespace Ombrel::UI {

/// A component that shows one aspect of a record, such as a cat's name. It may be a view of several kinds of record.
template <class T>
class IInformationView {
public:
    virtual ~IInformationView() = default;

    virtual void Show(const T& value) = 0;
};

/// Hands a record to every `IInformationView` of it on this object and beneath, active or not, so that a card is put
/// together in its prefab rather than in code. A composite of the same class further down keeps its views to itself.
template <class T>
class AInformationComposite : public Component {
public:
    /// The views are found on the first call. Ask for `reevaluateChildren` after adding some.
    virtual void Show(const T& data, bool reevaluateChildren = false) {
        if (!m_components || reevaluateChildren) {
            m_components.emplace();
            GetInformationViews(Object());
        }
        // A copy, as a view may show this composite again.
        for (const auto& view : std::vector(*m_components)) {
            if (view) view->Show(data);
        }
    }

private:
    void GetInformationViews(const SceneObject& object) {
        for (auto& view : object.GetComponents<IInformationView<T>>()) m_components->push_back(std::move(view));
        for (const auto& child : object.Children()) {
            if (!HasCompositeOfThisClass(*child)) GetInformationViews(*child);
        }
    }

    bool HasCompositeOfThisClass(const SceneObject& object) const {
        for (const auto& component : object.Components()) {
            const Component& other = *component;
            if (typeid(other) == typeid(*this)) return true;
        }
        return false;
    }

    std::optional<std::vector<Handle<IInformationView<T>>>> m_components;
};

}  // namespace Ombrel::UI
