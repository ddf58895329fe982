/*
 * Keeps the settings in memory as a JSON object that is read from disk on the first use of the
 * store. Typed getters and setters go through Get and Set, which add the kind as a second key.
 * Edits only raise `changed`, and Save writes the whole object when it is set.
 */
#include "engine/base/Preferences.h"

#include "engine/base/Console.h"
#include "engine/base/Files.h"
#include "engine/base/Json.h"
#include "engine/base/Statics.h"

namespace {

/// Each key maps to an object with one member, named for the value's kind: {"volume": {"float": 1}}.
struct Store {
    Json::Object entries = Json::Parse(Files::Read(Preferences::FilePath()).value_or("")).Members();
    bool changed = false;
};

// Statics::Reset drops unsaved changes, and the next use reads the file again.
Resettable<Store> s_store;

const Json& Get(std::string_view key, std::string_view kind) {
    return std::as_const(s_store->entries)[key][kind];
}

void Set(std::string_view key, std::string_view kind, const Json& value) {
    // Writing an equal value leaves `changed` alone, so Save has no work to do.
    if (Get(key, kind) == value) return;
    // The whole entry is replaced, so a key that held a float and is set as an int keeps only the
    // int.
    s_store->entries[key] = Json::Object{{std::string(kind), value}};
    s_store->changed = true;
}

}  // namespace

// True for a key of any kind, so GetInt may still return its default for a key found here.
bool Preferences::HasKey(std::string_view key) {
    return s_store->entries.Contains(key);
}

int Preferences::GetInt(std::string_view key, int defaultValue) {
    return Get(key, "int").IntOr(defaultValue);
}

float Preferences::GetFloat(std::string_view key, float defaultValue) {
    return Get(key, "float").FloatOr(defaultValue);
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) {
    return Get(key, "string").StringOr(defaultValue);
}

void Preferences::SetInt(std::string_view key, int value) {
    Set(key, "int", value);
}

void Preferences::SetFloat(std::string_view key, float value) {
    Set(key, "float", value);
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    Set(key, "string", value);
}

void Preferences::DeleteKey(std::string_view key) {
    // Or-ed in, so that an earlier unsaved change is not forgotten.
    s_store->changed |= s_store->entries.Remove(key);
}

void Preferences::DeleteAll() {
    // Must come before Clear, after which the entries would count as empty.
    s_store->changed |= !s_store->entries.Empty();
    s_store->entries.Clear();
}

bool Preferences::Save() {
    if (!s_store->changed) return true;
    if (!Files::Write(FilePath(), Json(s_store->entries).Dump({.formatted = true}))) {
        Console::Error("The preferences could not be written to " + FilePath().string());
        return false;
    }
    s_store->changed = false;
    return true;
}

std::filesystem::path Preferences::FilePath() {
    return Files::DataFolder() / "preferences.json";
}
