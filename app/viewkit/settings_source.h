// SettingsSource: where a settings page's rows read and write: values as the record writes them,
// writes through the holder's update, and a change report. HolderSettings is one holder's whole
// record; SectionSettings (settings_section.h) is one section with its chosen keys, where a row
// is present only while its key is chosen.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/state/container.h"
#include "platform/state/subscription.h"
#include "record/setting_fields.h"

namespace tw::viewkit {

class SettingsSource {
 public:
  virtual ~SettingsSource() = default;
  // Every key with settings metadata, in the record's order.
  virtual std::vector<std::string> keys() const = 0;
  // The record's settings fields by key; false for a key without settings metadata.
  virtual bool has(std::string_view key) const = 0;
  virtual const SettingMeta& meta(std::string_view key) const = 0;
  virtual const std::vector<Json>& options(std::string_view key) const = 0;
  virtual Json value(std::string_view key) const = 0;
  virtual Json defaultValue(std::string_view key) const = 0;
  // A copy of the record with the field replaced, published by the holder (which persists it).
  virtual void write(std::string_view key, const Json& value) = 0;
  // changed() after every new record; the holder stays alive while the subscription lives.
  virtual state::Subscription listen(std::function<void()> changed) = 0;

  // A source of chosen keys: a key's row shows only while it is chosen, add chooses it at its
  // default and remove unchooses it with its value back at the default.
  virtual bool removable() const { return false; }
  virtual bool present(std::string_view) const { return true; }
  virtual void add(std::string_view) {}
  virtual void remove(std::string_view) {}
  // An emptied value (empty text, number entry or list) unchooses its key instead of being
  // stored.
  virtual bool emptyRemoves() const { return false; }
};

// A NotifierProvider whose value is a record with a field table.
template <class P>
class HolderSettings final : public SettingsSource {
 public:
  using Record = typename P::ValueType;

  // `container` gives the container each read and write goes to (a page's, once it knows it).
  HolderSettings(std::function<state::Container&()> container, const P& provider)
      : container_(std::move(container)), provider_(provider) {}

  std::vector<std::string> keys() const override {
    std::vector<std::string> out;
    for (const auto& f : settingFields<Record>()) out.emplace_back(f.key);
    return out;
  }
  bool has(std::string_view key) const override {
    for (const auto& f : settingFields<Record>())
      if (f.key == key) return true;
    return false;
  }
  const SettingMeta& meta(std::string_view key) const override { return *field(key).meta; }
  const std::vector<Json>& options(std::string_view key) const override {
    return field(key).options;
  }
  Json value(std::string_view key) const override {
    return field(key).get(container_().read(provider_));
  }
  Json defaultValue(std::string_view key) const override { return field(key).defaultValue(); }
  void write(std::string_view key, const Json& value) override {
    const auto& f = field(key);
    container_().notifier(provider_).update([&f, &value](Record r) {
      f.set(r, value);
      return r;
    });
  }
  state::Subscription listen(std::function<void()> changed) override {
    return container_().listen(
        provider_, [changed = std::move(changed)](const Record*, const Record&) { changed(); });
  }

 private:
  static const SettingField<Record>& field(std::string_view key) {
    return settingField<Record>(key);
  }

  std::function<state::Container&()> container_;
  const P& provider_;
};

template <class P>
std::shared_ptr<SettingsSource> settingsOf(std::function<state::Container&()> container,
                                           const P& provider) {
  return std::make_shared<HolderSettings<P>>(std::move(container), provider);
}

}  // namespace tw::viewkit
