// SectionSettings: one section of the core's settings (DNS, TUN, NTP, sniffer…) with its chosen
// keys, as a settings source. Where it is stored is its target: the global patch or one
// profile's overrides. A key is a path of the section record (override keys are those paths), so
// its label, kind, range and default come from the section's field tables.
//
//   auto dns = std::make_shared<SectionSettings<Dns, DnsOverrideKey>>(
//       containerOf, patchSection(&PatchClashConfig::dns, &PatchClashConfig::dnsOverrideKeys),
//       kGlobalDnsKeys);
//   fields(dns);  // in a SettingsPage: one row per offered key that is chosen
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "l10n/app_localizations.h"
#include "models/app/profile.h"
#include "models/clash/patch_clash_config.h"
#include "models/clash/profile_overrides.h"
#include "models/editor/relaxed_editor_context.h"
#include "platform/state/container.h"
#include "platform/state/subscription.h"
#include "providers/config/settings_providers.h"
#include "providers/custom_profile/issue_providers.h"
#include "providers/custom_profile/issue_text.h"
#include "providers/database/profiles_provider.h"
#include "providers/setup/profile_lookups.h"
#include "record/key_set.h"
#include "viewkit/settings_paths.h"
#include "viewkit/settings_source.h"

namespace tw::viewkit {

// What a target stores for one section: the chosen keys and the values of every key.
template <class Section, DeclaredEnum Key>
struct SectionRecord {
  KeySet<Key> keys;
  Section model;
  bool operator==(const SectionRecord&) const = default;
};

template <class Section, DeclaredEnum Key>
class SectionTarget {
 public:
  using Record = SectionRecord<Section, Key>;
  using Change = std::function<Record(Record)>;
  virtual ~SectionTarget() = default;
  virtual Record read(state::Container& c) const = 0;
  // Stores change(current); the holder publishes only a record that differs.
  virtual void update(state::Container& c, const Change& change) const = 0;
  virtual state::Subscription listen(state::Container& c, std::function<void()> changed) const = 0;
  // One profile's overrides: a key left empty is a key not chosen, so emptying unchooses it.
  virtual bool emptyRemoves() const = 0;
  // Catalog keys: what the chosen keys are called, the add action, and the note the page shows
  // as its footnote and in its empty state.
  virtual std::string_view entriesText() const = 0;
  virtual std::string_view addText() const = 0;
  virtual std::string_view note() const = 0;
  // Follows the issues the profile checks find in the section (now, then at each change); none
  // unless the target reads them.
  using IssuesChanged = std::function<void(const std::vector<CustomIssue>&)>;
  virtual state::Subscription listenIssues(state::Container&, IssuesChanged) const { return {}; }
};

// The section inside the global patch.
template <class Section, DeclaredEnum Key>
class PatchSection final : public SectionTarget<Section, Key> {
 public:
  using typename SectionTarget<Section, Key>::Record;
  using typename SectionTarget<Section, Key>::Change;
  PatchSection(Section PatchClashConfig::*model, KeySet<Key> PatchClashConfig::*keys,
               std::string_view note)
      : model_(model), keys_(keys), note_(note) {}

  Record read(state::Container& c) const override {
    const PatchClashConfig& p = c.read(patchClashConfigProvider);
    return {p.*keys_, p.*model_};
  }
  void update(state::Container& c, const Change& change) const override {
    c.notifier(patchClashConfigProvider).update([this, &change](PatchClashConfig p) {
      Record r = change({p.*keys_, p.*model_});
      p.*keys_ = std::move(r.keys);
      p.*model_ = std::move(r.model);
      return p;
    });
  }
  state::Subscription listen(state::Container& c, std::function<void()> changed) const override {
    return c.listen(patchClashConfigProvider,
                    [changed = std::move(changed)](const auto*, const auto&) { changed(); });
  }
  bool emptyRemoves() const override { return false; }
  std::string_view entriesText() const override { return "overrideEntries"; }
  std::string_view addText() const override { return "addOverrideEntry"; }
  std::string_view note() const override { return note_; }

