/*
 * Holds one provider's options while they are edited in a sheet and turns them into setting rows
 * and filter rows. The two setters may come in either order; once both the profile id and the name
 * are known, start() seeds record_ from the stored profile. Edits then go through update(), and
 * the listener on record_ rebuilds both row lists. shown_ is kept apart from the record and
 * decides which settings have a row, so a row can stay while its field is unset. The stored
 * profile is untouched until save() writes the held options back.
 */
#include "views/custom_profile/provider_options_view_model.h"

#include <QPointer>
#include <algorithm>

#include "l10n/app_localizations.h"
#include "providers/database/profiles_provider.h"
#include "ui/layout/item_position.h"

namespace tw::views {

namespace {

// Matches the enum's own names, which rebuild() uses as row keys. The "add" row's key is no option
// name, so it gives nothing and the callers ignore it.
std::optional<ProviderOption> providerOptionOf(const QString& key) {
  for (ProviderOption o : Enum<ProviderOption>::values())
    if (key.toStdString() == Enum<ProviderOption>::name(o)) return o;
  return std::nullopt;
}

std::string providerKindText(ProviderOptionControl c) {
  switch (c) {
    case ProviderOptionControl::text:
      return "text";
    case ProviderOptionControl::number:
      return "number";
    case ProviderOptionControl::toggle:
      return "toggle";
    case ProviderOptionControl::choice:
      return "choice";
  }
  return {};
}

template <class Row>
void placeProviderRows(std::vector<Row>& rows) {
  for (size_t i = 0; i < rows.size(); ++i) {
    // A lone row is both first and last and gets startAndEnd; two rows get start and end, and
    // middle appears from three on.
    const bool first = i == 0, last = i + 1 == rows.size();
    rows[i].position = static_cast<int>(first && last ? ui::ItemPosition::startAndEnd
                                        : first       ? ui::ItemPosition::start
                                        : last        ? ui::ItemPosition::end
                                                      : ui::ItemPosition::middle);
  }
}

bool isProviderFilter(const Member& m) {
  return m.kind == MemberKind::filter || m.kind == MemberKind::excludeFilter;
}

}  // namespace

ProviderOptionsViewModel::ProviderOptionsViewModel(state::Container* container, QObject* parent)
    : ui::ViewModel(container, parent) {}

void ProviderOptionsViewModel::setProfileId(const QString& text) {
  bool ok = false;
  const qlonglong id = text.toLongLong(&ok);
  // The first valid id stays for the life of the model; text that is not a number is ignored, so a
  // later call can still set it.
  if (!ok || id_) return;
  id_ = id;
  start();
}

void ProviderOptionsViewModel::setProviderName(const QString& name) {
  if (named_ || name.isEmpty()) return;
  named_ = true;
  name_ = name.toStdString();
  start();
}

void ProviderOptionsViewModel::start() {
  // Each setter calls this, and the one that comes second gets past the check.
  if (!id_ || !named_) return;
  emit changed();
  // Seeded once, from the profile as stored when the sheet opens.
  watch(profilesProvider, [this](const std::vector<Profile>& profiles) {
    // The profile list can change while the sheet is open; without this check a later list would
    // overwrite the edits. If the profile is not in the list yet, nothing is seeded and the next
    // list is tried.
    if (record_.seeded()) return;
    for (const Profile& p : profiles) {
      if (p.id != *id_) continue;
      const ProxyProviderOptions* stored = p.overrides.proxyProviders.find(name_);
      const ProxyProviderOptions options = stored ? *stored : ProxyProviderOptions{};
      // Set before the first rebuild, which gives a row just to the options listed here.
      shown_ = providerOptionsShownIn(options);
      record_.seed(container(), options);
      heldSub_ = record_.listen([this](const ProxyProviderOptions&) { rebuild(); });
      ++generation_;
      rebuild();
      emit changed();
      return;
    }
  });
}

ProxyProviderOptions ProviderOptionsViewModel::held() const {
  return record_.seeded() ? record_.value() : ProxyProviderOptions{};
}

void ProviderOptionsViewModel::rebuild() {
  const auto l10n = currentAppLocalizations();
  if (!l10n || !record_.seeded()) return;
  const ProxyProviderOptions options = record_.value();
  std::vector<ProviderOptionRow> out;
  // Walking the enum and not shown_ keeps the rows in table order: a setting added last goes to
  // the end of shown_ but still shows at its own place.
  for (ProviderOption o : Enum<ProviderOption>::values()) {
    if (std::find(shown_.begin(), shown_.end(), o) == shown_.end()) continue;
    ProviderOptionRow& r = out.emplace_back();
    r.key = std::string(Enum<ProviderOption>::name(o));
    r.kind = providerKindText(providerOptionControl(o));
    r.label = providerOptionLabel(o, *l10n).toStdString();
    r.value = providerOptionValue(o, options);
    r.unit = providerOptionUnit(o);
    r.maxLength = providerOptionLimit(o);
    r.checked = r.kind == "toggle" && r.value == "true";
  }
  // Once all ten settings are shown there is nothing left to add, and the "add" row is left out.
  if (!providerOptionsToAdd(shown_).empty()) {
    ProviderOptionRow& r = out.emplace_back();
    r.key = "add";
    r.kind = "add";
    r.label = l10n->addSettingEntry().toStdString();
  }
  placeProviderRows(out);
  rows_.set(std::move(out));

  std::vector<ProviderFilterRow> filters;
  int index = 0;
  for (const Member& m : membersOf(options)) {
    if (!isProviderFilter(m)) continue;
    ProviderFilterRow& r = filters.emplace_back();
    // One counter runs over both kinds of filter, so a filter, an exclude filter and another
    // filter are numbered 0, 1 and 2. removeFilter counts the same way, so the two must stay in
    // step. The number is a position: removing number 1 turns the former 2 into 1.
    r.key = std::string(memberKindName(m.kind)) + ":" + std::to_string(index++);
    r.kind = m.kind == MemberKind::filter ? "filter" : "excludeFilter";
    r.pattern = m.name;
    r.label =
        (m.kind == MemberKind::filter ? l10n->filters() : l10n->excludeFilter()).toStdString();
  }
  ProviderFilterRow& add = filters.emplace_back();
  add.key = "add";
  add.kind = "add";
  add.label = l10n->add().toStdString();
  placeProviderRows(filters);
  filters_.set(std::move(filters));
}

// The change works on a copy of the held value and must return the whole options. Storing the
// result notifies the listener from start(), which redraws the rows; an equal result notifies
// nobody, so a caller that also changed shown_ has to rebuild by itself.
void ProviderOptionsViewModel::update(
    const std::function<ProxyProviderOptions(ProxyProviderOptions)>& change) {
  if (!record_.seeded()) return;
  ProxyProviderOptions next = change(record_.value());
  // Only a real change replaces the held value.
  if (next == record_.value()) return;
  record_.set(std::move(next));
}

void ProviderOptionsViewModel::setText(const QString& key, const QString& text) {
  const auto o = providerOptionOf(key);
  if (!o) return;
  update([o = *o, t = text.toStdString()](ProxyProviderOptions p) {
    return providerOptionWithText(o, std::move(p), t);
  });
}

void ProviderOptionsViewModel::toggle(const QString& key) {
  const auto o = providerOptionOf(key);
  if (!o || providerOptionControl(*o) != ProviderOptionControl::toggle) return;
  update([o = *o](ProxyProviderOptions p) { return providerOptionToggled(o, std::move(p)); });
}

void ProviderOptionsViewModel::pick(const QString& key) {
  const auto l10n = currentAppLocalizations();
  // An unknown key gives an empty optional, which also differs from ipVersion, so this one
  // comparison rejects both cases.
  if (providerOptionOf(key) != ProviderOption::ipVersion || !l10n || !record_.seeded()) return;
  ui::Choice choice{l10n->ipVersion(), {}};
  for (IpVersion v : Enum<IpVersion>::values())
    choice.options << QString::fromStdString(std::string(Enum<IpVersion>::wire(v)));
  // The answer comes later, when the model may already be gone; the guarded pointer is then null
  // and the pick is dropped.
  QPointer<ProviderOptionsViewModel> self(this);
  dialogs()
      ->choose(choice)
      .then([self](const std::optional<int>& index) {
        // The dialog listed the values in this same order, so the index picks the matching one.
        const auto& values = Enum<IpVersion>::values();
        if (!self || !index || *index < 0 || *index >= static_cast<int>(values.size())) return;
        const IpVersion v = values[static_cast<size_t>(*index)];
        self->update([v](ProxyProviderOptions p) {
          p.proxyOverride.ipVersion = v;
          return p;
        });
      })
      .ignore();
}

void ProviderOptionsViewModel::addSetting() {
  const auto l10n = currentAppLocalizations();
  const std::vector<ProviderOption> candidates = providerOptionsToAdd(shown_);
  if (!l10n || candidates.empty() || !record_.seeded()) return;
  ui::Choice choice{l10n->addSettingEntry(), {}};
  for (ProviderOption o : candidates)
    choice.options << providerSectionTitle(providerOptionSection(o), *l10n) + " · " +
                          providerOptionLabel(o, *l10n);
  QPointer<ProviderOptionsViewModel> self(this);
  dialogs()
      ->choose(choice)
      .then([self, candidates](const std::optional<int>& index) {
        // A pick that arrives after the sheet closed is dropped.
        if (!self || !index || *index < 0 || *index >= static_cast<int>(candidates.size())) return;
        const ProviderOption o = candidates[static_cast<size_t>(*index)];
        if (std::find(self->shown_.begin(), self->shown_.end(), o) != self->shown_.end()) return;
        // Comes before update(), so the rebuild its change sets off already includes the new row.
        self->shown_.push_back(o);
        self->update([o](ProxyProviderOptions p) { return providerOptionReset(o, std::move(p)); });
        self->rebuild();
      })
      .ignore();
}

void ProviderOptionsViewModel::remove(const QString& key) {
  const auto o = providerOptionOf(key);
  if (!o) return;
  std::erase(shown_, *o);
  update([o = *o](ProxyProviderOptions p) { return providerOptionClear(o, std::move(p)); });
  // Needed even when update() changes nothing: a text row that was emptied has its field unset
  // already, so clearing it is no change, yet the row must go.
  rebuild();
}

// Filters are stored inside the options, so the list is read out with membersOf, extended at the
// end and written back with withMembers.
void ProviderOptionsViewModel::appendFilter(MemberKind kind, const std::string& pattern) {
  update([kind, pattern](ProxyProviderOptions p) {
    std::vector<Member> members = membersOf(p);
    members.push_back({kind, pattern});
    return withMembers(p, members);
  });
}

void ProviderOptionsViewModel::addFilter() {
  const auto l10n = currentAppLocalizations();
  if (!l10n || !record_.seeded()) return;
  const ui::Choice kinds{l10n->add(), {l10n->filters(), l10n->excludeFilter()}};
  QPointer<ProviderOptionsViewModel> self(this);
  dialogs()
      ->choose(kinds)
      .then([self](const std::optional<int>& index) {
        // Looked up again because the language may have changed while the dialog was open.
        const auto l10n = currentAppLocalizations();
        if (!self || !index || (*index != 0 && *index != 1) || !l10n) return;
        // Follows the order of the choices above: 0 is the filter, 1 the exclude filter.
        const MemberKind kind = *index == 0 ? MemberKind::filter : MemberKind::excludeFilter;
        ui::InputRequest input;
        input.title = *index == 0 ? l10n->filters() : l10n->excludeFilter();
        input.label = input.title;
        input.inputMethodHints = Qt::ImhNone;
        input.validator = [](const QString& text) {
          const auto l10n = currentAppLocalizations();
          // Text of spaces alone counts as empty, in line with the trimming before it is split
          // below.
          return l10n && text.trimmed().isEmpty() ? l10n->emptyTip(l10n->value()) : QString();
        };
        self->dialogs()
            ->input(input)
            .then([self, kind](const std::optional<QString>& text) {
              if (!self || !text) return;
              // Patterns between backticks are several filters, as the stored text reads.
              for (const std::string& part : filterParts(text->trimmed().toStdString()))
                self->appendFilter(kind, part);
            })
            .ignore();
      })
      .ignore();
}

void ProviderOptionsViewModel::removeFilter(const QString& key) {
  const std::string k = key.toStdString();
  const auto colon = k.find(':');
  // The "add" row's key has no colon and ends here.
  if (colon == std::string::npos) return;
  const int index = std::atoi(k.c_str() + colon + 1);
  update([index](ProxyProviderOptions p) {
    std::vector<Member> members = membersOf(p);
    int seen = 0;
    for (auto it = members.begin(); it != members.end(); ++it) {
      if (!isProviderFilter(*it)) continue;
      // With the members filter A, exclude filter B and filter C, index 1 passes A and erases B;
      // members of other kinds are not counted. The loop has to stop after the erase, as it
      // invalidates the iterator.
      if (seen++ == index) {
        members.erase(it);
        break;
      }
    }
    return withMembers(p, members);
  });
}

void ProviderOptionsViewModel::save() {
  if (!record_.seeded() || !id_) return;
  const ProxyProviderOptions options = record_.value();
  // The profile store skips a profile that comes back equal, so an untouched save writes nothing.
  container()
      .notifier(profilesProvider)
      .updateProfile(*id_, [name = name_, options](const Profile& p) {
        return withProviderOptions(p, name, options);
      });
  emit closeRequested();
}

}  // namespace tw::views

#include "moc_provider_options_view_model.cpp"
