// SettingsSource: where a settings page's rows read and write: values as the record writes them,
// writes through the holder's update, and a change report. HolderSettings is one holder's whole
// record; SectionSettings (settings_section.h) is one section with its chosen keys, where a row
// is present only while its key is chosen.
#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "models/editor/editor_schema.h"
#include "platform/state/container.h"
#include "platform/state/subscription.h"
#include "record/setting_fields.h"
#include "yaml/relaxed_yaml.h"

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
  // The words of a source of chosen keys, as catalog keys: what its chosen keys are called (the
  // empty state's "No … yet"), its add action, and the note its page shows as the footnote and
  // in the empty state; empty: none.
  virtual std::string_view entriesText() const { return {}; }
  virtual std::string_view addText() const { return {}; }
  virtual std::string_view note() const { return {}; }
  // What the checks found wrong in what the source holds, in the user's language; empty when
  // nothing. issuesChanged() follows them, where listen() follows the values.
  virtual QString issues() const { return {}; }
  virtual state::Subscription listenIssues(std::function<void()>) { return {}; }

  // A source whose chosen keys can be edited as YAML: the editor's schema, the text of the keys
  // chosen now, and an edit of that text applied to what is stored then. The edit is read as
  // written first; a text that reads only once the schema rewrote it stores nothing and returns
  // the rewrite, for the editor to show. A text that does not read throws, storing nothing.
  virtual bool quickEditable() const { return false; }
  virtual EditorSchema quickEditSchema() const { return EditorSchema::config; }
  virtual std::string quickEditText() const { return {}; }
  virtual std::optional<RelaxedRewrite> applyQuickEdit(const std::string& /*shown*/,
                                                       const std::string& /*edited*/) {
    return std::nullopt;
  }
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
