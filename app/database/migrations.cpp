/*
 * Upgrades an older file by running, in rising order, each step whose threshold lies above the
 * file's version, then creating whatever tables are still absent. The larger steps read old rows
 * into memory, change or replace the tables, and write the converted rows back. Several steps
 * build tables from the current definitions rather than those of their own time, so later steps
 * check the columns present and do nothing when the change is already there. Order matters: a step
 * may rely on a column that an earlier one renamed or added.
 */
#include "database/migrations.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "base/indexing.h"
#include "database/migration_ops.h"
#include "database/schema.h"
#include "models/clash/rule.h"
#include "platform/sql/connection.h"

namespace tw::db {

namespace {

void migrateV1Rules(sql::Connection& c) {
  // The `value` column marks the old form, where a whole rule was one text; without it the split
  // is skipped and just the mapping is renumbered.
  if (c.columnsOf("rules").count("value")) {
    for (const char* statement :
         {"ALTER TABLE rules ADD COLUMN rule_action TEXT NOT NULL DEFAULT ''",
          "ALTER TABLE rules ADD COLUMN content TEXT",
          "ALTER TABLE rules ADD COLUMN rule_target TEXT",
          "ALTER TABLE rules ADD COLUMN rule_provider TEXT",
          "ALTER TABLE rules ADD COLUMN sub_rule TEXT",
          "ALTER TABLE rules ADD COLUMN no_resolve INTEGER NOT NULL DEFAULT 0",
          "ALTER TABLE rules ADD COLUMN src INTEGER NOT NULL DEFAULT 0"})
      c.exec(statement);
    // All rows are read before the first UPDATE, so the table is not changed under a running
    // SELECT.
    std::vector<std::pair<std::int64_t, std::string>> rows;
    c.query("SELECT id, value FROM rules",
            [&](sql::Statement& s) { rows.emplace_back(s.integer(0), s.text(1)); });
    for (const auto& [id, value] : rows) {
      Rule r = Rule::parse(value, id);
      c.execute(
          "UPDATE rules SET rule_action = ?, content = ?, rule_target = ?, rule_provider = ?, "
          "sub_rule = ?, "
          "no_resolve = ?, src = ? WHERE id = ?",
          std::string(Enum<RuleAction>::name(r.ruleAction)), sql::Value(r.content),
          sql::Value(r.ruleTarget), sql::Value(r.ruleProvider), sql::Value(r.subRule),
          r.noResolve ? 1 : 0, r.src ? 1 : 0, id);
    }
    // Dropped last, since the parsed columns are filled from it.
    c.exec("ALTER TABLE rules DROP COLUMN value");
  }
  // Older files may have no mapping table at all.
  if (!tableExists(c, "profile_rule_mapping")) return;
  // The old order ran downwards within a scene, the new keys are handed out along this list. Rows
  // of one scene with orders 3, 2, 1 get three successive keys in that sequence; equal orders go
  // by the higher id first.
  std::vector<std::int64_t> ids;
  c.query("SELECT id FROM profile_rule_mapping ORDER BY scene ASC, \"order\" DESC, id DESC",
          [&](sql::Statement& s) { ids.push_back(s.integer(0)); });
  auto keys = indexing().generateNKeys(static_cast<int>(ids.size()));
  for (std::size_t i = 0; i < ids.size(); ++i)
    c.execute("UPDATE profile_rule_mapping SET \"order\" = ? WHERE id = ?", keys[i], ids[i]);
}

void dropProfileCustomProxies(sql::Connection& c) {
  auto cols = c.columnsOf("custom_proxies");
  if (!cols.count("profile_id")) return;
  // Proxies tied to a profile are deleted; just the rows with a NULL profile_id survive the
  // rebuild.
  c.exec("DELETE FROM custom_proxies WHERE profile_id IS NOT NULL");
  c.exec("DROP INDEX IF EXISTS idx_custom_proxies_profile_order");
  std::set<std::string> fresh;
  if (!cols.count("empty_options")) fresh.insert("empty_options");
  rebuildTable(c, tables::customProxies(), {}, fresh);
}

// A rule as read before its table is dropped. The values stay raw SQL values, so they are written
// back without being interpreted.
struct OldRule {
  std::int64_t id;
  std::vector<sql::Value> values;  // rule_action .. src
};

// Where a rule ends up: no profileId means it is global, otherwise it belongs to that one profile.
// The order is taken from the mapping row.
struct Placement {
  std::optional<std::int64_t> profileId;
  sql::Value order;
};

void migrateToCustomProfiles(sql::Connection& c) {
  if (!c.columnsOf("profiles").count("type")) {
    std::set<std::string> old = c.columnsOf("profiles"), fresh;
    for (const auto& col : tables::profiles().columns)
      if (col.name != "type" && !old.count(col.name)) fresh.insert(col.name);
    // The type is derived from the old row: an empty url gives 'file', any other gives 'url'. No
    // old profile becomes 'custom' here.
    rebuildTable(c, tables::profiles(), {{"type", "CASE WHEN url = '' THEN 'file' ELSE 'url' END"}},
                 fresh);
  }
  // Collected before the UPDATE below, which overwrites the very values that identify these
  // profiles.
  std::set<std::int64_t> reset;
  c.query("SELECT id FROM profiles WHERE extend_type NOT IN ('standard', 'script')",
          [&](sql::Statement& s) { reset.insert(s.integer(0)); });
  c.exec(
      "UPDATE profiles SET extend_type = 'standard', match_target = NULL "
      "WHERE extend_type NOT IN ('standard', 'script')");
  if (!tableExists(c, "profile_rule_mapping")) return;

  std::set<std::int64_t> profiles;
  c.query("SELECT id FROM profiles", [&](sql::Statement& s) { profiles.insert(s.integer(0)); });
  std::vector<OldRule> rules;
  if (tableExists(c, "rules")) {
    c.query(
        "SELECT id, rule_action, content, rule_target, rule_provider, sub_rule, no_resolve, src "
        "FROM rules",
        [&](sql::Statement& s) {
          OldRule r{s.integer(0), {}};
          for (int i = 1; i < 8; ++i) r.values.push_back(s.value(i));
          rules.push_back(std::move(r));
        });
  }
  std::map<std::int64_t, Placement> placed;
  std::vector<std::pair<std::int64_t, std::int64_t>> disabled;
  // A pair can come both from a mapping row and from the reset loop below; keeping it once avoids
  // inserting it twice at the end.
  auto disable = [&](std::int64_t profile, std::int64_t rule) {
    if (std::find(disabled.begin(), disabled.end(), std::pair{profile, rule}) == disabled.end())
      disabled.emplace_back(profile, rule);
  };
  // Global mappings sort first because `profile_id IS NOT NULL` is 0 for them, and try_emplace
  // keeps the first placement. A rule that is both global and added to profile 4 therefore stays
  // global, and one added to two profiles keeps the mapping with the lower order.
  c.query(
      "SELECT profile_id, rule_id, scene, \"order\" FROM profile_rule_mapping "
      "ORDER BY profile_id IS NOT NULL, \"order\"",
      [&](sql::Statement& s) {
        auto profile = s.optInteger(0);
        std::int64_t rule = s.integer(1);
        auto scene = s.optText(2);
        // Mappings of profiles that no longer exist are ignored.
        if (profile && !profiles.count(*profile)) return;
        if (!profile && !scene) {
          placed.try_emplace(rule, Placement{std::nullopt, s.value(3)});
        } else if (profile && scene == "added") {
          // A reset profile loses its added rules: they are not placed, and so not carried over
          // unless another mapping places them.
          if (!reset.count(*profile)) placed.try_emplace(rule, Placement{profile, s.value(3)});
        } else if (profile && scene == "disabled") {
          disable(*profile, rule);
        }
      });
  // Global rules are switched off for every reset profile. With profile 7 reset and rules 1 and 2
  // global, the pairs (7, 1) and (7, 2) are added.
  for (const auto& r : rules) {
    auto p = placed.find(r.id);
    if (p == placed.end() || p->second.profileId) continue;
    for (std::int64_t profile : reset) disable(profile, r.id);
  }
  // From here the old rules and mappings exist only in the collections above. Rows of proxy_groups
  // and proxy_dialers were not read, so their contents end here.
  for (const char* t : {"profile_rule_mapping", "rules", "proxy_dialers", "proxy_groups"})
    c.exec(std::string("DROP TABLE IF EXISTS ") + t);
  for (const TableDef* t : {&tables::rules(), &tables::disabledRules(), &tables::proxyGroups(),
                            &tables::proxyDialers()})
    c.exec(t->createSql());
  for (const char* i :
       {"idx_rule_target", "idx_rules_profile_order", "idx_proxy_groups_profile_order"})
    c.exec(indexNamed(i).createSql);
  std::set<std::int64_t> inserted;
  for (const auto& r : rules) {
    auto p = placed.find(r.id);
    // A rule without a placement is not written back.
    if (p == placed.end()) continue;
    // The values must follow the INSERT's column list: id, profile, the seven raw values, then
    // order, ten in all.
    std::vector<sql::Value> v{sql::Value(static_cast<long long>(r.id)),
                              sql::Value(p->second.profileId)};
    v.insert(v.end(), r.values.begin(), r.values.end());
    v.push_back(p->second.order);
    c.executeValues(
        "INSERT INTO rules (id, profile_id, rule_action, content, rule_target, rule_provider, "
        "sub_rule, "
        "no_resolve, src, \"order\") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        v);
    inserted.insert(r.id);
  }
  // A pair is written only if its rule was, so no row refers to a rule that was left behind.
  for (const auto& [profile, rule] : disabled)
    if (inserted.count(rule))
      c.execute("INSERT INTO disabled_rules (profile_id, rule_id) VALUES (?, ?)", profile, rule);
}

void moveGroupOptionsToDefinition(sql::Connection& c) {
  auto cols = c.columnsOf("proxy_groups");
  // No columns means no table. A `definition` column means the options are already in their new
  // place, as after step 17 has recreated the table.
  if (cols.empty() || cols.count("definition")) return;
  static const std::vector<std::pair<std::string, std::string>> kValues{
      {"url", "url"},
      {"interval", "interval"},
      {"timeout", "timeout"},
      {"max_failed_times", "max-failed-times"},
      {"filter", "filter"},
      {"exclude_filter", "exclude-filter"},
      {"exclude_type", "exclude-type"},
      {"expected_status", "expected-status"},
      {"tolerance", "tolerance"},
      {"strategy", "strategy"},
      {"hash_key", "hash-key"},
      {"default_selected", "default-selected"},
      {"empty_fallback", "empty-fallback"},
      {"icon", "icon"}};
  // Kept apart from kValues because these are stored as integers and must become JSON booleans.
  static const std::vector<std::pair<std::string, std::string>> kFlags{
      {"lazy", "lazy"},
      {"disable_u_d_p", "disable-udp"},
      {"include_all", "include-all"},
      {"include_all_proxies", "include-all-proxies"},
      {"include_all_providers", "include-all-providers"},
      {"hidden", "hidden"}};
  std::vector<std::pair<std::int64_t, std::string>> definitions;
  c.query("SELECT * FROM proxy_groups", [&](sql::Statement& s) {
    // SELECT * gives no fixed positions, so columns are found by name; one that this file lacks is
    // skipped.
    std::map<std::string, int> at;
    for (int i = 0; i < s.columnCount(); ++i) at[s.columnName(i)] = i;
    nlohmann::ordered_json def = nlohmann::ordered_json::object();
    for (const auto& [column, key] : kValues) {
      auto i = at.find(column);
      if (i == at.end() || s.isNull(i->second)) continue;
      // Numbers stay numbers in the JSON, anything else is read as text. A row with interval 300,
      // a NULL filter and lazy 1 becomes {"interval":300,"lazy":true}.
      switch (s.type(i->second)) {
        case 1:
          def[key] = s.integer(i->second);
          break;
        case 2:
          def[key] = s.real(i->second);
          break;
        default:
          def[key] = s.text(i->second);
      }
    }
    for (const auto& [column, key] : kFlags) {
      auto i = at.find(column);
      if (i == at.end() || s.type(i->second) != 1) continue;
      def[key] = s.integer(i->second) != 0;
    }
    if (!def.empty()) definitions.emplace_back(s.integer(at.at("id")), def.dump());
  });
  // The options had to be read first, as the rebuild copies just the columns of the current
  // definition. The UPDATEs come after it, because `definition` does not exist before.
  rebuildTable(c, tables::proxyGroups(), {}, {"definition"});
  for (const auto& [id, def] : definitions)
    c.execute("UPDATE proxy_groups SET definition = ? WHERE id = ?", def, id);
}

}  // namespace

void migrate(sql::Connection& c, int from) {
  // The threshold is the version a step leads to: from 10, step(10) is skipped and step(17) runs.
  auto step = [from](int threshold) { return from < threshold; };
  if (step(2)) {
    createTableIfMissing(c, tables::iconRecords());
    migrateV1Rules(c);
  }
  if (step(3)) addColumnIfMissing(c, tables::profiles(), "match_target");
  if (step(4)) addColumnIfMissing(c, tables::scripts(), "url");
  if (step(5)) addColumnIfMissing(c, tables::scripts(), "order");
  if (step(6)) createTableIfMissing(c, tables::clashProviders());
  // Needs the step above: rebuildTable selects from an existing table, which a file older than 6
  // may lack until then.
  if (step(8)) rebuildTable(c, tables::clashProviders());
  if (step(10)) createTableIfMissing(c, tables::customProxies());
  if (step(17)) {
    // Must come before migrateToCustomProfiles, which reads and resets `extend_type`.
    if (c.columnsOf("profiles").count("overwrite_type"))
      c.exec("ALTER TABLE profiles RENAME COLUMN overwrite_type TO extend_type");
    dropProfileCustomProxies(c);
    migrateToCustomProfiles(c);
    createTableIfMissing(c, tables::iconSets());
    addColumnIfMissing(c, tables::iconSets(), "last_update_time");
    addColumnIfMissing(c, tables::profiles(), "overrides");
  }
  if (step(18)) moveGroupOptionsToDefinition(c);
  if (step(19)) addColumnIfMissing(c, tables::profiles(), "age_secret_key");
  if (step(20)) addColumnIfMissing(c, tables::customProxies(), "empty_options");
  if (step(22)) c.exec("DROP TABLE IF EXISTS ip_qualities");
  // A file that never had some table (no rule mapping, say) still ends with the whole schema.
  for (const TableDef* t : allTables()) createTableIfMissing(c, *t);
}

}  // namespace tw::db
