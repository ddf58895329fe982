#pragma once

#include "lib/core/Singleton.h"

/// The tags that cats' animations have reported lately, such as "yawning", each for as long as it was reported.
class CatAnimationTagManager : public Ombrel::Core::Singleton<CatAnimationTagManager> {
public:
    /// Replaces any earlier report of the tag.
    void ReportTag(int tagID, int seconds);
    std::vector<int> ActiveCatAnimationTags() const;

protected:
    void OnUpdate() override;

private:
    /// When each expires, in real seconds.
    std::map<int, double> m_availableTags;
};

/// Lets a cat's animation events report tags.
class CatAnimationTagReporter : public Component {
public:
    static void Describe(Type<CatAnimationTagReporter>& type);

    /// "12-3" reports tag 12 for three seconds. Anything else reports nothing.
    void ReportTagForSeconds(const std::string& coded);
};
