#pragma once

#include "engine/assets/Values.h"

/// How content points at objects and components.
///
/// "." is the object that holds the field, and ".." its parent. Anything else is the end of a path ("Label",
/// "Footer/Label"). It is looked for under that object first, then under each ancestor in turn, then in the whole file;
/// an exact path wins, and otherwise there must be just one match of the right type. "Path:Class" picks a component
/// where an object has several that would do.
namespace References {

using Filter = std::function<bool(Tracked&)>;

/// The object at the path, or its first component, that passes the filter. `wanted` names the type in errors.
Tracked& Resolve(const DataNode& path, const ReadContext& context, const Filter& filter, std::string_view wanted);
/// The same without a path: on the object or its nearest ancestor, or else the only one in the file.
Tracked& Nearest(const DataNode& place, const ReadContext& context, const Filter& filter, std::string_view wanted);

bool IsOfClass(Tracked& candidate, std::string_view className);

}  // namespace References
