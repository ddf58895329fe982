#pragma once

#include <string>

#include "engine/base/Event.h"

namespace Device {

/// Links that leave the game for another app, and links that other apps open the game with.
class ILinks {
public:
    static ILinks& Current();
    virtual ~ILinks() = default;

    /// Web and mail addresses only: links come from servers, and must not reach files or programs.
    virtual bool Open(const std::string& url) = 0;

    Event<std::string> OnOpenUrl;
};

}  // namespace Device
