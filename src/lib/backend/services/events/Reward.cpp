#include "lib/backend/services/events/Reward.h"

#include "lib/backend/core/DataTree.h"

namespace Ombrel::Solvane::Services {

std::optional<Reward::Item> Reward::Item::CreateFromDataTree(const Json& dataTree) {
    if (!dataTree.IsObject()) return std::nullopt;
    return Item{.Type = Read<std::int64_t>(dataTree, "type").value_or(0),
                .Quantity = Read<std::int64_t>(dataTree, "amount").value_or(0),
                .Data = Read<std::string>(dataTree, "data")};
}

Json Reward::Item::ToDataTree() const {
    return Json::Object{{"type", Type}, {"amount", Quantity}, {"data", Data}};
}

std::optional<Reward> Reward::CreateFromDataTree(const Json& dataTree) {
    if (!dataTree.IsObject()) return std::nullopt;
    return Reward{.Items = ReadEach(dataTree["items"], Item::CreateFromDataTree),
                  .MinRank = Read<int>(dataTree, "lb_min_rank"),
                  .MaxRank = Read<int>(dataTree, "lb_max_rank"),
                  .Partition = Read<int>(dataTree, "lb_partition"),
                  .GUID = Read<std::string>(dataTree, "guid")};
}

Json Reward::ToDataTree() const {
    Json tree = Json::Object{{"items", Json::Array()}};
    for (const Item& item : Items) tree["items"].Append(item.ToDataTree());
    if (MinRank) tree["lb_min_rank"] = *MinRank;
    if (MaxRank) tree["lb_max_rank"] = *MaxRank;
    if (Partition) tree["lb_partition"] = *Partition;
    return tree;
}

}  // namespace Ombrel::Solvane::Services
