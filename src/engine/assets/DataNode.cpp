/*
 * Implements the tree of authored data: its compact baked form, the checked conversions of scalars
 * and lists, and the lookup and editing of items. DataNodeCoder writes and reads a tree
 * recursively, and both directions must visit the parts of a node in the same order. Lists and
 * maps share one vector of items, a map's items differing only in that they carry keys.
 * Conversions that do not fit end in Fail, which puts the node's file and line before the message.
 */
#include "engine/assets/DataNode.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include <fmt/format.h>

/// The baked form: each node is its kind, file, line, key and then its text or items. Numbers are 7 bits a byte, and a
/// file's name is written where it first occurs.
class DataNodeCoder {
public:
    explicit DataNodeCoder(std::string_view input = {}) : m_input(input) {}

    void Write(const DataNode& node) {
        WriteNumber(static_cast<size_t>(node.m_kind));
        const auto known = std::ranges::find_if(m_files, [&](const auto& file) { return *file == FileOf(node); });
        // An index equal to the number of files so far announces a new one, whose name follows at
        // once. With one file known, 0 refers back to it and 1 introduces the second. The reader
        // grows its own list in step, so the indices agree.
        WriteNumber(known - m_files.begin());
        if (known == m_files.end()) WriteText(*m_files.emplace_back(std::make_shared<std::string>(FileOf(node))));
        WriteNumber(node.m_line);
        WriteText(node.m_key);
        if (node.IsScalar()) return WriteText(node.m_scalar);
        WriteNumber(node.m_items.size());
        for (const auto& item : node.m_items) Write(item);
    }

    DataNode Read(int depth = 0) {
        const size_t kind = ReadNumber(), file = ReadNumber();
        // The kind is checked before it is cast to the enum and the file before it is used as an
        // index. The depth limit keeps damaged input from exhausting the stack through recursion.
        Expect(depth < MaxDepth && kind <= static_cast<size_t>(DataNode::Kind::Map) && file <= m_files.size());
        if (file == m_files.size()) m_files.push_back(std::make_shared<std::string>(ReadText()));

        DataNode node(static_cast<DataNode::Kind>(kind));
        node.SetPlace(m_files[file], static_cast<int>(ReadNumber()));
        node.m_key = ReadText();
        if (node.IsScalar()) {
            node.m_scalar = ReadText();
        } else {
            // Items are added one at a time rather than reserved by count, so a damaged, huge
            // count fails when the input runs out instead of asking for the memory up front.
            for (size_t count = ReadNumber(); count > 0; --count) node.m_items.push_back(Read(depth + 1));
        }
        return node;
    }

    std::string TakeOutput() { return std::move(m_output); }

private:
    static constexpr int MaxDepth = 200;

    static std::string_view FileOf(const DataNode& node) { return node.m_file ? std::string_view(*node.m_file) : ""; }

    static void Expect(bool sound) {
        if (!sound) throw ContentError("Baked data is damaged");
    }

    void WriteNumber(size_t value) {
        // The low seven bits go first, and the high bit says that more follow: 300 becomes 0xAC
        // 0x02, which ReadNumber puts together as 44 + (2 << 7).
        for (; value >= 0x80; value >>= 7) m_output += static_cast<char>(value | 0x80);
        m_output += static_cast<char>(value);
    }

    void WriteText(std::string_view text) {
        WriteNumber(text.size());
        m_output += text;
    }

    size_t ReadNumber() {
        size_t value = 0;
        for (int shift = 0;; shift += 7) {
            // Shifts of 0, 7, 14, 21 and 28 are allowed, so a number takes at most five bytes and
            // an endless run of continuation bytes is refused.
            Expect(shift < 35 && !m_input.empty());
            const auto byte = static_cast<unsigned char>(m_input.front());
            m_input.remove_prefix(1);
            value |= size_t{byte & 0x7Fu} << shift;
            if (byte < 0x80) return value;
        }
    }

    std::string ReadText() {
        const size_t size = ReadNumber();
        // Compared with what is left of the input, since substr would silently return a shorter
        // text.
        Expect(size <= m_input.size());
        std::string text(m_input.substr(0, size));
        m_input.remove_prefix(size);
        return text;
    }

    std::string_view m_input;
    std::string m_output;
    std::vector<std::shared_ptr<const std::string>> m_files;
};

namespace {

template <class Number>
Number ParseNumber(const DataNode& node, std::string_view expected) {
    const std::string& text = node.AsString();
    const char* end = text.data() + text.size();
    Number value{};
    // from_chars does not accept a leading plus, so it is skipped here. It also stops quietly at
    // the first character that does not fit, hence the comparison with the end: "12px" is refused.
    // A value out of range sets the error code, so "3000000000" fails as an int but passes as an
    // int64_t.
    const auto result = std::from_chars(text.data() + text.starts_with('+'), end, value);
    if (result.ec != std::errc() || result.ptr != end) node.Fail(fmt::format("'{}' is not {}", text, expected));
    return value;
}

}  // namespace

