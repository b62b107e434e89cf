// The members of a proxy group under edit as rows, and the picker that adds more: its entries by
// category and the record a toggle makes.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "models/clash/proxy_group.h"
#include "providers/custom_profile/group_members.h"
#include "record/record.h"
#include "ui/kit/typed_list_model.h"

namespace tw {
class AppLocalizations;
}

namespace tw::views {

// What the rows and the picker read of the profile and the library.
struct MemberFacts {
  std::vector<ProxyGroup> groups;                         // the profile's, in order
  std::vector<std::pair<std::string, std::string>> pool;  // custom proxy name, protocol type
  std::vector<std::string> providers;                     // the library's proxy providers
  std::map<std::string, bool> providerIsUrl;
  std::vector<std::pair<std::string, std::string>> savedFilters;  // label, pattern, saved order
};

struct MemberRow {
  std::string key;  // kind:name, with a repeat count for a repeated member
  std::string kind;
  std::string name;
  std::string title;
  std::string subtitle;
  std::string problem;  // why the member is not valid; empty when it is

  bool operator==(const MemberRow&) const = default;
  static constexpr std::string_view recordName = "MemberRow";
  template <class Self = MemberRow>
  static const auto& fields() {
    static const auto table =
        std::make_tuple(field("key", &Self::key), field("kind", &Self::kind),
                        field("name", &Self::name), field("title", &Self::title),
                        field("subtitle", &Self::subtitle), field("problem", &Self::problem));
    return table;
  }
};

std::vector<MemberRow> memberRowsOf(const std::vector<Member>& members, const MemberFacts& facts,
                                    const AppLocalizations& l10n);

// What a member's row reads of the facts, by name in constant time: built once per facts, not
// once per row or per change.
class MemberLookup {
 public:
  MemberLookup() = default;
  explicit MemberLookup(const MemberFacts& facts);
  // The member's row, keyed kind:name (the repeat count is the list's to add).
  MemberRow rowOf(const Member& m, const AppLocalizations& l10n) const;

 private:
  std::unordered_map<std::string, std::string> groupTypes_, poolTypes_;
  std::unordered_map<std::string, std::string> filterLabels_;  // pattern → saved label
  std::unordered_set<std::string> providers_;
};

// The members list kept in step with the group under edit: one member added or taken away (a
// picker tap, a remove) is one row in or out, found by key; any other change, new facts or
// another language is one keyed diff of the whole list.
class MemberRowsSync {
 public:
  using Model = ui::TypedListModel<MemberRow>;
  explicit MemberRowsSync(Model& model) : model_(model) {}

  void setFacts(const MemberFacts& facts);
  void show(std::vector<Member> members, const AppLocalizations& l10n);
  // One member put in at `at`, or the one there taken out, for a caller that knows the rest of
  // the list stays as shown: that one row, nothing compared. False, with nothing changed, when
  // the rows need the whole list (new facts, another language, a key in the list twice).
  bool insertOne(size_t at, Member member, const AppLocalizations& l10n);
  bool removeOne(size_t at, const AppLocalizations& l10n);

 private:
  bool showOne(const std::vector<Member>& members, const AppLocalizations& l10n);
  bool changeOne(size_t at, const Member& member, bool added, const AppLocalizations& l10n);

  Model& model_;
  MemberLookup lookup_;
  std::vector<Member> shown_;
  const AppLocalizations* shownIn_ = nullptr;  // null: the rows need the whole list
};

struct PickerEntry {
  std::string key;  // kind:name
  std::string category;
  std::string kind;
  std::string name;
  std::string title;
  std::string subtitle;
  bool selected = false;

  bool operator==(const PickerEntry&) const = default;
  static constexpr std::string_view recordName = "PickerEntry";
  template <class Self = PickerEntry>
  static const auto& fields() {
    static const auto table = std::make_tuple(
        field("key", &Self::key), field("category", &Self::category), field("kind", &Self::kind),
        field("name", &Self::name), field("title", &Self::title),
        field("subtitle", &Self::subtitle), field("selected", &Self::selected));
    return table;
  }
};

// What can still be added to `origin`, by category in the picker's order, filtered by the
// lower-cased search terms (every term in the title or subtitle).
std::vector<PickerEntry> pickerEntries(const ProxyGroup& origin, const MemberFacts& facts,
                                       const std::vector<Member>& selection,
                                       const std::string& search, const AppLocalizations& l10n);

// `origin` with the selected members added behind the ones of their kind, repeats dropped.
ProxyGroup withPicked(const ProxyGroup& origin, const std::vector<Member>& selection);

// The member list with one member moved from `from` to `to`.
std::vector<Member> movedMember(std::vector<Member> members, int from, int to);

}  // namespace tw::views
