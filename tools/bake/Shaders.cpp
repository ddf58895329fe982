/*
 * Copies shader sources unchanged, dropping the first folder: "assets/shaders/a.glsl" becomes
 * "shaders/a.glsl".
 */
#include "bake/Bake.h"

namespace Bake {
namespace {

void CopyShaders(Context& context) {
    for (const std::string& source : context.Sources("assets/shaders", ".glsl")) {
        context.Write(source.substr(source.find('/') + 1), context.Read(source));
    }
}

const Step step(Phase::Generate, "shaders", CopyShaders);

}  // namespace
}  // namespace Bake
