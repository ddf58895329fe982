#pragma once

#include <memory>

namespace Ombrel::FlatFlowManager {

/// What a view is entered with. A view that takes input derives its own, by convention a nested `EnterParams`.
struct ViewEnterParams {
    virtual ~ViewEnterParams() = default;
};

/// May be null. A screen is entered with the same object again when the player goes back to it.
using ViewParams = std::shared_ptr<ViewEnterParams>;

/// The parameters as a view's own kind; null when there are none, or they are of another kind.
template <class T>
std::shared_ptr<T> ParamsAs(const ViewParams& viewEnterParams) {
    return std::dynamic_pointer_cast<T>(viewEnterParams);
}

}  // namespace Ombrel::FlatFlowManager

// Every view takes these, so they need no qualifier anywhere.
using Ombrel::FlatFlowManager::ParamsAs;
using Ombrel::FlatFlowManager::ViewEnterParams;
using Ombrel::FlatFlowManager::ViewParams;
