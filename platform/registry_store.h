// Keys and named string values like the Windows registry, kept in a text file of our own:
// each key is a section "[HKEY_LOCAL_MACHINE\SOFTWARE\...]" holding "Name=Value" lines. Key
// paths and value names match without regard to case. Failures carry a Windows-like error
// code whose text SystemErrorText gives.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/ini_document.h"

namespace vp {

enum class RegRoot { LocalMachine, CurrentUser };

inline constexpr long kRegOk = 0;
inline constexpr long kRegNotFound = 2;
inline constexpr long kRegAccessDenied = 5;
inline constexpr long kRegMoreData = 234;

// The program's own key under HKEY_LOCAL_MACHINE.
inline constexpr const char* kProgramRegistryKey = "SOFTWARE\\Orvenstack\\Vantorplanner";

// "HKEY_LOCAL_MACHINE" or "HKEY_CURRENT_USER".
std::string_view RegRootName(RegRoot root);
// The system's message for an error code, as the platform words it.
std::string SystemErrorText(long code);

class RegistryStore {
  public:
    virtual ~RegistryStore() = default;

    // Reads a value; returns kRegOk or an error code. Never changes the store.
    long QueryValue(RegRoot root, std::string_view keyPath, std::string_view name,
                    std::string& value);
    // Sets a value of an existing key; a missing key is an error (keys are not created).
    long SetValue(RegRoot root, std::string_view keyPath, std::string_view name,
                  std::string_view value);
    // Creates the key when missing (installers and tools, not the program).
    long CreateKey(RegRoot root, std::string_view keyPath);
    // Creates the key when missing and sets the value (installers and tools, not the program).
    long CreateAndSetValue(RegRoot root, std::string_view keyPath, std::string_view name,
                           std::string_view value);

  protected:
    virtual long LoadDocument(IniDocument& doc) = 0;
    virtual long SaveDocument(const IniDocument& doc) = 0;
};

// The store kept in a file; the file is read at every access and rewritten at every change.
class FileRegistryStore : public RegistryStore {
  public:
    explicit FileRegistryStore(std::filesystem::path file) : file_(std::move(file)) {}
    const std::filesystem::path& file() const { return file_; }

  protected:
    long LoadDocument(IniDocument& doc) override;
    long SaveDocument(const IniDocument& doc) override;

  private:
    std::filesystem::path file_;
};

// A store in memory (tests).
class MemoryRegistryStore : public RegistryStore {
  protected:
    long LoadDocument(IniDocument& doc) override {
        doc = doc_;
        return kRegOk;
    }
    long SaveDocument(const IniDocument& doc) override {
        doc_ = doc;
        return kRegOk;
    }

  private:
    IniDocument doc_;
};

// The current folder when the program was started.
const std::filesystem::path& ProgramStartFolder();

// $VANTORPLANNER_REGISTRY (a relative name taken from the folder the program was started in),
// else $XDG_CONFIG_HOME/vantorplanner/registry.ini (XDG_CONFIG_HOME defaulting to ~/.config).
std::filesystem::path DefaultRegistryPath();

// The store in use: until one is set, a FileRegistryStore at DefaultRegistryPath().
RegistryStore& Registry();
// Installs a store (not owned); nullptr goes back to the default.
void SetRegistryStore(RegistryStore* store);

// Installs a MemoryRegistryStore for the lifetime of the guard (tests).
class ScopedMemoryRegistry : public MemoryRegistryStore {
  public:
    ScopedMemoryRegistry() { SetRegistryStore(this); }
    ~ScopedMemoryRegistry() override { SetRegistryStore(nullptr); }
};

// Reads a string value into a buffer of 512 characters. On failure returns an empty text and
// puts the system's message in errorText; on success errorText becomes empty.
std::string RegReadString(RegRoot root, std::string_view keyPath, std::string_view valueName,
                          std::string& errorText);
// Sets a string value of an existing key; false with the system's message on failure.
bool RegWriteString(RegRoot root, std::string_view keyPath, std::string_view valueName,
                    std::string_view text, std::string& errorText);
// A value of the program's own key as a whole number (rounded, halves to even); an empty or
// non-numeric text gives def.
int32_t RegReadNumber(std::string_view valueName, int32_t def);

}  // namespace vp
