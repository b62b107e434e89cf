// The generated constant tables of every catalog, one per language of the format.
#pragma once

#include "l10n/message_keys.h"
#include "l10n/message_table.h"

#include <array>

namespace tw::l10n {

extern const std::array<CatalogTable, kLanguageCount> kCatalogTables;

}  // namespace tw::l10n
