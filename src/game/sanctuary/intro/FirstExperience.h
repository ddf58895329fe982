#pragma once

#include "engine/scene/Component.h"

class TimelinePlayer;

/// The scripted scene that opens a new player's game. It hides itself when its timeline ends.
// TODO(tutorial): its timeline, in the Sanctuary3D scene.
class FirstExperience : public Component {
public:
    static void Describe(Type<FirstExperience>& type);

    bool IntroFinished() const { return m_introFinished; }
    void FinishIntro();

protected:
    void OnUpdate() override;

private:
    void OnSignalRecieved();

    Handle<TimelinePlayer> m_director;
    bool m_introFinished = false;
};
