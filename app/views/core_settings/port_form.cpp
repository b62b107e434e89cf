/*
 * Edits five ports as raw text, turning them into numbers only to check and to store them. load()
 * fills the texts once a container is bound, setText() replaces one of them, and changed() makes
 * the bound properties recompute titles and problems. save() decides by the same checks, through
 * banner(). The order of portFields() ties an index to its title, its patch member and its text,
 * so all of them must keep that order.
 */
#include "views/core_settings/port_form.h"

#include <QPointer>
#include <memory>

#include "l10n/app_localizations.h"
#include "l10n/app_localizations_base.h"
#include "providers/app/runtime_providers.h"
#include "providers/config/settings_providers.h"
#include "viewkit/dialog_port.h"

namespace tw::views {

namespace {

// Both bounds are inclusive: 1024 and 49151 pass, while 1023 and 49152 get the port message.
constexpr int64_t kLowest = 1024;
constexpr int64_t kHighest = 49151;

// A key the catalog lacks is shown as its own text. The size is passed along because a string_view
// need not end in a null.
QString labelOf(const AppLocalizations& l, std::string_view key) {
  if (auto text = l.lookup(key)) return *text;
  return QString::fromLatin1(key.data(), static_cast<qsizetype>(key.size()));
}

// Turns the not-loaded exception into null, so that labels() and problems() can still return five
// entries, all empty, before a language is ready.
std::shared_ptr<const AppLocalizations> catalog() {
  try {
    return currentAppLocalizations();
  } catch (const l10n::LocalizationsNotLoadedError&) {
    return nullptr;
  }
}

}  // namespace

const std::array<PortField, 5>& portFields() {
  static const std::array<PortField, 5> fields = {{
      {"mixedPort", &PatchClashConfig::mixedPort, false},
      {"port", &PatchClashConfig::port, true},
      {"socksPort", &PatchClashConfig::socksPort, true},
      {"redirPort", &PatchClashConfig::redirPort, true},
      {"tproxyPort", &PatchClashConfig::tproxyPort, true},
  }};
  return fields;
}

// Gives 7890 for " 7890 ", and none for "", "80a" or a number beyond 64 bits. The port range is
// left to portProblem().
std::optional<int64_t> portValue(const QString& text) {
  bool ok = false;
  const qlonglong value = text.trimmed().toLongLong(&ok, 10);
  if (!ok) return std::nullopt;
  return value;
}

QString portProblem(const std::array<QString, 5>& texts, size_t index, const AppLocalizations& l) {
  const PortField& field = portFields()[index];
  const QString label = labelOf(l, field.label);
  const QString text = texts[index].trimmed();
  if (text.isEmpty()) return l.emptyTip(label);
  const std::optional<int64_t> value = portValue(text);
  if (!value) return l.numberTip(label);
  // Zero leaves before the range check, which would refuse it as below 1024, and before the
  // conflict check, so several optional ports can be 0 together.
  if (field.optional && *value == 0) return {};
  if (*value < kLowest || *value > kHighest) return l.portTip(label);
  // Numbers are compared, not texts, so "7890" and "07890" conflict, and both fields report it. A
  // text that does not parse yields none, which never equals this field's value.
  for (size_t i = 0; i < texts.size(); ++i)
    if (i != index && portValue(texts[i]) == value) return l.portConflictTip();
  return {};
}

PortForm::PortForm(QObject* parent) : PortForm(nullptr, parent) {}

PortForm::PortForm(state::Container* c, QObject* parent) : ViewModel(c, parent) {
  whenBound([this](state::Container&) { load(); });
  // The titles and messages are the catalog's: they follow the language.
  watch(loadedLocaleProvider, [this](const auto&) { emit changed(); });
}

void PortForm::load() {
  // Keeps a second call from replacing edited texts with the stored ports.
  if (loaded_) return;
  loaded_ = true;
  const PatchClashConfig& patch = container().read(patchClashConfigProvider);
  for (size_t i = 0; i < texts_.size(); ++i)
    texts_[i] = QString::number(patch.*(portFields()[i].port));
  emit changed();
}

QStringList PortForm::labels() const {
  QStringList out;
  const auto l = catalog();
  for (const PortField& f : portFields()) out << (l ? labelOf(*l, f.label) : QString());
  return out;
}

QStringList PortForm::texts() const { return {texts_.begin(), texts_.end()}; }

QStringList PortForm::problems() const {
  QStringList out;
  const auto l = catalog();
  for (size_t i = 0; i < texts_.size(); ++i) out << (l ? portProblem(texts_, i, *l) : QString());
  return out;
}

QString PortForm::banner() const {
  for (const QString& p : problems())
    if (!p.isEmpty()) return p;
  return {};
}

void PortForm::setText(int index, const QString& text) {
  // A negative index has to be refused before the cast to size_t, which would turn it into a huge
  // one.
  if (index < 0 || index >= static_cast<int>(texts_.size())) return;
  // Equal text emits nothing, so an input that writes back the value it was just given starts no
  // new round of updates.
  if (texts_[static_cast<size_t>(index)] == text) return;
  texts_[static_cast<size_t>(index)] = text;
  emit changed();
}

bool PortForm::save() {
  if (!banner().isEmpty()) return false;
  std::array<int, 5> ports{};
  for (size_t i = 0; i < texts_.size(); ++i)
    ports[i] = static_cast<int>(portValue(texts_[i]).value_or(0));
  // The update starts from the patch as it is now and replaces only the ports, so its other fields
  // keep changes made while the form was open.
  container().notifier(patchClashConfigProvider).update([&ports](PatchClashConfig p) {
    for (size_t i = 0; i < ports.size(); ++i) p.*(portFields()[i].port) = ports[i];
    return p;
  });
  emit closeRequested();
  return true;
}

void PortForm::reset() {
  const auto l = catalog();
  if (!l) return;
  // The answer comes later, when the form may be gone; the QPointer is null by then and the
  // callback stops.
  QPointer<PortForm> self(this);
  dialogs()
      ->ask({l->tip(), l->resetTip(), l->reset(), true})
      .then([self](bool confirmed) {
        if (!self || !confirmed) return;
        self->container().notifier(patchClashConfigProvider).update([](PatchClashConfig p) {
          // The defaults are those of a freshly constructed config. texts_ keeps the old input,
          // since the form asks to close instead of showing the new ports.
          const PatchClashConfig defaults;
          for (const PortField& f : portFields()) p.*(f.port) = defaults.*(f.port);
          return p;
        });
        emit self->closeRequested();
      })
      .ignore();
}

}  // namespace tw::views

#include "moc_port_form.cpp"
