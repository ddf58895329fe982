#include "engine/render/Shader.h"

#include "engine/assets/Content.h"
#include "engine/base/Statics.h"
#include "engine/base/Strings.h"
#include "engine/render/gpu/GpuProgram.h"

#include <fmt/format.h>

#include <sstream>
#include <stdexcept>

namespace {

constexpr std::string_view IncludeDirective = "#include \"";
constexpr std::string_view DefaultDirective = "#pragma default ";

Resettable<PropertyBlock> globals;
Resettable<std::map<std::string, std::shared_ptr<Shader>, std::less<>>> loadedShaders;

std::string FileOf(std::string_view shader) {
    std::string file = fmt::format("{}.glsl", shader);
    std::erase(file, ' ');
    return file;
}

}  // namespace

Shader::Shader(std::string name, std::string_view source, const IncludeReader& readInclude) : m_name(std::move(name)) {
    std::set<std::string> included;
    Append(source, readInclude, included);
    // Searched after `Append`, so the word counts in an included file too.
    m_canShowShadows = m_source.find("SHADOWS") != std::string::npos;
}

// Defined here because the map of programs can only be destroyed where `GpuProgram` is a complete
// type.
Shader::~Shader() = default;

std::shared_ptr<Shader> Shader::Find(std::string_view name) {
    if (const auto found = loadedShaders->find(name); found != loadedShaders->end()) {
        return found->second;
    }
    const auto read = [](std::string_view file) { return Content::Read(fmt::format("shaders/{}", file)); };
    auto shader = std::make_shared<Shader>(std::string(name), read(FileOf(name)), read);
    // Stored only once built, so a shader whose loading throws is read afresh on the next call.
    return loadedShaders->emplace(name, std::move(shader)).first->second;
}

std::shared_ptr<Shader> Shader::TryFind(std::string_view name) {
    return Content::Exists("shaders/" + FileOf(name)) ? Find(name) : nullptr;
}

PropertyBlock& Shader::Globals() {
    return *globals;
}

GpuProgram& Shader::Variant(const ShaderKeywords& keywords, bool receivesShadows) const {
    // When compiling throws, this entry stays null and the next call compiles again.
    auto& program = m_variants[receivesShadows][keywords];
    if (!program || !program->IsLive()) {
        std::string defines = receivesShadows ? "#define SHADOWS\n" : "";
        for (const std::string& keyword : keywords) {
            defines += fmt::format("#define {}\n", keyword);
        }
        program = std::make_unique<GpuProgram>(m_name, defines + "#line 1\n" + m_source);
    }
    return *program;
}

void Shader::Append(std::string_view source, const IncludeReader& readInclude, std::set<std::string>& included) {
    std::istringstream lines{std::string(source)};
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        ++number;
        if (line.starts_with(IncludeDirective)) {
            const std::string file = line.substr(IncludeDirective.size(), line.rfind('"') - IncludeDirective.size());
            if (!readInclude) {
                throw std::runtime_error(fmt::format("Shader {} cannot include {}", m_name, file));
            }
            // Recorded before the recursion, so that files which include each other come to an
            // end.
            if (included.insert(file).second) {
                m_source += "#line 1\n";
                Append(readInclude(file), readInclude, included);
            }
            m_source += fmt::format("#line {}", number + 1);
        } else if (line.starts_with(DefaultDirective)) {
            ReadDefault(std::string_view(line).substr(DefaultDirective.size()));
        } else if (line == "#pragma outline") {
            m_hasOutline = true;
        } else if (line.starts_with("#pragma tag ")) {
            const auto words = Strings::Split(line, ' ');
            m_tags[words.at(2)] = words.at(3);
        } else {
            m_source += line;
        }
        m_source += '\n';
    }
}

std::string Shader::Tag(std::string_view name) const {
    const auto tag = m_tags.find(name);
    return tag != m_tags.end() ? tag->second : "";
}

void Shader::ReadDefault(std::string_view declaration) {
    std::istringstream words{std::string(declaration)};
    std::string property;
    Vec4 value(0);
    // Numbers left out stay zero: `_Name 1 1` gives (1, 1, 0, 0).
    words >> property >> value.x >> value.y >> value.z >> value.w;
    m_defaults.SetVector(property, value);
}
