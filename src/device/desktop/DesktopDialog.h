#pragma once

#include <string>
#include <vector>

#include "engine/base/Event.h"

namespace Device {

/// What stands in for a phone's own alerts and web views: a request for a panel, above all else, inside the window.
/// The game's system overlay draws the newest open one and reports presses to it.
class DesktopDialog : public Tracked {
public:
    struct Face {
        std::string title;
        std::string body;
        std::vector<std::string> buttons;
        /// Drawn over the whole window on black, as a video is, rather than as a panel over the game.
        bool fullScreen = false;
    };

    ~DesktopDialog() override { Close(); }

    /// Null when none is open.
    static DesktopDialog* Top();
    static Event<>& OnTopChanged();

    const Face& GetFace() const { return m_face; }
    virtual void Press(int button) = 0;
    /// The back key.
    virtual void Dismiss() = 0;

protected:
    void SetFace(Face face);
    void Open();
    void Close();
    bool IsOpen() const;

private:
    Face m_face;
};

}  // namespace Device
