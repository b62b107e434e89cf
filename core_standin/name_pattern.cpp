#include "name_pattern.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

namespace standin {

namespace {

// A subscription's pattern must not hold a group's load hostage with runaway backtracking.
constexpr uint32_t kMatchLimit = 1'000'000;

}  // namespace

struct NamePattern::Code {
  pcre2_code* code = nullptr;
  pcre2_match_context* context = nullptr;
  ~Code() {
    pcre2_match_context_free(context);
    pcre2_code_free(code);
  }
};

std::optional<NamePattern> NamePattern::compile(const std::string& pattern, std::string* error) {
  int code = 0;
  PCRE2_SIZE offset = 0;
  pcre2_code* compiled =
      pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(),
                    PCRE2_UTF | PCRE2_UCP | PCRE2_MATCH_INVALID_UTF, &code, &offset, nullptr);
  if (!compiled) {
    if (error) {
      PCRE2_UCHAR text[256];
      const int length = pcre2_get_error_message(code, text, sizeof text);
      *error = (length > 0 ? std::string(reinterpret_cast<char*>(text), static_cast<size_t>(length))
                           : std::string("unreadable pattern")) +
               " at offset " + std::to_string(offset);
    }
    return std::nullopt;
  }
  auto held = std::make_shared<Code>();
  held->code = compiled;
  held->context = pcre2_match_context_create(nullptr);
  if (held->context) pcre2_set_match_limit(held->context, kMatchLimit);
  NamePattern out;
  out.code_ = std::move(held);
  return out;
}

bool NamePattern::search(const std::string& name) const {
  if (!code_) return false;
  // One match block a call: a running configuration's patterns are shared between threads.
  pcre2_match_data* data = pcre2_match_data_create_from_pattern(code_->code, nullptr);
  if (!data) return false;
  const int found = pcre2_match(code_->code, reinterpret_cast<PCRE2_SPTR>(name.data()), name.size(),
                                0, 0, data, code_->context);
  pcre2_match_data_free(data);
  return found >= 0;
}

}  // namespace standin
