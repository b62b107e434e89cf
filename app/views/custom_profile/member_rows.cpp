/*
 * Turns a group's members into display rows, lists what a picker can add, and applies the picks to
 * a group. MemberLookup indexes the facts once and describes one member at a time; rowsWith builds
 * whole lists from it and numbers the repeats. MemberRowsSync keeps a model in step with a member
 * list, changing a single row where it can and setting all rows where it cannot, for which shown_
 * must mirror the model's order. pickerEntries and withPicked both start from the group as it was
 * before picking, with the selection kept apart.
 */
#include "views/custom_profile/member_rows.h"

#include <QString>
#include <algorithm>

#include "l10n/app_localizations.h"

namespace tw::views {

namespace {

// The picker's order of the built-in targets (the copy naming keeps another).
const std::vector<std::string>& pickerBuiltins() {
  static const std::vector<std::string> names{"DIRECT", "REJECT",    "REJECT-DROP",
                                              "PASS",   "PASS-RULE", "COMPATIBLE"};
  return names;
}

bool isBuiltin(const std::string& name) {
  const auto& b = pickerBuiltins();
  return std::find(b.begin(), b.end(), name) != b.end();
}

// The kind in front keeps a proxy and a provider of the same name apart. Repeats get their "#n"
// from the callers.
std::string keyOf(const Member& m) { return std::string(memberKindName(m.kind)) + ":" + m.name; }

// Goes through QString so that letters beyond ASCII are lowered too.
std::string lower(const std::string& s) {
  return QString::fromStdString(s).toLower().toStdString();
}

// A blank search gives no terms, which lets every entry through.
std::vector<std::string> terms(const std::string& search) {
  std::vector<std::string> out;
  for (const QString& t : QString::fromStdString(search).toLower().split(' ', Qt::SkipEmptyParts))
    out.push_back(t.toStdString());
  return out;
}

}  // namespace

MemberLookup::MemberLookup(const MemberFacts& facts) {
  // Of two groups with one name, the later one's type is kept.
  for (const ProxyGroup& g : facts.groups)
    groupTypes_[g.name] = std::string(Enum<GroupType>::wire(g.type));
  for (const auto& [name, type] : facts.pool) poolTypes_.emplace(name, type);
  providers_.insert(facts.providers.begin(), facts.providers.end());
  // Of two saved filters with one pattern, the later names it.
  for (const auto& [label, pattern] : facts.savedFilters) filterLabels_[pattern] = label;
}

MemberRow MemberLookup::rowOf(const Member& m, const AppLocalizations& l10n) const {
  MemberRow row;
  row.kind = std::string(memberKindName(m.kind));
  row.name = m.name;
  row.key = keyOf(m);
  row.title = m.name;
  switch (m.kind) {
    // The first hit decides: a group, then the pool, then a built-in target. A name found in none
    // of them gets a problem instead of a subtitle.
    case MemberKind::proxy:
      if (auto g = groupTypes_.find(m.name); g != groupTypes_.end())
        row.subtitle = g->second;
      else if (auto p = poolTypes_.find(m.name); p != poolTypes_.end())
        row.subtitle = p->second;
      else if (isBuiltin(m.name))
        row.subtitle = l10n.basicStrategy().toStdString();
      else
        row.problem = l10n.invalidProxy(QString::fromStdString(m.name)).toStdString();
      break;
    case MemberKind::provider:
      row.subtitle = l10n.proxyProviders().toStdString();
      // An unknown provider keeps its subtitle and gets the problem beside it.
      if (!providers_.contains(m.name))
        row.problem = l10n.invalidProxyProvider(QString::fromStdString(m.name)).toStdString();
      break;
    case MemberKind::allProxies:
      row.title = l10n.allReferencedProxies().toStdString();
      row.subtitle = l10n.autoInclude().toStdString();
      break;
    case MemberKind::allProviders:
      row.title = l10n.allReferencedProxyProviders().toStdString();
      row.subtitle = l10n.autoInclude().toStdString();
      break;
    case MemberKind::filter:
      // A pattern that no saved filter has keeps the pattern itself as its title.
      if (auto f = filterLabels_.find(m.name); f != filterLabels_.end()) row.title = f->second;
      row.subtitle = l10n.filters().toStdString();
      break;
    case MemberKind::excludeFilter:
      if (auto f = filterLabels_.find(m.name); f != filterLabels_.end()) row.title = f->second;
      row.subtitle = l10n.excludeFilter().toStdString();
      break;
  }
  return row;
}

namespace {
std::vector<MemberRow> rowsWith(const MemberLookup& lookup, const std::vector<Member>& members,
                                const AppLocalizations& l10n) {
  std::map<std::string, int> seen;
  std::vector<MemberRow> rows;
  rows.reserve(members.size());
  for (const Member& m : members) {
    MemberRow row = lookup.rowOf(m, l10n);
    // n is the count before this member: the first "A" keeps the plain key, the second ends in
    // "#1", the third in "#2". Keys thus differ between repeats and depend on the order of the
    // list.
    if (const int n = seen[row.key]++; n > 0) row.key += "#" + std::to_string(n);
    rows.push_back(std::move(row));
  }
  return rows;
}
}  // namespace

std::vector<MemberRow> memberRowsOf(const std::vector<Member>& members, const MemberFacts& facts,
                                    const AppLocalizations& l10n) {
  return rowsWith(MemberLookup(facts), members, l10n);
}

void MemberRowsSync::setFacts(const MemberFacts& facts) {
  lookup_ = MemberLookup(facts);
  // New facts can change subtitles and problems of members that stay the same, so the next show
  // must set every row; until then insertOne and removeOne refuse.
  shownIn_ = nullptr;
}

void MemberRowsSync::show(std::vector<Member> members, const AppLocalizations& l10n) {
  // Rows hold translated text, so another localizations object, told by its address, also forces a
  // full set. showOne compares with shown_, which is therefore replaced only afterwards.
  if (shownIn_ != &l10n || !showOne(members, l10n)) model_.set(rowsWith(lookup_, members, l10n));
  shown_ = std::move(members);
  shownIn_ = &l10n;
}

// One member more or less than the rows show, everything else in place: that one row. A member
// that is in the list twice is keyed by its repeat count, which the change may shift: no.
bool MemberRowsSync::showOne(const std::vector<Member>& members, const AppLocalizations& l10n) {
  const bool added = members.size() == shown_.size() + 1;
  if (!added && members.size() + 1 != shown_.size()) return false;
  const std::vector<Member>& longer = added ? members : shown_;
  const std::vector<Member>& shorter = added ? shown_ : members;
  // Finds the first difference; the rest of the shorter list must then equal the longer one's
  // behind the extra member. Going from [A, B, C] to [A, C] stops at 1, and [C] matches what
  // follows B. For a member added or dropped at the end, both rests are empty.
  size_t at = 0;
  while (at < shorter.size() && shorter[at] == longer[at]) ++at;
  if (!std::equal(shorter.begin() + static_cast<std::ptrdiff_t>(at), shorter.end(),
                  longer.begin() + static_cast<std::ptrdiff_t>(at) + 1))
    return false;
  return changeOne(at, longer[at], added, l10n);
}

// Changes the model only; the callers bring shown_ in line after it returns true. On false they
// leave the change to a full set or to their own caller.
bool MemberRowsSync::changeOne(size_t at, const Member& member, bool added,
                               const AppLocalizations& l10n) {
  const std::string key = keyOf(member);
  // A "#1" row means the member is shown at least twice, and removing or inserting one could
  // renumber the others.
  if (model_.rowOf(key + "#1") >= 0) return false;
  if (added) {
    // This would be the second of its kind and need a "#1" key, which only rowsWith gives out.
    if (model_.rowOf(key) >= 0) return false;
    return model_.insertAt(static_cast<int>(at), lookup_.rowOf(member, l10n));
  }
  // The row must stand where the list has the member, or another row would be removed.
  if (model_.rowOf(key) != static_cast<int>(at)) return false;
  model_.removeAt(static_cast<int>(at));
  return true;
}

bool MemberRowsSync::insertOne(size_t at, Member member, const AppLocalizations& l10n) {
  // at may equal the size, which appends. A false return leaves shown_ as it was, and the caller
  // has to pass the whole list to show.
  if (shownIn_ != &l10n || at > shown_.size() || !changeOne(at, member, true, l10n)) return false;
  shown_.insert(shown_.begin() + static_cast<std::ptrdiff_t>(at), std::move(member));
  return true;
}

bool MemberRowsSync::removeOne(size_t at, const AppLocalizations& l10n) {
  if (shownIn_ != &l10n || at >= shown_.size() || !changeOne(at, shown_[at], false, l10n))
    return false;
  // Erased last, because changeOne works with a reference to this element.
  shown_.erase(shown_.begin() + static_cast<std::ptrdiff_t>(at));
  return true;
}

std::vector<PickerEntry> pickerEntries(const ProxyGroup& origin, const MemberFacts& facts,
                                       const std::vector<Member>& selection,
                                       const std::string& search, const AppLocalizations& l10n) {
  // Judged by the group before picking, not by the selection: a picked entry stays listed, with
  // its tick, and can be taken back. The group's own name is included so that it cannot become its
  // own member.
  std::set<std::string> taken;
  for (const std::string& n : origin.proxies.value_or(std::vector<std::string>{})) taken.insert(n);
  taken.insert(origin.name);
  const std::vector<std::string> used = origin.use.value_or(std::vector<std::string>{});
  const std::vector<std::string> words = terms(search);
  std::vector<PickerEntry> out;
  std::map<std::string, int> keys;
  auto add = [&](const QString& category, MemberKind kind, const std::string& name,
                 std::string title, std::string subtitle) {
    // The line break keeps a term from matching across the two texts: "ks" is not found in "hk"
    // over "ss".
    const std::string haystack = lower(title) + "\n" + lower(subtitle);
    // Every term must occur, in the title or the subtitle. Entries dropped here are not counted in
    // keys, so a "#n" can change with the search.
    for (const std::string& w : words)
      if (haystack.find(w) == std::string::npos) return;
    const Member m{kind, name};
    PickerEntry e;
    e.key = keyOf(m);
    // Two saved filters may share a pattern: both are offered, and toggle the same member.
    if (const int n = keys[e.key]++; n > 0) e.key += "#" + std::to_string(n);
    e.category = category.toStdString();
    e.kind = std::string(memberKindName(kind));
    e.name = name;
    e.title = std::move(title);
    e.subtitle = std::move(subtitle);
    // Compared by kind and name, not by key, so entries with one pattern are ticked together.
    e.selected = std::find(selection.begin(), selection.end(), m) != selection.end();
    out.push_back(std::move(e));
  };
  for (const std::string& b : pickerBuiltins())
    if (!taken.count(b)) add(l10n.basicStrategy(), MemberKind::proxy, b, b, {});
  // Offered only if there is something to include and the group does not include it yet; an unset
  // flag counts as no.
  if (!facts.pool.empty() && !origin.includeAllProxies.value_or(false))
    add(l10n.autoInclude(), MemberKind::allProxies, "*", l10n.allReferencedProxies().toStdString(),
        {});
  if (!facts.providers.empty() && !origin.includeAllProviders.value_or(false))
    add(l10n.autoInclude(), MemberKind::allProviders, "*",
        l10n.allReferencedProxyProviders().toStdString(), {});
  for (const auto& [name, type] : facts.pool)
    if (!taken.count(name)) add(l10n.localProxies(), MemberKind::proxy, name, name, type);
  for (const ProxyGroup& g : facts.groups)
    if (!taken.count(g.name) && g.id != origin.id)
      add(l10n.proxyGroup(), MemberKind::proxy, g.name, g.name,
          std::string(Enum<GroupType>::wire(g.type)));
  for (const std::string& p : facts.providers) {
    if (std::find(used.begin(), used.end(), p) != used.end()) continue;
    auto url = facts.providerIsUrl.find(p);
    // A provider without an entry in the map is labelled as a file.
    const bool isUrl = url != facts.providerIsUrl.end() && url->second;
    add(l10n.proxyProviders(), MemberKind::provider, p, p,
        (isUrl ? l10n.url() : l10n.file()).toStdString());
  }
  // A saved filter is offered until every part of its pattern is among the group's filters of
  // that kind; one without parts always is.
  for (const auto& [kind, category] :
       {std::pair{MemberKind::filter, l10n.filters()},
        std::pair{MemberKind::excludeFilter, l10n.excludeFilter()}}) {
    const std::vector<std::string> present = memberNamesOf(origin, kind);
    for (const auto& [label, pattern] : facts.savedFilters) {
      const std::vector<std::string> parts = filterParts(pattern);
      // all_of is true for an empty range, so without the first test a pattern without parts would
      // count as present and not be offered. With parts a and b, a group that has only a still
      // gets the offer.
      const bool whole = !parts.empty() && std::all_of(parts.begin(), parts.end(), [&](auto& p) {
        return std::find(present.begin(), present.end(), p) != present.end();
      });
      if (!whole) add(category, kind, pattern, label, pattern);
    }
  }
  return out;
}

ProxyGroup withPicked(const ProxyGroup& origin, const std::vector<Member>& selection) {
  // Starts from the origin on every call, so a pick taken back simply no longer appears and
  // nothing has to be undone.
  ProxyGroup next = origin;
  for (MemberKind kind :
       {MemberKind::proxy, MemberKind::provider, MemberKind::allProxies, MemberKind::allProviders,
        MemberKind::filter, MemberKind::excludeFilter}) {
    std::vector<std::string> added;
    for (const Member& m : selection) {
      if (m.kind != kind) continue;
      if (kind == MemberKind::filter || kind == MemberKind::excludeFilter) {
        // The group's filters are compared part by part, so a picked pattern is split the same way
        // before it is added.
        for (const std::string& part : filterParts(m.name)) added.push_back(part);
      } else {
        added.push_back(m.name);
      }
    }
    // A kind without picks is not written at all and stays exactly as the origin has it.
    if (added.empty()) continue;
    std::vector<std::string> names = memberNamesOf(origin, kind);
    // Origin's names come first, then the new ones in the order picked, without doubles: [A, B]
    // with picks C and A gives [A, B, C]. Two patterns sharing a part add it once.
    for (std::string& n : added)
      if (std::find(names.begin(), names.end(), n) == names.end()) names.push_back(std::move(n));
    next = withMemberNames(next, kind, names);
  }
  return next;
}

// to is the index in the finished list: moving 0 to 2 in [A, B, C] leaves [B, C] after the erase
// and gives [B, C, A]. Since to is below the old size, the insert position is at most the end.
// Indexes out of range return the list unchanged.
std::vector<Member> movedMember(std::vector<Member> members, int from, int to) {
  const auto n = static_cast<int>(members.size());
  if (from < 0 || from >= n || to < 0 || to >= n || from == to) return members;
  Member m = members[static_cast<size_t>(from)];
  members.erase(members.begin() + from);
  members.insert(members.begin() + to, std::move(m));
  return members;
}

}  // namespace tw::views