DataNode DataNode::Decode(std::string_view bytes) {
    return DataNodeCoder(bytes).Read();
}

std::string DataNode::Encode() const {
    DataNodeCoder coder;
    coder.Write(*this);
    return coder.TakeOutput();
}

const std::string& DataNode::AsString() const {
    if (!IsScalar()) Fail(m_key.empty() ? "expected a single value" : fmt::format("'{}' takes a single value", m_key));
    return m_scalar;
}

bool DataNode::AsBool() const {
    // AsString comes first because it fails on anything but a scalar; after it m_scalar can be
    // used directly.
    if (AsString() != "true" && m_scalar != "false") Fail(fmt::format("'{}' is neither true nor false", m_scalar));
    return m_scalar == "true";
}

int64_t DataNode::AsInt64() const {
    return ParseNumber<int64_t>(*this, "a whole number");
}
int DataNode::AsInt() const {
    return ParseNumber<int>(*this, "a whole number");
}
double DataNode::AsDouble() const {
    return ParseNumber<double>(*this, "a number");
}

Vec4 DataNode::AsVector(size_t size) const {
    if (IsScalar()) return Vec4(AsFloat());
    if (!IsList() || m_items.size() != size) Fail(fmt::format("expected a list of {} numbers", size));
    // Components beyond the size stay 1, which makes a colour written as three numbers opaque.
    Vec4 vector(1);
    for (size_t i = 0; i < size; ++i) vector[static_cast<int>(i)] = m_items[i].AsFloat();
    return vector;
}

Colour DataNode::AsColour() const {
    // Any length but 3 is treated as 4, so a list of two fails with "expected a list of 4
    // numbers".
    if (IsList()) return Colour::FromVec(AsVector(m_items.size() == 3 ? 3 : 4));
    const auto colour = Colour::FromHex(AsString());
    if (!colour) Fail(fmt::format("'{}' is not a colour", m_scalar));
    return *colour;
}

std::span<const DataNode> DataNode::Items() const {
    if (IsScalar()) Fail(fmt::format("expected a list or a map, not '{}'", m_scalar));
    return m_items;
}

const DataNode* DataNode::Find(std::string_view key) const {
    if (!IsMap()) return nullptr;
    // A linear search, as items keep their written order; of two equal keys the first is found.
    const auto item = std::ranges::find(m_items, key, &DataNode::m_key);
    return item == m_items.end() ? nullptr : &*item;
}

DataNode* DataNode::Find(std::string_view key) {
    return const_cast<DataNode*>(std::as_const(*this).Find(key));
}

const DataNode& DataNode::operator[](std::string_view key) const {
    // Shared by all lookups that miss. It has no place of its own, which is why Require reports a
    // missing key at the map instead.
    static const DataNode absent;
    const DataNode* item = Find(key);
    return item ? *item : absent;
}

const DataNode& DataNode::Require(std::string_view key) const {
    const DataNode& item = (*this)[key];
    if (item.IsNull()) Fail(fmt::format("'{}' is missing", key));
    return item;
}

void DataNode::AllowOnly(std::initializer_list<std::string_view> keys) const {
    // A null node passes as a map without entries.
    if (IsScalar() || IsList()) Fail("expected a map");
    for (const auto& item : m_items) {
        if (std::ranges::find(keys, item.m_key) != keys.end()) continue;
        item.Fail(fmt::format("unknown key '{}' (known: {})", item.m_key, fmt::join(keys, ", ")));
    }
}

DataNode& DataNode::Add(DataNode item) {
    m_kind = Kind::List;
    item.m_key.clear();
    return m_items.emplace_back(std::move(item));
}

DataNode& DataNode::Set(std::string key, DataNode value) {
    m_kind = Kind::Map;
    // Looked up before the key is moved into the value, which would leave nothing to search for.
    // An existing entry is overwritten where it stands and keeps its position in the map. The
    // returned reference lasts only until the items next grow or shift.
    DataNode* existing = Find(key);
    value.m_key = std::move(key);
    return existing ? *existing = std::move(value) : m_items.emplace_back(std::move(value));
}

void DataNode::Erase(std::string_view key) {
    if (const DataNode* item = Find(key)) m_items.erase(m_items.begin() + (item - m_items.data()));
}

void DataNode::SetPlace(std::shared_ptr<const std::string> file, int line) {
    m_file = std::move(file);
    m_line = line;
}

DataNode&& DataNode::At(const DataNode& other) && {
    SetPlace(other.m_file, other.m_line);
    // Refers to the same object, so on a temporary the result must be used within the same
    // expression, as NamedColour does.
    return std::move(*this);
}

std::string DataNode::Place() const {
    return m_file ? fmt::format("{}:{}", *m_file, m_line) : "(no file)";
}

void DataNode::Fail(std::string_view message) const {
    throw ContentError(fmt::format("{}: {}", Place(), message));
}
