#pragma once

#include "engine/scene/Component.h"

namespace Ombrel::Core {

/// Receives the links that the app is opened with, and hands them to the game's subclass.
class DeepLinkReceiver : public Component {
public:
    void OnOpenURL(const std::string& url);

protected:
    void OnCreate() override;
    /// Never called with an empty link.
    virtual void ProcessURL(const std::string& url) = 0;
};

}  // namespace Ombrel::Core
