// A regular expression over proxy names as the core compiles a group's filter: inline flags
// anywhere in the pattern, look-ahead and look-behind, and UTF-8 names read as characters, so an
// emoji or a CJK letter is one character and \b, \w and case folding know them.
#pragma once

#include <memory>
#include <optional>
#include <string>

namespace standin {

class NamePattern {
 public:
  // None when the pattern does not compile; `error` then holds the engine's reason.
  static std::optional<NamePattern> compile(const std::string& pattern,
                                            std::string* error = nullptr);
  // True when the pattern matches somewhere in `name`; a name that is not UTF-8, or a match
  // that runs past the engine's step limit, does not match.
  bool search(const std::string& name) const;

 private:
  struct Code;
  std::shared_ptr<const Code> code_;
};

}  // namespace standin
