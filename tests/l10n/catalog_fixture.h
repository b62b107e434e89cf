// Shared access to the real catalog files for the catalog tests: parsed once, looked up by key.
#pragma once

#include "catalog_reader.h"

#include <map>
#include <string>
#include <vector>

namespace tw::l10n::test {

// One language's catalog with its entries by key.
struct LoadedCatalog {
  tool::Catalog catalog;
  std::map<std::string, const tool::Entry*> byKey;
};

const tool::Format& realFormat();
const LoadedCatalog& realCatalog(const std::string& locale);

// A parsed text back in the catalog's escaped form, so texts can be compared as written.
std::string spelled(const tool::Segments& segments);

// The literal text of a message, plural blocks included form by form; placeholders drop out.
std::string literalText(const tool::Segments& segments);

// The text as read with every plural block at its other form, placeholders kept as "{N}".
std::string otherReading(const tool::Segments& segments);

// UTF-8 to code points, so that checks can look at single characters.
std::u32string codePoints(const std::string& utf8);

// The English text of `key`, read as otherReading does.
std::string englishLiteral(const std::string& key);

// Every plural block of a text, nested ones included.
std::vector<const tool::PluralBlock*> pluralBlocks(const tool::Segments& segments);

}  // namespace tw::l10n::test
