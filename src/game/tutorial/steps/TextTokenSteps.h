#pragma once

#include "game/tutorial/engine/TutorialEngine.h"

// The steps that fill the tokens of the guide's lines from the game's state.

namespace Ombrel::Tutorial {

/// Names the first three optional tags of the active photo task as "[NUF.Tag1]" to "[NUF.Tag3]". A task with fewer
/// leaves the earlier values, with an error.
class RegisterTrendStringReplacements : public AInstantAction {
public:
    static void Describe(Type<RegisterTrendStringReplacements>& type);

protected:
    void PerformInstant() override;
};

/// Would name the worse of two photos' scores; "[NUF.WorseScore]" has no value yet, so it does nothing.
class RegisterWorsePhotoStringReplacement : public AInstantAction {
public:
    static void Describe(Type<RegisterWorsePhotoStringReplacement>& type);

protected:
    void PerformInstant() override {}
};

}  // namespace Ombrel::Tutorial
