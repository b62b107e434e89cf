/*
 * Chooses which form of a plural block fits a count. Exact matches on 0, 1 and 2 come first, then
 * the category ICU gives for the locale, then the fallbacks. The ICU rules are loaded once per
 * locale name and shared by all callers under one mutex.
 */
#include "l10n/plural_rules.h"

#include <unicode/locid.h>
#include <unicode/plurrule.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace tw::l10n {
namespace {

std::mutex rulesMutex;
std::map<std::string, std::unique_ptr<icu::PluralRules>, std::less<>> rulesCache;

// Call with rulesMutex held, as it reads and fills the cache. A failed load is cached as null, so
// it is not tried again and the caller answers Other.
const icu::PluralRules* rulesFor(std::string_view localeName) {
  auto it = rulesCache.find(localeName);
  if (it != rulesCache.end()) return it->second.get();
  UErrorCode status = U_ZERO_ERROR;
  std::string name(localeName);
  std::unique_ptr<icu::PluralRules> rules(
      icu::PluralRules::forLocale(icu::Locale(name.c_str()), status));
  if (U_FAILURE(status)) rules.reset();
  return rulesCache.emplace(std::move(name), std::move(rules)).first->second.get();
}

PluralCategory fromKeyword(const icu::UnicodeString& k) {
  if (k == UNICODE_STRING_SIMPLE("zero")) return PluralCategory::Zero;
  if (k == UNICODE_STRING_SIMPLE("one")) return PluralCategory::One;
  if (k == UNICODE_STRING_SIMPLE("two")) return PluralCategory::Two;
  if (k == UNICODE_STRING_SIMPLE("few")) return PluralCategory::Few;
  if (k == UNICODE_STRING_SIMPLE("many")) return PluralCategory::Many;
  return PluralCategory::Other;
}

// Tests one bit: with one and other given, present is 2 + 32 = 34, so Few (bit 3, value 8) gives
// 34 & 8 = 0.
bool has(const PluralBlock& b, PluralCategory c) {
  return b.present & (1u << static_cast<unsigned>(c));
}

}  // namespace

PluralCategory pluralCategory(std::string_view localeName, double count) {
  std::lock_guard lock(rulesMutex);
  const icu::PluralRules* rules = rulesFor(localeName);
  if (!rules) return PluralCategory::Other;
  return fromKeyword(rules->select(count));
}

const SegmentList& choosePluralForm(const PluralBlock& block, std::string_view localeName,
                                    double count) {
  auto form = [&](PluralCategory c) -> const SegmentList& {
    return block.forms[static_cast<std::size_t>(c)];
  };
  // In English 0 falls in category other, so only this exact test can reach a given zero form. A
  // count of 21 in Russian passes all three tests and gets the one form through its category.
  if (count == 0 && has(block, PluralCategory::Zero)) return form(PluralCategory::Zero);
  if (count == 1 && has(block, PluralCategory::One)) return form(PluralCategory::One);
  if (count == 2 && has(block, PluralCategory::Two)) return form(PluralCategory::Two);
  PluralCategory c = pluralCategory(localeName, count);
  if (has(block, c)) return form(c);
  // Reached with Two only when the block has no two form.
  if (c == PluralCategory::Two && has(block, PluralCategory::Few)) return form(PluralCategory::Few);
  // Not checked against present: a block without an other form yields whatever list is stored
  // there, by default an empty one that adds no text.
  return form(PluralCategory::Other);
}

}  // namespace tw::l10n