 private:
  Section PatchClashConfig::*model_;
  KeySet<Key> PatchClashConfig::*keys_;
  std::string_view note_;
};

// The section inside one profile's overrides. No profile with the id reads as the default
// overrides, and an update then does nothing. `issues` names the profile's issues of this
// section (the DNS or NTP list), read only where it is given.
template <class Section, DeclaredEnum Key>
class ProfileSection final : public SectionTarget<Section, Key> {
 public:
  using typename SectionTarget<Section, Key>::Record;
  using typename SectionTarget<Section, Key>::Change;
  using Issues = std::vector<CustomIssue> CustomProfileIssues::*;
  ProfileSection(int64_t profileId, Section ProfileOverrides::*model,
                 KeySet<Key> ProfileOverrides::*keys, Issues issues, std::string_view note)
      : id_(profileId), model_(model), keys_(keys), issues_(issues), note_(note) {}

  int64_t profileId() const { return id_; }
  Record read(state::Container& c) const override {
    const auto& profile = c.read(profileProvider(id_));
    const ProfileOverrides overrides = profile ? profile->overrides : ProfileOverrides{};
    return {overrides.*keys_, overrides.*model_};
  }
  void update(state::Container& c, const Change& change) const override {
    if (!c.read(profileProvider(id_))) return;
    c.notifier(profilesProvider).updateProfile(id_, [this, change](const Profile& p) {
      Profile next = p;
      Record r = change({next.overrides.*keys_, next.overrides.*model_});
      next.overrides.*keys_ = std::move(r.keys);
      next.overrides.*model_ = std::move(r.model);
      return next;
    });
  }
  state::Subscription listen(state::Container& c, std::function<void()> changed) const override {
    return c.listen(profileProvider(id_),
                    [changed = std::move(changed)](const auto*, const auto&) { changed(); });
  }
  bool emptyRemoves() const override { return true; }
  std::string_view entriesText() const override { return "settingEntries"; }
  std::string_view addText() const override { return "addSettingEntry"; }
  std::string_view note() const override { return note_.empty() ? "profileSettingsDesc" : note_; }
  state::Subscription listenIssues(
      state::Container& c,
      typename SectionTarget<Section, Key>::IssuesChanged changed) const override {
    if (!issues_) return {};
    return c.listen(
        customProfileIssuesProvider(id_),
        [issues = issues_, changed = std::move(changed)](
            const CustomProfileIssues*, const CustomProfileIssues& now) { changed(now.*issues); },
        true);
  }

 private:
  int64_t id_;
  Section ProfileOverrides::*model_;
  KeySet<Key> ProfileOverrides::*keys_;
  Issues issues_;
  std::string_view note_;
};

template <class Section, DeclaredEnum Key>
std::shared_ptr<const SectionTarget<Section, Key>> patchSection(Section PatchClashConfig::*model,
                                                                KeySet<Key> PatchClashConfig::*keys,
                                                                std::string_view note = {}) {
  return std::make_shared<PatchSection<Section, Key>>(model, keys, note);
}
// `note` empty: the profile note ("Applies to this profile only; …").
template <class Section, DeclaredEnum Key>
std::shared_ptr<const SectionTarget<Section, Key>> profileSection(
    int64_t profileId, Section ProfileOverrides::*model, KeySet<Key> ProfileOverrides::*keys,
    typename ProfileSection<Section, Key>::Issues issues = nullptr, std::string_view note = {}) {
  return std::make_shared<ProfileSection<Section, Key>>(profileId, model, keys, issues, note);
}

// The core's general settings chosen as overrides: top-level fields of the patch itself, the
// chosen ones in its "general-override-keys". A write keeps the other fields of the patch.
class PatchGeneral final : public SectionTarget<PatchClashConfig, GeneralOverrideKey> {
 public:
  Record read(state::Container& c) const override {
    const PatchClashConfig& p = c.read(patchClashConfigProvider);
    return {p.generalOverrideKeys, p};
  }
  void update(state::Container& c, const Change& change) const override {
    c.notifier(patchClashConfigProvider).update([&change](const PatchClashConfig& p) {
      Record r = change({p.generalOverrideKeys, p});
      r.model.generalOverrideKeys = std::move(r.keys);
      return std::move(r.model);
    });
  }
  state::Subscription listen(state::Container& c, std::function<void()> changed) const override {
    return c.listen(patchClashConfigProvider,
                    [changed = std::move(changed)](const auto*, const auto&) { changed(); });
  }
  bool emptyRemoves() const override { return false; }
  std::string_view entriesText() const override { return "overrideEntries"; }
  std::string_view addText() const override { return "addOverrideEntry"; }
  std::string_view note() const override { return "generalOverrideDesc"; }
};

inline std::shared_ptr<const SectionTarget<PatchClashConfig, GeneralOverrideKey>>
generalPatchSection() {
  return std::make_shared<PatchGeneral>();
}

// How a section's chosen keys read and write as YAML: the editor's schema, the text of chosen
// keys, and a text applied to a record (the keys it names and the record with their values).
template <class Section, DeclaredEnum Key>
struct SectionYaml {
  EditorSchema schema = EditorSchema::config;
  std::function<std::string(const Section&, const KeySet<Key>&)> render;
  std::function<std::pair<KeySet<Key>, Section>(const Section&, std::string_view)> apply;
};

template <class Section, DeclaredEnum Key>
class SectionSettings final : public SettingsSource {
 public:
  using Target = SectionTarget<Section, Key>;
  using Record = typename Target::Record;

