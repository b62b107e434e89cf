// ProxyForm: the typed form of one custom proxy over the field catalogue. It says which rows the
// proxy's type shows, in which section, with which label, hint, limit and mask, and turns each
// edit of a row into the next proxy to hold. The option rows it keeps (shown, added but still
// empty, revealed secrets) are the form's own; the proxy itself lives with the caller (the
// editor's holder), so every edit takes the held proxy and answers the next one.
#pragma once

#include <QString>
#include <cstdint>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "models/clash/custom_proxy.h"
#include "record/enum_meta.h"
#include "record/record.h"

namespace tw {
class AppLocalizations;
}

namespace tw::ui {

// text and secret rows take typed text; toggle a switch; picker opens a choice (the type, a
// choice field); list and map open their page; add is "Add setting"; action is "Delete".
TW_ENUM(ProxyRowKind, text, secret, toggle, picker, list, map, add, action);

struct ProxyFormRow {
  // "name", "type", "server", "port", "udp", an EasyTier key, a field's name ("wsPath"),
  // "addSetting" or "delete".
  std::string key;
  ProxyRowKind kind = ProxyRowKind::text;
  std::string section;  // the section's title
  int sectionIndex = 0;
  std::string label;
  // The text a text row starts with (a secret's too: the field masks it), the chosen value of a
  // picker, the count of a list or map.
  std::string value;
  std::string hint;
  int maxLength = 0;
  bool digitsOnly = false;
  bool policyName = false;  // commas cannot be typed
  bool obscured = false;
  bool checked = false;
  bool removable = false;  // an option row, with its remove button
  bool invalid = false;
  int position = 0;  // ItemPosition in its section

  bool operator==(const ProxyFormRow&) const = default;
  static constexpr std::string_view recordName = "ProxyFormRow";
  template <class Self = ProxyFormRow>
  static const auto& fields() {
    static const auto table = std::make_tuple(
        field("key", &Self::key).named("rowKey"), field("kind", &Self::kind),
        field("section", &Self::section), field("sectionIndex", &Self::sectionIndex),
        field("label", &Self::label), field("value", &Self::value), field("hint", &Self::hint),
        field("maxLength", &Self::maxLength), field("digitsOnly", &Self::digitsOnly),
        field("policyName", &Self::policyName), field("obscured", &Self::obscured),
        field("checked", &Self::checked), field("removable", &Self::removable),
        field("invalid", &Self::invalid), field("position", &Self::position));
    return table;
  }
};

class ProxyForm {
 public:
  // The option rows of `start`: its options with a value or among its empty options.
  explicit ProxyForm(const CustomProxy& start);

  struct Shape {
    bool stored = false;       // offers Delete
    bool nameInvalid = false;  // a shown issue is about the name
  };
  std::vector<ProxyFormRow> rows(const CustomProxy& p, Shape shape,
                                 const AppLocalizations& l10n) const;

  // The edits: each answers the proxy to hold. A row key that names no row changes nothing.
  CustomProxy setText(const CustomProxy& p, const std::string& key, const QString& text);
  CustomProxy setToggle(const CustomProxy& p, const std::string& key, bool on);
  CustomProxy choose(const CustomProxy& p, ProxyField f, const std::string& value);
  CustomProxy setType(const CustomProxy& p, const std::string& type);
  // A toggle starts on, a choice at its first choice, any other row empty.
  CustomProxy addOption(const CustomProxy& p, ProxyField f);
  CustomProxy removeOption(const CustomProxy& p, ProxyField f);
  // What "Add setting" offers: the options not shown, in catalogue order.
  std::vector<ProxyField> addable(const CustomProxy& p) const;
  // The "Show password" / "Hide password" button of a secret row.
  void toggleRevealed(const std::string& key);
  bool revealed(const std::string& key) const { return revealed_.count(key) > 0; }
  // Any change of the held proxy: rows that now have a value are no longer untouched.
  void observe(const CustomProxy& p);
  // The held proxy replaced as a whole (a share link): the rows follow it, and the empty rows
  // the new proxy does not fill stay.
  CustomProxy refill(const CustomProxy& held, const CustomProxy& next);
  // The proxy with its empty options as the form shows them: what a save stores.
  CustomProxy withShown(const CustomProxy& p) const;
  const std::vector<ProxyField>& shown() const { return shown_; }

  // The choices a picker row offers: the types, or a choice field's choices.
  static std::vector<std::string> choicesOf(const CustomProxy& p, const std::string& key);
  static QString label(const std::string& key, const AppLocalizations& l10n);

 private:
  CustomProxy updateOption(const CustomProxy& p, ProxyField f, const Json& value);
  CustomProxy sync(const CustomProxy& p, const std::vector<ProxyField>& unlocked = {});

  std::vector<ProxyField> shown_;
  std::set<ProxyField> untouched_;
  std::set<std::string> revealed_;
};

// Each row's place in its section (ItemPosition), after rows were left out.
void placeProxyRows(std::vector<ProxyFormRow>& rows);

// The catalogue field a row key names ("wsPath"), if any.
std::optional<ProxyField> proxyFieldOfKey(const std::string& key);

}  // namespace tw::ui
