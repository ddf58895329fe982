#pragma once

#include <memory>

class Material;
class Shader;

/// Keeps materials for reuse, by shader. One comes back as it was released: nothing is reset.
namespace Ombrel::Core::MaterialPool {

std::shared_ptr<Material> Get(const std::shared_ptr<Shader>& shader);
void Release(std::shared_ptr<Material> material);

}  // namespace Ombrel::Core::MaterialPool
