/*
 * Keeps the registry through which tutorial code finds elements on screen by tag, and lets a
 * button raise a trigger word. Targets enter the registry when enabled and leave it when disabled,
 * either as the one holder of their tag or as elements of a list. GetTarget reads what is
 * registered at that moment.
 */
#include "game/tutorial/overlay/TutorialTarget.h"

#include <map>
#include <vector>

#include "engine/assets/Type.h"
#include "engine/base/Clock.h"
#include "engine/base/Statics.h"
#include "game/app/TriggerWords.h"
#include "game/tutorial/engine/TutorialLog.h"

namespace Ombrel::Tutorial {

VELMORA_TYPE(TutorialTarget)
VELMORA_TYPE(TutorialTrigger)
VELMORA_TYPE(WorldSpaceTutorialTarget)

namespace {

using TargetLists = std::map<std::string, std::vector<Handle<TutorialTarget>>, std::less<>>;

// The two kinds are kept apart, so a tag may have both a single target and array elements.
// RemoveFrom drops a list with its last entry, so a list found in `waiting` has a first element.
struct Registry {
    std::map<std::string, Handle<TutorialTarget>, std::less<>> single;
    TargetLists arrays;
    /// Single targets enabled while another of their tag was registered, in the order they came.
    TargetLists waiting;
};

/// Takes the target out of its tag's list, and the tag out of the lists once none is left.
void RemoveFrom(TargetLists& lists, const TutorialTarget& target) {
    const auto list = lists.find(target.Tag());
    if (list == lists.end()) return;
    std::erase_if(list->second, [&](const Handle<TutorialTarget>& each) { return each.Get() == &target; });
    if (list->second.empty()) lists.erase(list);
}
Resettable<Registry> s_registry;

}  // namespace

void TutorialTarget::Describe(Type<TutorialTarget>& type) {
    type.Required("targetTag", &TutorialTarget::m_targetTag)
        .Optional("isArrayElement", &TutorialTarget::m_isArrayElement)
        .Optional("shape", &TutorialTarget::m_shape);
}

void TutorialTarget::OnEnable() {
    // Set before any return, so array elements and waiting targets have their time too.
    m_enabledAt = Clock::RealSeconds();
    if (m_isArrayElement) {
        // An element's index is its place in the order of enabling, and it shifts: once the first
        // of three goes, the second answers to 0.
        s_registry->arrays[m_targetTag].emplace_back(this);
        return;
    }
    auto& slot = s_registry->single[m_targetTag];
    // The first stays registered; the second is a content error, and is registered once the first goes.
    if (slot && slot.Get() != this) {
        Log::Error(TutorialLog::TUTORIAL, "A second tutorial target with id {0} was enabled", m_targetTag);
        s_registry->waiting[m_targetTag].emplace_back(this);
        return;
    }
    slot = this;
}

void TutorialTarget::OnDisable() {
    if (m_isArrayElement) {
        RemoveFrom(s_registry->arrays, *this);
        return;
    }
    const auto single = s_registry->single.find(m_targetTag);
    // A target that does not hold the tag can only be waiting, so the holder stays untouched.
    if (single == s_registry->single.end() || single->second.Get() != this) {
        RemoveFrom(s_registry->waiting, *this);
        return;
    }
    s_registry->single.erase(single);
    if (const auto next = s_registry->waiting.find(m_targetTag); next != s_registry->waiting.end()) {
        // With B and C waiting behind A, B takes the tag when A goes and C waits on. The handle is
        // copied first, because RemoveFrom may erase the list that `next` points to.
        s_registry->single[m_targetTag] = next->second.front();
        RemoveFrom(s_registry->waiting, *next->second.front());
    }
}

// The index alone decides where to look, and neither kind stands in for the other. With two
// elements listed, index 2 finds nothing.
Handle<TutorialTarget> TutorialTarget::GetTarget(const std::string& targetId, int targetIndex, bool isNullOk) {
    Handle<TutorialTarget> found;
    if (targetIndex < 0) {
        if (const auto single = s_registry->single.find(targetId); single != s_registry->single.end()) {
            found = single->second;
        }
    } else if (const auto list = s_registry->arrays.find(targetId); list != s_registry->arrays.end()) {
        if (targetIndex < static_cast<int>(list->second.size())) found = list->second[targetIndex];
    }
    if (!found && !isNullOk) {
        Log::Error(TutorialLog::TUTORIAL, "Unable to find tutorial target with id {0} and index {1}", targetId,
                   targetIndex);
    }
    return found;
}

void TutorialTrigger::Describe(Type<TutorialTrigger>& type) {
    type.Optional("button", &TutorialTrigger::m_button).Required("triggerWord", &TutorialTrigger::m_triggerWord);
}

void TutorialTrigger::OnCreate() {
    // A button set in the data wins over the one beside this component; with neither, nothing is
    // subscribed.
    if (!m_button) m_button = GetComponent<Button>();
    if (m_button) m_button->OnClick.Subscribe(this, &TutorialTrigger::Trigger);
}

void TutorialTrigger::Trigger() {
    TriggerWords::Raise(m_triggerWord);
}

}  // namespace Ombrel::Tutorial
