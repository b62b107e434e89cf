// Reads the message format file and the per-language catalog files, and checks a catalog against
// the format.
#pragma once

#include "catalog_model.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace tw::l10n::tool {

// A file that cannot be read as a format or a catalog; the text names the file and line.
class CatalogError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

Format readFormat(const std::string& path);
Catalog readCatalog(const std::string& path, const std::string& locale);

// Parses one escaped text of a catalog line ("{0} items", "{0,plural,one{...}other{...}}").
Segments parseText(const std::string& raw);

// The argument indices a text refers to, as placeholders or as plural selectors.
std::vector<int> referencedArgs(const Segments& segments);

// Every problem of the catalog against the format, one readable line each; empty when sound.
// Any catalog may hold only keys of the format, in key order; with `requireAll` (the English one,
// which every accessor falls back to) it must hold every key of the format, asked for or not.
std::vector<std::string> checkCatalog(const Format& format, const Catalog& catalog,
                                      bool requireAll);

}  // namespace tw::l10n::tool
