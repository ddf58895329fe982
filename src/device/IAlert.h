#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Event.h"

namespace Device {

struct AlertContent {
    std::string title;
    std::string message;
    /// One to three.
    std::vector<std::string> buttons;
    /// The alert stays up after a press, and cannot be dismissed.
    bool displayAlways = false;
};

/// The system's own dialog, above everything that the game draws. It goes when this object does.
class IAlert {
public:
    static std::unique_ptr<IAlert> Create();
    virtual ~IAlert() = default;

    virtual void Show(AlertContent content) = 0;
    virtual void Hide() = 0;
    virtual bool IsVisible() const = 0;

    /// With the index of the button.
    Event<int> OnResponse;
};

}  // namespace Device
