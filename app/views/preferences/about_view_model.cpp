/*
 * Backs the About page: it fills the link rows, reports whether an update check is offered or
 * running, and unlocks developer mode by taps. Checks and links go through the actions provider,
 * which binds them to the desktop port and the external launcher. The running flag comes from the
 * shared loading state and is not set by the check itself.
 */
#include "views/preferences/about_view_model.h"

#include "actions/action_ports.h"
#include "l10n/app_localizations.h"
#include "l10n/app_localizations_base.h"
#include "providers/app/loading.h"
#include "providers/config/settings_providers.h"
#include "providers/gateway/gateway_data_holders.h"
#include "providers/global_state.h"

namespace tw::preferences {

namespace {

struct Link {
  const char* key;
  const char* glyph;
  const char* title;  // empty: the catalog's "Core"
  const char* url;
};

constexpr Link kLinks[] = {
    {"upstream", "code", "Built on Vemrock, licensed under GPL-3.0",
     "https://github.com/vemrock/vemrock"},
    {"license", "prefsGavel", "GNU General Public License v3.0",
     "https://www.gnu.org/licenses/gpl-3.0.html"},
    {"core", "prefsChip", "", "https://github.com/tarnwick/tarnwick-core"},
};

// Keeps the host and path for display and drops the scheme, port, query and fragment; the row
// carries the full address separately for opening.
QString shownAddress(const QString& url) {
  const QUrl u(url);
  return u.host() + u.path();
}

}  // namespace

const state::Provider<std::shared_ptr<const AboutActions>> aboutActionsProvider(
    "aboutActionsProvider", state::Lifetime::keepAlive, [](state::Ref& ref) {
      auto actions = std::make_shared<AboutActions>();
      // Through the client's one checked launcher, as every other link goes.
      actions->openUrl = [launch = ref.watch(externalLauncherProvider)](const QUrl& url) {
        launch(url.toString().toStdString());
        return true;
      };
      // Offered only where the shell has an updater.
      auto ports = ref.watch(actionPortsProvider);
      // An unbound port leaves checkUpdate empty, and that emptiness is what the view model reads
      // as not offered.
      if (!unboundName(ports->desktop.checkUpdateByUser))
        actions->checkUpdate = [check = ports->desktop.checkUpdateByUser](state::Container&) {
          return check();
        };
      return std::shared_ptr<const AboutActions>(std::move(actions));
    });

AboutViewModel::AboutViewModel(QObject* parent) : AboutViewModel(nullptr, parent) {}

AboutViewModel::AboutViewModel(state::Container* c, QObject* parent)
    : ViewModel(c, parent),
      detector_(std::make_unique<DeveloperModeDetector>([this] { unlock(); })) {
  watch(loadingProvider(LoadingTag::checkUpdate),
        [this](bool on) { assign(checking_, on, &AboutViewModel::changed); });
  // The QML constructor passes no container, so this read has to wait until one is bound. It
  // happens once at that point and does not follow later changes of the actions.
  whenBound([this](state::Container& bound) {
    const auto actions = bound.read(aboutActionsProvider);
    assign(checkOffered_, bool(actions && actions->checkUpdate), &AboutViewModel::changed);
  });
  const auto l10n = currentAppLocalizations();
  std::vector<AboutLink> rows;
  for (const Link& link : kLinks) {
    const QString url = QString::fromLatin1(link.url);
    // Titles are resolved here once, so rows already built keep their text if the language
    // changes. Without a catalog the core row's title is empty.
    const std::string title =
        *link.title ? std::string(link.title) : (l10n ? l10n->core().toStdString() : std::string());
    // The values must follow the field order of AboutLink: id, glyph, title, shown, url.
    rows.push_back({link.key, link.glyph, title, shownAddress(url).toStdString(), link.url});
  }
  links_.set(std::move(rows));
}

QString AboutViewModel::version() const {
  return QString::fromStdString(globalState().packageInfo.version);
}

void AboutViewModel::tapIcon() {
  // The tap is counted before the signal, so QML reads the new count. The unlock is the detector's
  // callback.
  detector_->tap();
  emit tapCountChanged();
}

void AboutViewModel::unlock() {
  // The update changes one field of the current settings and returns the rest as they were.
  container().notifier(appSettingProvider).update([](AppSettingProps p) {
    p.developerMode = true;
    return p;
  });
  const auto l10n = currentAppLocalizations();
  // The message needs both a messenger and a catalog; the setting is switched on even without
  // them.
  if (globalState().messenger && l10n)
    globalState().messenger->showMessage(l10n->developerModeEnableTip().toStdString(),
                                         MessageLevel::success);
}

void AboutViewModel::checkUpdate() {
  // checkOffered is true only if the actions and their checkUpdate were present at binding, which
  // is why neither is tested again below.
  if (checking_ || !checkOffered()) return;
  state::Container* c = &container();
  const auto actions = c->read(aboutActionsProvider);
  actions->checkUpdate(*c);
}

void AboutViewModel::openLink(const QString& url) {
  const auto actions = container().read(aboutActionsProvider);
  if (actions && actions->openUrl) actions->openUrl(QUrl(url));
}

}  // namespace tw::preferences

#include "moc_about_view_model.cpp"
