/*
 * One event carries all the words, so a listener must compare the word itself.
 */
#include "game/app/TriggerWords.h"

#include "engine/base/Statics.h"

namespace {

Resettable<Event<std::string>> s_raised;

}  // namespace

void TriggerWords::Raise(const std::string& word) {
    s_raised->Raise(word);
}

Event<std::string>& TriggerWords::OnRaised() {
    return *s_raised;
}
