// The relaxed YAML reader: a second chance for loosely written YAML that a strict parse
// refuses — keys at the wrong indentation, a full-width colon, tabs or ideographic spaces as
// indentation, a key glued to its value, a list written on one line with commas, list items
// glued to their dash. The text is rewritten line by line into well-formed YAML with the help
// of the context's schema, and the rewrite is parsed instead.
//
//   RelaxedRead<Group> r = readRelaxed(text, context, [](std::string_view t) { return parse(t); });
//   if (r.rewrite) { /* show r.rewrite->text to the user before using r.value */ }
//
// A text that parses is never touched. A rewrite may change meaning where the schema cannot
// tell (keys under an item of a list of mappings are placed by indentation and may leave their
// item), so a caller shows the rewrite before it applies anything read from it.
#pragma once

#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "yaml/relaxed_schema.h"

namespace tw {

// What a rewrite changed, for the message that tells the user; any combination.
enum RelaxedFix : uint32_t {
  kRelaxedIndentation = 1u << 0,  // lines moved to another indentation, tabs or wide spaces
  kRelaxedColons = 1u << 1,       // a full-width colon, a value glued to its key, spacing
  kRelaxedKeyCase = 1u << 2,      // a key written in another letter case
  kRelaxedListItems = 1u << 3,    // one-line lists split, loose or quoted items, a dash dropped
  kRelaxedLeftOut = 1u << 4,      // comments or the section's header line left out
};

struct RelaxedRewrite {
  std::string text;    // well-formed line by line; ends with a line feed
  uint32_t fixes = 0;  // RelaxedFix bits
  // The text holds items of a list of mappings ("- name: a"), whose keys the rewrite may
  // have moved out of their item.
  bool listOfMaps = false;
};

// The rewrite of `text`; none when the context's schema is not a mapping.
std::optional<RelaxedRewrite> relaxYaml(std::string_view text, const RelaxedContext& context);

template <class T>
struct RelaxedRead {
  T value;
  // Set when `value` was read from the rewrite, not from the text as written.
  std::optional<RelaxedRewrite> rewrite;
};

// Parses `text` with `parse` (text -> value, throwing on failure). When that fails, parses the
// rewrite instead, when there is one that differs from the text; when there is none, or it
// fails too, the first failure is thrown again as it was.
template <class Parse>
auto readRelaxed(std::string_view text, const RelaxedContext& context, Parse&& parse)
    -> RelaxedRead<std::decay_t<std::invoke_result_t<Parse&, std::string_view>>> {
  using T = std::decay_t<std::invoke_result_t<Parse&, std::string_view>>;
  std::exception_ptr first;
  try {
    return RelaxedRead<T>{parse(text), std::nullopt};
  } catch (...) {
    first = std::current_exception();
  }
  std::optional<RelaxedRewrite> rewrite = relaxYaml(text, context);
  if (rewrite && rewrite->text != text) {
    try {
      T value = parse(std::string_view(rewrite->text));
      return RelaxedRead<T>{std::move(value), std::move(rewrite)};
    } catch (...) {
      // The rewrite's own failure says less than the first one.
    }
  }
  std::rethrow_exception(first);
}

}  // namespace tw
