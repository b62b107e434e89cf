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
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "models/app/profile.h"
#include "models/clash/patch_clash_config.h"
#include "models/clash/profile_overrides.h"
#include "platform/state/container.h"
#include "platform/state/subscription.h"
#include "providers/config/settings_providers.h"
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
};

// The section inside the global patch.
template <class Section, DeclaredEnum Key>
class PatchSection final : public SectionTarget<Section, Key> {
 public:
  using typename SectionTarget<Section, Key>::Record;
  using typename SectionTarget<Section, Key>::Change;
  PatchSection(Section PatchClashConfig::*model, KeySet<Key> PatchClashConfig::*keys)
      : model_(model), keys_(keys) {}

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

 private:
  Section PatchClashConfig::*model_;
  KeySet<Key> PatchClashConfig::*keys_;
};

// The section inside one profile's overrides. No profile with the id reads as the default
// overrides, and an update then does nothing.
template <class Section, DeclaredEnum Key>
class ProfileSection final : public SectionTarget<Section, Key> {
 public:
  using typename SectionTarget<Section, Key>::Record;
  using typename SectionTarget<Section, Key>::Change;
  ProfileSection(int64_t profileId, Section ProfileOverrides::*model,
                 KeySet<Key> ProfileOverrides::*keys)
      : id_(profileId), model_(model), keys_(keys) {}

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

 private:
  int64_t id_;
  Section ProfileOverrides::*model_;
  KeySet<Key> ProfileOverrides::*keys_;
};

template <class Section, DeclaredEnum Key>
std::shared_ptr<const SectionTarget<Section, Key>> patchSection(
    Section PatchClashConfig::*model, KeySet<Key> PatchClashConfig::*keys) {
  return std::make_shared<PatchSection<Section, Key>>(model, keys);
}
template <class Section, DeclaredEnum Key>
std::shared_ptr<const SectionTarget<Section, Key>> profileSection(
    int64_t profileId, Section ProfileOverrides::*model, KeySet<Key> ProfileOverrides::*keys) {
  return std::make_shared<ProfileSection<Section, Key>>(profileId, model, keys);
}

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

  const Target& target() const { return *target_; }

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
};

}  // namespace tw::viewkit