  // `offered`: the keys this page offers, in its order; empty: every key of the enumeration.
  // A key whose path has no settings metadata is not offered (its page writes it by hand).
  SectionSettings(std::function<state::Container&()> container,
                  std::shared_ptr<const Target> target, std::vector<Key> offered = {})
      : container_(std::move(container)), target_(std::move(target)) {
    if (offered.empty()) offered = Enum<Key>::values();
    for (Key k : offered)
      if (const SettingPath* p = settingPath<Section>(Enum<Key>::wire(k)))
        offered_.push_back({k, p});
  }

  SectionSettings(const SectionSettings&) = delete;
  SectionSettings& operator=(const SectionSettings&) = delete;

  const Target& target() const { return *target_; }
  // Offers a key whose value is a small record of its own (a protocol's entry), after the keys
  // offered so far: chosen and removed as the others, at `defaultValue`; its row opens the
  // record's page (SettingsPage::opensPage). `label` is a catalog key, or a text the catalog
  // does not hold shown as it is.
  void offerPage(Key key, std::string_view label, Json defaultValue) {
    SettingPath& p = ownPaths_.emplace_back();
    p.path = std::string(Enum<Key>::wire(key));
    p.meta = &ownMetas_.emplace_back(SettingMeta{.kind = SettingKind::page, .label = label});
    p.defaultValue = std::move(defaultValue);
    offered_.push_back({key, &p});
  }
  // Offers the quick edit of the chosen keys as YAML.
  void quickEditWith(SectionYaml<Section, Key> yaml) { yaml_ = std::move(yaml); }

  std::vector<std::string> keys() const override {
    std::vector<std::string> out;
    for (const auto& o : offered_) out.push_back(o.path->path);
    return out;
  }
  bool has(std::string_view key) const override { return find(key) != nullptr; }
  const SettingMeta& meta(std::string_view key) const override { return *at(key).path->meta; }
  const std::vector<Json>& options(std::string_view key) const override {
    return at(key).path->options;
  }
  Json value(std::string_view key) const override {
    return valueAtPath(writeValue(target_->read(container_()).model), key);
  }
  Json defaultValue(std::string_view key) const override { return at(key).path->defaultValue; }
  void write(std::string_view key, const Json& value) override {
    const std::string path(at(key).path->path);
    target_->update(container_(), [&path, &value](Record r) {
      r.model = withValue(r.model, path, value);
      return r;
    });
  }
  state::Subscription listen(std::function<void()> changed) override {
    return target_->listen(container_(), std::move(changed));
  }

