#pragma once

#include "lib/ui/widgets/AInformationComposite.h"

class VOSKUser;

/// Hands the player's record to every `IInformationView<VOSKUser>` beneath it.
class VOSKUserComposite : public Ombrel::UI::AInformationComposite<VOSKUser> {};
