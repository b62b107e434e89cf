#include "viewkit/proxy_form.h"

#include <algorithm>

#include "l10n/app_localizations.h"
#include "models/clash/proxy_field_catalogue.h"
#include "models/clash/proxy_field_path.h"
#include "ui/layout/item_position.h"
#include "viewkit/proxy_field_texts.h"

namespace tw::ui {

namespace {

using F = ProxyField;

bool has(const std::vector<ProxyField>& list, ProxyField f) {
  return std::find(list.begin(), list.end(), f) != list.end();
}

bool hasValue(const CustomProxy& p, ProxyField f) { return !p.valueOf(f).is_null(); }

bool isEasyTier(const CustomProxy& p) { return p.type() == "easytier"; }

std::string joinedPath(const KeyPath& path) {
  std::string out;
  for (const std::string& k : path) out += (out.empty() ? "" : ".") + k;
  return out;
}

bool required(const CustomProxy& p, const std::string& key) {
  const auto& keys = p.requiredKeys();
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

std::string str(const QString& text) { return text.toStdString(); }

// A text row's hint: the one it names, else "Required" for a required key, else "Optional".
std::string hintFor(const CustomProxy& p, const std::string& key, const AppLocalizations& l10n) {
  return str(required(p, key) ? l10n.required() : l10n.optional());
}

std::string countText(size_t n, const AppLocalizations& l10n) {
  return str(n == 0 ? l10n.none() : l10n.itemsCount(qint64(n)));
}

// An integer from typed digits; none for anything else (an empty field).
Json digits(const QString& text) {
  bool ok = false;
  const qlonglong n = text.trimmed().toLongLong(&ok);
  return ok ? Json(n) : Json();
}

Json textValue(const QString& text) { return text.isEmpty() ? Json() : Json(str(text)); }

QString policyNameText(const QString& text, int limit) {
  QString out = text;
  out.remove(QLatin1Char(','));
  return out.left(limit);
}

struct EasyTierRow {
  const char* key;
  ProxyRowKind kind;
  int maxLength;
};

// The "Network" section of an EasyTier proxy, in its order.
constexpr EasyTierRow kEasyTierRows[] = {
    {"network-name", ProxyRowKind::text, 64}, {"network-secret", ProxyRowKind::secret, 512},
    {"peers", ProxyRowKind::list, 2048},      {"ipv4", ProxyRowKind::text, 64},
    {"hostname", ProxyRowKind::text, 512},    {"exit-nodes", ProxyRowKind::list, 64},
};

const EasyTierRow* easyTierRow(const std::string& key) {
  for (const EasyTierRow& r : kEasyTierRows)
    if (key == r.key) return &r;
  return nullptr;
}

QString easyTierLabel(const std::string& key, const AppLocalizations& l10n) {
  if (key == "network-name") return l10n.networkName();
  if (key == "network-secret") return l10n.networkSecret();
  if (key == "peers") return l10n.peers();
  if (key == "ipv4") return l10n.virtualIpv4();
  if (key == "hostname") return l10n.hostname();
  return l10n.exitNodes();
}

class RowsBuilder {
 public:
  void section(const QString& title) {
    title_ = str(title);
    ++index_;
  }
  ProxyFormRow& add(std::string key, ProxyRowKind kind, const QString& label) {
    ProxyFormRow& r = rows_.emplace_back();
    r.key = std::move(key);
    r.kind = kind;
    r.section = title_;
    r.sectionIndex = index_;
    r.label = str(label);
    return r;
  }
  std::vector<ProxyFormRow> take() { return std::move(rows_); }

 private:
  std::vector<ProxyFormRow> rows_;
  std::string title_;
  int index_ = -1;
};

}  // namespace

std::optional<ProxyField> proxyFieldOfKey(const std::string& key) {
  for (ProxyField f : Enum<ProxyField>::values())
    if (proxyFieldName(f) == key) return f;
  return std::nullopt;
}

ProxyForm::ProxyForm(const CustomProxy& start) {
  for (ProxyField f : start.options())
    if (hasValue(start, f) || start.emptyOptions.count(f)) shown_.push_back(f);
  for (ProxyField f : start.emptyOptions)
    if (!hasValue(start, f)) untouched_.insert(f);
}

QString ProxyForm::label(const std::string& key, const AppLocalizations& l10n) {
  if (key == "type") return l10n.proxyType();
  if (easyTierRow(key)) return easyTierLabel(key, l10n);
  if (auto f = proxyFieldOfKey(key)) return proxyFieldLabel(*f, l10n);
  return {};
}

std::vector<std::string> ProxyForm::choicesOf(const CustomProxy& p, const std::string& key) {
  if (key == "type") return proxyTypes();
  if (auto f = proxyFieldOfKey(key)) return p.choicesOf(*f);
  return {};
}

std::vector<ProxyFormRow> ProxyForm::rows(const CustomProxy& p, Shape shape,
                                          const AppLocalizations& l10n) const {
  RowsBuilder b;
  auto fieldRow = [&](ProxyField f, bool removable) {
    const std::string key = proxyFieldName(f);
    const std::string path = joinedPath(proxyFieldPath(f));
    const Json value = p.valueOf(f);
    const QString label = proxyFieldLabel(f, l10n);
    const std::string hint = hintFor(p, path, l10n);
    ProxyFormRow* r = nullptr;
    switch (proxyFieldKind(f)) {
      case ProxyFieldKind::text:
      case ProxyFieldKind::number:
        r = &b.add(key, ProxyRowKind::text, label);
        r->value = value.is_null() ? std::string() : jsonText(value);
        r->digitsOnly = proxyFieldKind(f) == ProxyFieldKind::number;
        r->hint = f == F::up || f == F::down ? "100 Mbps"
                  : f == F::ports            ? "443,8000-9000"
                  : f == F::httpMethod       ? "GET"
                                             : hint;
        r->maxLength = proxyFieldMaxLength(f);
        break;
      case ProxyFieldKind::secret:
        r = &b.add(key, ProxyRowKind::secret, label);
        r->value = value.is_null() ? std::string() : jsonText(value);
        r->obscured = !revealed(key);
        r->hint = hint;
        r->maxLength = 512;
        break;
      case ProxyFieldKind::toggle:
        r = &b.add(key, ProxyRowKind::toggle, label);
        r->checked = value == Json(true);
        break;
      case ProxyFieldKind::choice:
        r = &b.add(key, ProxyRowKind::picker, label);
        r->value = value.is_null() ? std::string() : jsonText(value);
        r->hint = hint;
        break;
      case ProxyFieldKind::list:
        r = &b.add(key, ProxyRowKind::list, label);
        r->value = countText(p.stringsOf(proxyFieldPath(f)).size(), l10n);
        r->maxLength = proxyFieldMaxLength(f);
        break;
      case ProxyFieldKind::map:
        r = &b.add(key, ProxyRowKind::map, label);
        r->value = countText(p.stringMapOf(f).size(), l10n);
        r->maxLength = proxyFieldMaxLength(f);
        break;
    }
    r->removable = removable;
  };

  b.section(l10n.basicInfo());
  ProxyFormRow& name = b.add("name", ProxyRowKind::text, l10n.name());
  name.value = p.name();
  name.hint = str(l10n.name());
  name.maxLength = 255;
  name.policyName = true;
  name.invalid = shape.nameInvalid;
  b.add("type", ProxyRowKind::picker, l10n.proxyType()).value = p.type();
  if (!isEasyTier(p)) {
    ProxyFormRow& server = b.add("server", ProxyRowKind::text, l10n.server());
    server.value = p.server().value_or(std::string());
    server.hint = hintFor(p, "server", l10n);
    server.maxLength = 512;
    ProxyFormRow& port = b.add("port", ProxyRowKind::text, l10n.port());
    const Json stored = p._valueAt({"port"});
    port.value = stored.is_null() ? std::string() : jsonText(stored);
    port.hint = hintFor(p, "port", l10n);
    port.maxLength = 5;
    port.digitsOnly = true;
  }
  for (ProxyField f : p.fields())
    if (!proxyFieldIsCredential(f)) fieldRow(f, false);
  b.add("udp", ProxyRowKind::toggle, QStringLiteral("UDP")).checked =
      p._valueAt({"udp"}) == Json(true);

  if (isEasyTier(p)) {
    b.section(l10n.network());
    for (const EasyTierRow& e : kEasyTierRows) {
      ProxyFormRow& r = b.add(e.key, e.kind, easyTierLabel(e.key, l10n));
      r.maxLength = e.maxLength;
      if (e.kind == ProxyRowKind::list) {
        r.value = countText(p.stringsOf({e.key}).size(), l10n);
        continue;
      }
      const Json v = p._valueAt({e.key});
      r.value = v.is_null() ? std::string() : jsonText(v);
      r.obscured = e.kind == ProxyRowKind::secret && !revealed(e.key);
      r.hint = std::string(e.key) == "network-name" ? str(l10n.networkName())
               : std::string(e.key) == "ipv4"       ? "DHCP"
                                                    : str(l10n.optional());
    }
  }

  b.section(l10n.authentication());
  for (ProxyField f : p.fields())
    if (proxyFieldIsCredential(f)) fieldRow(f, false);

  b.section(l10n.options());
  const auto offered = p.options();
  for (ProxyField f : offered)
    if (has(shown_, f)) fieldRow(f, true);
  if (!addable(p).empty()) b.add("addSetting", ProxyRowKind::add, l10n.addSettingEntry());

  if (shape.stored) {
    b.section(l10n.action());
    b.add("delete", ProxyRowKind::action, l10n.delete_());
  }
  std::vector<ProxyFormRow> out = b.take();
  placeProxyRows(out);
  return out;
}

void placeProxyRows(std::vector<ProxyFormRow>& rows) {
  for (size_t i = 0; i < rows.size(); ++i) {
    const bool first = i == 0 || rows[i - 1].sectionIndex != rows[i].sectionIndex;
    const bool last = i + 1 == rows.size() || rows[i + 1].sectionIndex != rows[i].sectionIndex;
    const ItemPosition p = first && last ? ItemPosition::startAndEnd
                           : first       ? ItemPosition::start
                           : last        ? ItemPosition::end
                                         : ItemPosition::middle;
    rows[i].position = static_cast<int>(p);
  }
}

std::vector<ProxyField> ProxyForm::addable(const CustomProxy& p) const {
  std::vector<ProxyField> out;
  for (ProxyField f : p.options())
    if (!has(shown_, f)) out.push_back(f);
  return out;
}

void ProxyForm::toggleRevealed(const std::string& key) {
  if (!revealed_.erase(key)) revealed_.insert(key);
}

void ProxyForm::observe(const CustomProxy& p) {
  for (auto it = untouched_.begin(); it != untouched_.end();)
    it = hasValue(p, *it) ? untouched_.erase(it) : std::next(it);
}

CustomProxy ProxyForm::withShown(const CustomProxy& p) const {
  CustomProxy out = p;
  out.emptyOptions.clear();
  const auto offered = p.options();
  for (ProxyField f : shown_)
    if (has(offered, f) && !hasValue(p, f) && untouched_.count(f)) out.emptyOptions.insert(f);
  return out;
}

CustomProxy ProxyForm::sync(const CustomProxy& p, const std::vector<ProxyField>& unlocked) {
  std::vector<ProxyField> next;
  for (ProxyField f : p.options())
    if (has(shown_, f) || has(unlocked, f) || hasValue(p, f)) next.push_back(f);
  for (ProxyField f : unlocked)
    if (!hasValue(p, f)) untouched_.insert(f);
  shown_ = std::move(next);
  observe(p);
  return withShown(p);
}

CustomProxy ProxyForm::updateOption(const CustomProxy& p, ProxyField f, const Json& value) {
  const auto before = p.options();
  CustomProxy after = p.withField(f, value);
  std::vector<ProxyField> unlocked;
  for (ProxyField o : after.options())
    if (!has(before, o)) unlocked.push_back(o);
  return sync(after, unlocked);
}

CustomProxy ProxyForm::setText(const CustomProxy& p, const std::string& key, const QString& text) {
  CustomProxy next = p;
  if (key == "name") {
    next = p.withValue("name", textValue(policyNameText(text, 255)));
  } else if (key == "server") {
    next = p.withValue("server", textValue(text.left(512)));
  } else if (key == "port") {
    next = p.withValue("port", digits(text.left(5)));
  } else if (const EasyTierRow* e = easyTierRow(key)) {
    if (e->kind != ProxyRowKind::text && e->kind != ProxyRowKind::secret) return p;
    next = p.withValue(key, textValue(text.left(e->maxLength)));
  } else if (auto f = proxyFieldOfKey(key)) {
    const ProxyFieldKind kind = proxyFieldKind(*f);
    if (kind == ProxyFieldKind::number)
      next = p.withField(*f, digits(text.left(proxyFieldMaxLength(*f))));
    else if (kind == ProxyFieldKind::text)
      next = p.withField(*f, textValue(text.left(proxyFieldMaxLength(*f))));
    else if (kind == ProxyFieldKind::secret)
      next = p.withField(*f, textValue(text.left(512)));
    else
      return p;
  } else {
    return p;
  }
  observe(next);
  return next;
}

CustomProxy ProxyForm::setToggle(const CustomProxy& p, const std::string& key, bool on) {
  if (key == "udp") return p.withValue("udp", on);
  const auto f = proxyFieldOfKey(key);
  if (!f || proxyFieldKind(*f) != ProxyFieldKind::toggle) return p;
  return updateOption(p, *f, on);
}

CustomProxy ProxyForm::choose(const CustomProxy& p, ProxyField f, const std::string& value) {
  return updateOption(p, f, value.empty() ? Json() : Json(value));
}

CustomProxy ProxyForm::setType(const CustomProxy& p, const std::string& type) {
  const auto& types = proxyTypes();
  if (std::find(types.begin(), types.end(), type) == types.end()) return p;
  return sync(p.withType(type));
}

CustomProxy ProxyForm::addOption(const CustomProxy& p, ProxyField f) {
  if (!has(p.options(), f)) return p;
  Json value = p.valueOf(f);
  if (value.is_null()) {
    if (proxyFieldKind(f) == ProxyFieldKind::toggle) {
      value = true;
    } else if (proxyFieldKind(f) == ProxyFieldKind::choice) {
      const auto& choices = p.choicesOf(f);
      if (!choices.empty()) value = choices.front();
    }
  }
  if (!has(shown_, f)) shown_.push_back(f);
  if (value.is_null()) untouched_.insert(f);
  return updateOption(p, f, value);
}

CustomProxy ProxyForm::removeOption(const CustomProxy& p, ProxyField f) {
  shown_.erase(std::remove(shown_.begin(), shown_.end(), f), shown_.end());
  untouched_.erase(f);
  return updateOption(p, f, Json());
}

CustomProxy ProxyForm::refill(const CustomProxy& held, const CustomProxy& next) {
  std::vector<ProxyField> keep;
  for (ProxyField f : shown_)
    if (!hasValue(held, f)) keep.push_back(f);
  CustomProxy out = next;
  out.emptyOptions.clear();
  const auto offered = next.options();
  for (ProxyField f : keep)
    if (has(offered, f) && !hasValue(next, f) && untouched_.count(f)) out.emptyOptions.insert(f);
  shown_.clear();
  for (ProxyField f : offered)
    if (hasValue(out, f) || out.emptyOptions.count(f)) shown_.push_back(f);
  observe(out);
  return out;
}

}  // namespace tw::ui