  bool removable() const override { return true; }
  bool present(std::string_view key) const override {
    const Offered* o = find(key);
    return o && target_->read(container_()).keys.contains(o->key);
  }
  // A key added starts at its default, whatever the section held for it.
  void add(std::string_view key) override {
    const Offered& o = at(key);
    target_->update(container_(), [&o](Record r) {
      if (r.keys.contains(o.key)) return r;
      r.keys.insert(o.key);
      r.model = withValue(r.model, o.path->path, o.path->defaultValue);
      return r;
    });
  }
  // The key leaves the chosen set and its value goes back to the default.
  void remove(std::string_view key) override {
    const Offered& o = at(key);
    target_->update(container_(), [&o](Record r) {
      KeySet<Key> kept;
      for (Key k : r.keys)
        if (k != o.key) kept.insert(k);
      r.keys = std::move(kept);
      r.model = withValue(r.model, o.path->path, o.path->defaultValue);
      return r;
    });
  }
  bool emptyRemoves() const override { return target_->emptyRemoves(); }
  std::string_view entriesText() const override { return target_->entriesText(); }
  std::string_view addText() const override { return target_->addText(); }
  std::string_view note() const override { return target_->note(); }
  QString issues() const override {
    if (issues_.empty()) return {};
    try {
      return customIssuesMessage(issues_, *currentAppLocalizations());
    } catch (const l10n::LocalizationsNotLoadedError&) {
      return {};
    }
  }
  // The issues are kept as they come, so a page reads no holder while it redraws.
  state::Subscription listenIssues(std::function<void()> changed) override {
    return target_->listenIssues(
        container_(), [this, changed = std::move(changed)](const std::vector<CustomIssue>& now) {
          if (now == issues_) return;
          issues_ = now;
          changed();
        });
  }

  bool quickEditable() const override { return static_cast<bool>(yaml_.render); }
  EditorSchema quickEditSchema() const override { return yaml_.schema; }
  std::string quickEditText() const override {
    const Record r = target_->read(container_());
    std::string text = yaml_.render(r.model, r.keys);
    // Nothing to show is an empty editor, not an empty flow map the user would type after.
    return text == "{}\n" || text == "{}" ? std::string() : text;
  }
  // Keys the text names are chosen, with their values; chosen keys it showed and no longer
  // writes (deleted or emptied) are unchosen at their defaults; chosen keys it never showed
  // (chosen with an empty value) stay.
  std::optional<RelaxedRewrite> applyQuickEdit(const std::string& shown,
                                               const std::string& edited) override {
    if (!quickEditable() || edited == shown) return std::nullopt;
    const Record current = target_->read(container_());
    const KeySet<Key> shownKeys = yaml_.apply(current.model, shown).first;
    auto parsed = readRelaxed(edited, relaxedContextFor(yaml_.schema), [&](std::string_view text) {
      return yaml_.apply(current.model, text);
    });
    if (parsed.rewrite) return parsed.rewrite;
    const auto& [parsedKeys, model] = parsed.value;
    const KeySet<Key> rendered = yaml_.apply(model, yaml_.render(model, parsedKeys)).first;
    Record next{{}, model};
    for (Key k : parsedKeys)
      if (!shownKeys.contains(k) || rendered.contains(k)) next.keys.insert(k);
    for (Key k : current.keys)
      if (!shownKeys.contains(k) && !parsedKeys.contains(k)) next.keys.insert(k);
    // Dropped: shown, and not written back with a value.
    Json json = writeValue(next.model);
    const Json defaults = writeValue(Section{});
    for (Key k : shownKeys) {
      if (rendered.contains(k)) continue;
      const std::string_view path = Enum<Key>::wire(k);
      const Offered* o = find(path);
      setAtPath(json, path, o ? o->path->defaultValue : valueAtPath(defaults, path));
    }
    next.model = readValue<Section>(json);
    target_->update(container_(), [&next](const Record&) { return next; });
    return std::nullopt;
  }

 private:
  struct Offered {
    Key key;
    const SettingPath* path;
  };
  const Offered* find(std::string_view key) const {
    for (const auto& o : offered_)
      if (o.path->path == key) return &o;
    return nullptr;
  }
  const Offered& at(std::string_view key) const {
    if (const Offered* o = find(key)) return *o;
    throw std::logic_error("The section offers no setting \"" + std::string(key) + "\"");
  }
  // The values reach here checked by the row's kind; a value the record refuses throws.
  static Section withValue(const Section& model, std::string_view path, const Json& value) {
    Json json = writeValue(model);
    setAtPath(json, path, value);
    return readValue<Section>(json);
  }

  std::function<state::Container&()> container_;
  std::shared_ptr<const Target> target_;
  std::vector<Offered> offered_;
  // The paths of offerPage's keys; a deque keeps them where offered_ points.
  std::deque<SettingMeta> ownMetas_;
  std::deque<SettingPath> ownPaths_;
  SectionYaml<Section, Key> yaml_;
  std::vector<CustomIssue> issues_;
};

}  // namespace tw::viewkit
