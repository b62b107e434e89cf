// EntrySettings: a small record kept inside a section of the core's settings (one protocol's
// entry of a profile's sniffer), as a settings source of its own: its rows come from the
// record's field table, and a write replaces the entry in the section through the section's
// target, so it lands where the section is stored.
//
//   auto http = std::make_shared<EntrySettings<SnifferConfig, Sniffer, SnifferOverrideKey>>(
//       containerOf, profileSection(id, &ProfileOverrides::sniffer, …),
//       [](const Sniffer& s) { return s.sniffOf(SnifferOverrideKey::sniffHttp); },
//       [](const Sniffer& s, SnifferConfig e) { return s.withSniff(SnifferOverrideKey::sniffHttp,
//       e); });
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "record/setting_fields.h"
#include "viewkit/settings_section.h"

namespace tw::viewkit {

template <Record Entry, class Section, DeclaredEnum Key>
class EntrySettings final : public SettingsSource {
 public:
  using Target = SectionTarget<Section, Key>;
  using Get = std::function<Entry(const Section&)>;
  using With = std::function<Section(const Section&, Entry)>;

  EntrySettings(std::function<state::Container&()> container, std::shared_ptr<const Target> target,
                Get get, With with)
      : container_(std::move(container)),
        target_(std::move(target)),
        get_(std::move(get)),
        with_(std::move(with)) {}

  std::vector<std::string> keys() const override {
    std::vector<std::string> out;
    for (const auto& f : settingFields<Entry>()) out.emplace_back(f.key);
    return out;
  }
  bool has(std::string_view key) const override {
    for (const auto& f : settingFields<Entry>())
      if (f.key == key) return true;
    return false;
  }
  const SettingMeta& meta(std::string_view key) const override { return *field(key).meta; }
  const std::vector<Json>& options(std::string_view key) const override {
    return field(key).options;
  }
  Json value(std::string_view key) const override { return field(key).get(entry()); }
  Json defaultValue(std::string_view key) const override { return field(key).defaultValue(); }
  // The entry's other fields stay as they are.
  void write(std::string_view key, const Json& value) override {
    const auto& f = field(key);
    target_->update(container_(), [this, &f, &value](typename Target::Record r) {
      Entry e = get_(r.model);
      f.set(e, value);
      r.model = with_(r.model, std::move(e));
      return r;
    });
  }
  state::Subscription listen(std::function<void()> changed) override {
    return target_->listen(container_(), std::move(changed));
  }

  Entry entry() const { return get_(target_->read(container_()).model); }

 private:
  static const SettingField<Entry>& field(std::string_view key) { return settingField<Entry>(key); }

  std::function<state::Container&()> container_;
  std::shared_ptr<const Target> target_;
  Get get_;
  With with_;
};

}  // namespace tw::viewkit
