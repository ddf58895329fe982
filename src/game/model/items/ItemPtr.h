#pragma once

#include <memory>

namespace Balancing {
struct ItemData;
}

/// A row of the item table, as lists and views hold it.
using ItemPtr = std::shared_ptr<const Balancing::ItemData>;
