// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: the registry stand-in's file, read by the program's value readers and a
// write of one value; then its text written and parsed again: the same text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "platform/ini_document.h"
#include "platform/registry_store.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vp::fuzz::Messages();
    const auto file = vp::fuzz::PutFile("registry.ini", {data, size});
    vp::FileRegistryStore store(file);
    vp::SetRegistryStore(&store);
    const std::string key = "SOFTWARE\\Orvenstack\\Vantorplanner";
    std::string value;
    store.QueryValue(vp::RegRoot::LocalMachine, key, "Path", value);
    vp::RegReadNumber("FS2000", 0);
    store.SetValue(vp::RegRoot::LocalMachine, key, "Path", "C:\\Vantorplanner");
    vp::SetRegistryStore(nullptr);

    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string once = vp::IniDocument(text).Text();
    const std::string twice = vp::IniDocument(once).Text();
    vp::fuzz::RequireSame({once.begin(), once.end()}, {twice.begin(), twice.end()},
                          "the registry file");
    return 0;
}
