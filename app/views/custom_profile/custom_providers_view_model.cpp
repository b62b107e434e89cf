/*
 * Builds the flat list of outside proxy and rule providers that one custom profile refers to.
 * Setting the profile id subscribes to several sources; each callback stores its latest value in a
 * member and calls rebuild(), which computes all rows again from those members and hands them to
 * the row model. Row keys carry a kind prefix, so edit() can tell a proxy row from a rule row and
 * take the provider's name from the key alone. Rule file times sit in a cache that outlives a
 * rebuild, since a change in an unrelated source also rebuilds the rows.
 */
#include "views/custom_profile/custom_providers_view_model.h"

#include "actions/action_ports.h"
#include "base/app_path.h"
#include "l10n/app_localizations.h"
#include "models/app/file_info.h"
#include "providers/custom_profile/custom_profile_providers.h"
#include "providers/custom_profile/profile_context.h"
#include "providers/database/library_providers.h"
#include "providers/database/profiles_provider.h"
#include "ui/form/form_messages.h"
#include "ui/layout/item_position.h"
#include "views/custom_profile/provider_options.h"
#include "views/shared/view_requests.h"

namespace tw::views {

namespace {

constexpr std::string_view kProxy = "proxy:";
constexpr std::string_view kRule = "rule:";

// Gives what follows the prefix, or nullopt when the key does not start with it: for the prefix
// "proxy:" the key "proxy:main" gives "main" and "rule:main" gives nullopt. rfind at position 0
// tests only the start, so the same text further in does not count.
std::optional<std::string> providerNameAfter(const QString& key, std::string_view prefix) {
  const std::string text = key.toStdString();
  if (text.rfind(prefix, 0) != 0) return std::nullopt;
  return text.substr(prefix.size());
}

}  // namespace

CustomProvidersViewModel::CustomProvidersViewModel(state::Container* container, QObject* parent)
    : ui::ViewModel(container, parent) {}

void CustomProvidersViewModel::setProfileId(const QString& text) {
  bool ok = false;
  const qlonglong id = text.toLongLong(&ok);
  // The first valid id stays for good: text that is no number and any later id are ignored, so the
  // watches below are registered once.
  if (!ok || id_) return;
  id_ = id;
  watch(referencedProvidersProvider(id), [this](const ReferencedProviders& r) {
    referenced_ = r;
    rebuild();
  });
  watch(profilesProvider, [this](const std::vector<Profile>& profiles) {
    profiles_ = profiles;
    rebuild();
  });
  watch(profileProvidersProvider, [this](const NameMap<int64_t>& names) {
    library_ = names;
    rebuild();
  });
  watch(clashProvidersProvider, [this](const state::AsyncValue<ClashProviderList>& v) {
    const ClashProviderList* list = v.valueOrNull();
    // Without a list rebuild() finds no provider for a rule name, which also drops that name's
    // cached file time.
    ruleProviders_ = list ? std::optional<ClashProviderList>(*list) : std::nullopt;
    rebuild();
  });
  // Names turn invalid only once the profile's data is there to say so.
  watch(customProfileDataProvider(id), [this](const CustomProfileDataValue& v) {
    context_ = v.context;
    rebuild();
  });
  emit changed();
}

std::optional<double> CustomProvidersViewModel::ruleFileTime(const ClashProvider* provider,
                                                             const std::string& name) {
  if (!provider) {
    ruleFiles_.erase(name);
    return std::nullopt;
  }
  auto it = ruleFiles_.find(name);
  if (it != ruleFiles_.end() && it->second.provider == *provider) return it->second.timeMs;
  std::optional<double> time;
  try {
    const AppPath& paths = container().read(actionPortsProvider)->appPaths();
    // Microseconds divided by 1000 give the milliseconds a row holds: 5,000,000 becomes 5000.
    if (const auto info = provider->fileInfo(paths); info && info->lastModified)
      time = static_cast<double>(epochMicros(*info->lastModified) / 1000);
  } catch (...) {
    // An unreadable file shows no time.
  }
  // Stored even when no time was found, so a missing or unreadable file is not tried again on
  // every rebuild.
  ruleFiles_[name] = {*provider, time};
  return time;
}

void CustomProvidersViewModel::rebuild() {
  const auto l10n = currentAppLocalizations();
  if (!l10n || !id_) return;
  const CustomProfileData* data = context_ ? &context_->data() : nullptr;
  std::vector<ProviderRow> out;
  const std::string proxies = l10n->proxies().toStdString();
  for (const std::string& name : referenced_.proxyProviders) {
    ProviderRow& r = out.emplace_back();
    r.key = std::string(kProxy) + name;
    r.kind = "proxy";
    r.section = proxies;
    r.name = name;
    r.invalid = data && !data->proxyProviders.count(name);
    if (r.invalid) {
      r.info = l10n->invalidProxyProvider(QString::fromStdString(name)).toStdString();
      continue;
    }
    // Also reached while the profile data is still missing, so a row can be editable at first and
    // turn invalid on a later rebuild.
    r.editable = true;
    const int64_t* profileId = library_.find(name);
    // A name without a library entry, a custom profile or a profile without an update date leaves
    // timeMs at 0.
    if (!profileId) continue;
    for (const Profile& p : profiles_)
      if (p.id == *profileId && p.type != ProfileType::custom && p.lastUpdateDate)
        r.timeMs = static_cast<double>(p.lastUpdateDate->micros / 1000);
  }
  const std::string rules = l10n->rules().toStdString();
  for (const std::string& name : referenced_.ruleProviders) {
    ProviderRow& r = out.emplace_back();
    r.key = std::string(kRule) + name;
    r.kind = "rule";
    r.section = rules;
    r.name = name;
    r.invalid = data && !data->ruleProviders.count(name);
    if (r.invalid) r.info = l10n->invalidRuleSet(QString::fromStdString(name)).toStdString();
    // Unlike an invalid proxy row, an invalid rule row goes on to look for its provider and may
    // still get a time. If two providers share the label, the later one is used.
    const ClashProvider* provider = nullptr;
    if (ruleProviders_)
      for (const ClashProvider& c : *ruleProviders_)
        if (c.label == name) provider = &c;
    if (const auto time = ruleFileTime(provider, name)) r.timeMs = *time;
  }
  // Rows of one kind are adjacent, so a change of kind marks the edge of a section. The kinds
  // proxy, proxy, rule get the positions start, end and startAndEnd.
  for (size_t i = 0; i < out.size(); ++i) {
    const bool first = i == 0 || out[i - 1].kind != out[i].kind;
    const bool last = i + 1 == out.size() || out[i + 1].kind != out[i].kind;
    out[i].position = static_cast<int>(first && last ? ui::ItemPosition::startAndEnd
                                       : first       ? ui::ItemPosition::start
                                       : last        ? ui::ItemPosition::end
                                                     : ui::ItemPosition::middle);
  }
  // Read before set(), because empty() looks at the rows in the model. The signal goes out only
  // when the list becomes empty or stops being so.
  const bool wasEmpty = empty();
  rows_.set(std::move(out));
  if (wasEmpty != empty()) emit changed();
}

void CustomProvidersViewModel::edit(const QString& key) {
  const auto name = providerNameAfter(key, kProxy);
  if (!name || !id_) return;
  // The row is looked up by its full key, so a key whose row has gone or has turned invalid since
  // opens nothing.
  const ProviderRow* row = rows_.find(key.toStdString());
  if (!row || !row->editable) return;
  ViewArgs args;
  args.profileId = profileId();
  args.key = QString::fromStdString(*name);
  args.title = args.key;
  container().read(viewRequestsProvider)->open(PageId::ProxyProviderOptions, args).ignore();
}

void CustomProvidersViewModel::showInfo(const QString& key) {
  const ProviderRow* row = rows_.find(key.toStdString());
  if (row && !row->info.empty())
    dialogs()->alert(ui::form::text("tip"), QString::fromStdString(row->info)).ignore();
}

}  // namespace tw::views

#include "moc_custom_providers_view_model.cpp"
