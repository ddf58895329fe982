/*
 * Holds released materials in one list per shader; `Get` takes the latest released and makes a new
 * one if the list is empty.
 */
#include "lib/core/pooling/MaterialPool.h"

#include <map>

#include "engine/base/Statics.h"
#include "engine/render/Material.h"
#include "lib/core/collections/ListUtils.h"

namespace Ombrel::Core::MaterialPool {
namespace {

Resettable<std::map<std::shared_ptr<Shader>, std::vector<std::shared_ptr<Material>>>> s_materialPoolDictionary;

}  // namespace

std::shared_ptr<Material> Get(const std::shared_ptr<Shader>& shader) {
    auto& free = (*s_materialPoolDictionary)[shader];
    return free.empty() ? std::make_shared<Material>(shader) : ListUtils::PopLast(free);
}

void Release(std::shared_ptr<Material> material) {
    // The shader is read at release, so a material whose shader was changed joins the new one's
    // list.
    if (material) (*s_materialPoolDictionary)[material->GetShader()].push_back(material);
}

}  // namespace Ombrel::Core::MaterialPool
