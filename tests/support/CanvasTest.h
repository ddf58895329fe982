/*
 * Shows UI written as YAML on a canvas in the offscreen window, then lets a test find its parts,
 * touch them and look at the pixels. `Show` has to come first, because lookups start from the root
 * it builds.
 */
#pragma once

#include <fmt/format.h>

#include "engine/canvas/RectTransform.h"
#include "engine/scene/Frame.h"
#include "support/Fingers.h"
#include "support/GraphicsTest.h"

/// One canvas unit is one pixel of the window, which is 128 x 128 unless `Show` is given another size.
class CanvasTest : public GraphicsTest {
protected:
    void Show(const std::string& children, PixelSize size = {128, 128}) {
        m_window.Resize(size);
        m_root = Build(fmt::format("{{components: [EventSystem, Canvas: {{referenceSize: [{}, {}]}}], children: [{}]}}",
                                   size.width, size.height, children));
        RunFrames();
    }

    template <class T>
    T& Get(std::string_view name) {
        // `at` throws when nothing has the name; of several matches the first is used.
        return *m_root->FindAll(name).at(0)->GetComponent<T>();
    }
    Rect RectOf(std::string_view name) { return Get<RectTransform>(name).ScreenRect(); }

    Image Picture() {
        // `RunFrames` draws nothing to the window, so a drawn frame is needed before the capture.
        Frame::Step();
        return m_window.Capture();
    }

    void Tap(Vec2 point) {
        Fingers::Tap(point);
        RunFrames(2);
    }

    void Drag(Vec2 from, Vec2 to) {
        Fingers::Down(from);
        // Nine moves; 0.125 is exact in binary, so the last share is exactly 1 and lands on `to`.
        for (float share = 0; share <= 1; share += 0.125f) {
            Fingers::Move(glm::mix(from, to, share));
            RunFrames();
        }
        Fingers::Up(to);
        RunFrames();
    }

    Handle<SceneObject> m_root;
};
