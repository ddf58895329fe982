#pragma once

#include "engine/scene/Component.h"

class TimelinePlayer;

/// A scripted intro on the home's 3D scene, played by a timeline; it hides itself when its timeline ends. The home's
/// scene switches it off when it is created and the new player's game opens with its own cinematic, so the home's
/// scene carries no such object today.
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
