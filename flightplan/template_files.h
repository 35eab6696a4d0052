// The weather and plane templates ("db\FlpTpl.dat") and the predefined call signs
// ("db\CallSign.dat"), with the one-time upgrade of templates saved before version 1.1.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "core/store/catalogue_files.h"
#include "core/store/data_store.h"
#include "flightplan/plan_templates.h"

namespace vp {

// Two Long upper bounds, every weather template 0..n, every plane template 0..m.
std::vector<uint8_t> EncodeTemplates(const Table1<WeatherTemplate>& weather,
                                     const Table1<PlaneTemplate>& planes);
// Throws RecordReadError on damage; the lists change only when all was read.
void DecodeTemplates(std::span<const uint8_t> bytes, Table1<WeatherTemplate>& weather,
                     Table1<PlaneTemplate>& planes);

// A missing or damaged file asks whether to go on with empty template lists.
StoreReadResult ReadTemplates(const DataStore& store, PlanTemplates& templates);
// Through a temporary file: a failed write is reported and the old file stays.
bool WriteTemplates(const DataStore& store, const PlanTemplates& templates);

// When the settings key FlpTemplateVersion (section UpgradeHistory) is below 1.1 or not a
// number: reads the templates, upgrades every weather template from 1, writes them and sets
// the key to "1.1". Otherwise nothing (Read).
StoreReadResult UpgradeTemplates(const DataStore& store, PlanTemplates& templates,
                                 const std::filesystem::path& settingsFile);

// A Long upper bound, then the strings 0..n.
std::vector<uint8_t> EncodeCallSigns(const std::vector<std::string>& list);
void DecodeCallSigns(std::span<const uint8_t> bytes, std::vector<std::string>& list);

// Missing or damaged: "Predefined Callsigns not found !"; where this account may not read it,
// the not-readable message. The list then holds "(none)" only. Element 0 is always "(none)"
// afterwards.
void ReadCallSigns(const DataStore& store, PlanTemplates& templates);
// Replaces the whole file (through a temporary file); a file this account may not read is
// another's list, which the list held in its place does not replace (false).
bool WriteCallSigns(const DataStore& store, const PlanTemplates& templates);

// Index of the first entry equal to text (case counts); -1 when none.
int FindListItem(const std::vector<std::string>& items, const std::string& text);
// As FindListItem, but 0 when none.
int FindListItemOrZero(const std::vector<std::string>& items, const std::string& text);

}  // namespace vp
