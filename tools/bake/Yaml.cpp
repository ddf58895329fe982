/*
 * Converts YAML into a tree of `DataNode`s that each know their file and line, so that later
 * errors can name the place. Syntax errors become `ContentError`s of the same form. Nodes share
 * one copy of the file name.
 */
#include <fmt/format.h>
#include <yaml-cpp/yaml.h>

#include "bake/Bake.h"

namespace Bake {
namespace {

DataNode Convert(const YAML::Node& yaml, const std::shared_ptr<const std::string>& file, int line) {
    DataNode node;
    if (yaml.IsScalar()) node = DataNode(yaml.Scalar());
    if (yaml.IsSequence()) {
        node = DataNode(DataNode::Kind::List);
        for (const auto& item : yaml) node.Add(Convert(item, file, item.Mark().line + 1));
    }
    if (yaml.IsMap()) {
        node = DataNode(DataNode::Kind::Map);
        for (const auto& entry : yaml) {
            const std::string& key = entry.first.Scalar();
            // A value takes the line of its key, even if it starts further down. Marks count from
            // 0.
            DataNode value = Convert(entry.second, file, entry.first.Mark().line + 1);
            // The value already has its place, so the error names the second occurrence.
            if (node.Find(key)) value.Fail(fmt::format("'{}' is given twice", key));
            node.Set(key, std::move(value));
        }
    }
    node.SetPlace(file, line);
    return node;
}

}  // namespace

DataNode ParseYaml(std::string_view text, std::string_view file) {
    try {
        return Convert(YAML::Load(std::string(text)), std::make_shared<const std::string>(file), 1);
    } catch (const YAML::Exception& error) {
        throw ContentError(fmt::format("{}:{}: {}", file, error.mark.line + 1, error.msg));
    }
}

}  // namespace Bake
