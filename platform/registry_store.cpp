// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/registry_store.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "platform/text_compare.h"

namespace vp {

namespace {

// Reads and writes named text values under registry-like keys, the root and key path joined into
// one section name of an INI document. Each operation loads the whole document into a local copy,
// works on that and, when it changes something, hands it back to be saved. The free functions
// below go through the store that Registry() gives, either the installed one or a default file,
// and turn error codes into message text.
RegistryStore* g_store = nullptr;

struct ErrorText {
    long code;
    const char* text;
};

constexpr ErrorText kErrorTexts[] = {
    {kRegOk, "The operation completed successfully."},
    {kRegNotFound, "The system cannot find the file specified."},
    {kRegAccessDenied, "Access is denied."},
    {13, "The data is invalid."},
    {kRegMoreData, "More data is available."},
};

constexpr size_t kValueBufferChars = 512;

std::string SectionName(RegRoot root, std::string_view keyPath) {
    return std::string(RegRootName(root)) + "\\" + std::string(TrimBlanks(keyPath));
}

}  // namespace

std::string_view RegRootName(RegRoot root) {
    return root == RegRoot::LocalMachine ? "HKEY_LOCAL_MACHINE" : "HKEY_CURRENT_USER";
}

std::string SystemErrorText(long code) {
    for (const auto& e : kErrorTexts) {
        if (e.code == code) return e.text;
    }
    return "Unknown error (" + std::to_string(code) + ").";
}

long RegistryStore::QueryValue(RegRoot root, std::string_view keyPath, std::string_view name,
                               std::string& value) {
    IniDocument doc;
    if (long err = LoadDocument(doc)) return err;
    std::string section = SectionName(root, keyPath);
    // A missing key and a missing value give the same code, and value keeps what the caller had in
    // it.
    if (!doc.HasSection(section)) return kRegNotFound;
    auto v = doc.RawValue(section, name);
    if (!v) return kRegNotFound;
    value = *v;
    return kRegOk;
}

long RegistryStore::SetValue(RegRoot root, std::string_view keyPath, std::string_view name,
                             std::string_view value) {
    IniDocument doc;
    if (long err = LoadDocument(doc)) return err;
    std::string section = SectionName(root, keyPath);
    if (!doc.HasSection(section)) return kRegNotFound;
    doc.SetValue(section, name, value);
    return SaveDocument(doc);
}

long RegistryStore::CreateAndSetValue(RegRoot root, std::string_view keyPath, std::string_view name,
                                      std::string_view value) {
    IniDocument doc;
    if (long err = LoadDocument(doc)) return err;
    doc.SetValue(SectionName(root, keyPath), name, value);
    return SaveDocument(doc);
}

long RegistryStore::CreateKey(RegRoot root, std::string_view keyPath) {
    IniDocument doc;
    if (long err = LoadDocument(doc)) return err;
    std::string section = SectionName(root, keyPath);
    // An existing key returns before the save, so nothing is rewritten.
    if (doc.HasSection(section)) return kRegOk;
    doc.AddSection(section);
    return SaveDocument(doc);
}

long FileRegistryStore::LoadDocument(IniDocument& doc) {
    // Any failed load is reported as code 5, whatever its cause.
    return IniDocument::Load(file_, doc) ? kRegOk : kRegAccessDenied;
}

long FileRegistryStore::SaveDocument(const IniDocument& doc) {
    return doc.Save(file_) ? kRegOk : kRegAccessDenied;
}

namespace {
// Taken before main runs: the program makes its home folder the current one at start.
const std::filesystem::path g_startFolder = [] {
    // With the error code form a folder that cannot be found out gives an empty path; a throw
    // here, before main, would end the program.
    std::error_code ec;
    return std::filesystem::current_path(ec);
}();
}  // namespace

const std::filesystem::path& ProgramStartFolder() {
    return g_startFolder;
}

std::filesystem::path DefaultRegistryPath() {
    const char* explicitPath = std::getenv("VANTORPLANNER_REGISTRY");
    if (explicitPath && *explicitPath) {
        const std::filesystem::path file = explicitPath;
        // Started in /a/b, the name ../r.ini gives /a/r.ini, even after the current folder has
        // changed.
        return file.is_relative() ? (ProgramStartFolder() / file).lexically_normal() : file;
    }
    std::filesystem::path config;
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    // Set but empty counts as not set.
    if (xdg && *xdg) {
        config = xdg;
    } else {
        const char* home = std::getenv("HOME");
        // Without HOME the path is relative, so it depends on the current folder.
        config = std::filesystem::path(home && *home ? home : ".") / ".config";
    }
    return config / "vantorplanner" / "registry.ini";
}

RegistryStore& Registry() {
    if (g_store) return *g_store;
    // Built at the first call that finds no store set; its path stays fixed after that, whatever
    // the environment becomes.
    static FileRegistryStore fallback(DefaultRegistryPath());
    return fallback;
}

void SetRegistryStore(RegistryStore* store) {
    g_store = store;
}

std::string RegReadString(RegRoot root, std::string_view keyPath, std::string_view valueName,
                          std::string& errorText) {
    std::string value;
    long err = Registry().QueryValue(root, keyPath, valueName, value);
    // 511 characters pass and 512 fail, as the closing NUL takes a place. The length is taken
    // before the cut at a NUL below, so text after that NUL counts too.
    if (err == kRegOk && value.size() + 1 > kValueBufferChars) err = kRegMoreData;
    if (err != kRegOk) {
        errorText = SystemErrorText(err);
        return {};
    }
    errorText.clear();
    size_t nul = value.find('\0');
    if (nul != std::string::npos) value.resize(nul);
    return value;
}

bool RegWriteString(RegRoot root, std::string_view keyPath, std::string_view valueName,
                    std::string_view text, std::string& errorText) {
    // A value is one line of the store.
    size_t lineBreak = text.find_first_of("\r\n");
    if (lineBreak != std::string_view::npos) text = text.substr(0, lineBreak);
    long err = Registry().SetValue(root, keyPath, valueName, text);
    if (err != kRegOk) {
        errorText = SystemErrorText(err);
        return false;
    }
    errorText.clear();
    return true;
}

int32_t RegReadNumber(std::string_view valueName, int32_t def) {
    std::string error;
    std::string text(
        TrimBlanks(RegReadString(RegRoot::LocalMachine, kProgramRegistryKey, valueName, error)));
    // A failed read also arrives here as empty text, so error needs no check.
    if (text.empty()) return def;
    // Keeps out forms that strtod would take, such as "0x10", "inf" and "nan".
    if (text.find_first_not_of("0123456789+-.eE") != std::string::npos) return def;
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    // Refuses leftovers, as in "12-3", and "1e999", which overflows to infinity.
    if (end != text.c_str() + text.size() || !std::isfinite(v)) return def;
    v = std::nearbyint(v);
    // Checked after rounding, as casting a double out of range is undefined: 2147483647.4 becomes
    // 2147483647 and passes, 2147483647.5 becomes 2147483648 and gives def.
    if (v > std::numeric_limits<int32_t>::max() || v < std::numeric_limits<int32_t>::min())
        return def;
    return static_cast<int32_t>(v);
}

}  // namespace vp
