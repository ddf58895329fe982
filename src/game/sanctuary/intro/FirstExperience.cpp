/*
 * Hides its own object either when the director's time reaches its duration, checked on each
 * update, or when FinishIntro is called; only FinishIntro also sets the finished flag. The signal
 * handler just writes a log line.
 */
#include "game/sanctuary/intro/FirstExperience.h"

#include "engine/animation/TimelinePlayer.h"
#include "engine/assets/Type.h"
#include "game/app/LogID.h"

VELMORA_TYPE(FirstExperience)

void FirstExperience::Describe(Type<FirstExperience>& type) {
    type.Required("director", &FirstExperience::m_director)
        .Method("FinishIntro", &FirstExperience::FinishIntro)
        .Method("OnSignalRecieved", &FirstExperience::OnSignalRecieved);
}

void FirstExperience::FinishIntro() {
    Object().SetActive(false);
    m_introFinished = true;
}

void FirstExperience::OnUpdate() {
    if (m_director->Time() >= m_director->Duration()) Object().SetActive(false);
}

void FirstExperience::OnSignalRecieved() {
    Log::Info(LogID::ANX, "Timeline signal recieved");
}
