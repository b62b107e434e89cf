#include "views/home/sites_model.h"

#include <QVariantMap>

#include "base/message_exception.h"
#include "l10n/app_localizations.h"
#include "providers/app/runtime_providers.h"
#include "providers/gateway/gateway_data_holders.h"
#include "views/home/site_table.h"
#include "views/shared/service_view.h"

namespace tw::home {

async::Future<void> launchExternal(state::Container& container, const std::string& uri) {
  const auto launch = container.read(externalLauncherProvider);
  return launch(uri).then([uri](const bool& opened) {
    if (!opened)
      throw MessageException(
          currentAppLocalizations()->openLinkFailed(QString::fromStdString(uri)).toStdString());
  });
}

SitesModel::SitesModel(QObject* parent) : SitesModel(nullptr, parent) {}

SitesModel::SitesModel(state::Container* c, QObject* parent) : ViewModel(c, parent) {
  watch(loadedLocaleProvider, [this](const std::optional<std::string>&) { rebuild(); });
}

void SitesModel::rebuild() {
  const auto lookup = container().read(faviconLookupProvider);
  QVariantList out;
  for (const auto& group : siteTable()) {
    QVariantList sites;
    for (const auto& site : group.sites) {
      const QString letter = QString::fromStdString(services::firstGraphemeOf(site.name)).toUpper();
      sites.push_back(QVariantMap{{"name", QString::fromStdString(site.name)},
                                  {"url", QString::fromStdString(site.url)},
                                  {"icon", QString::fromStdString(lookup(siteHostOf(site.url)))},
                                  {"letter", letter}});
    }
    out.push_back(QVariantMap{{"label", QString::fromStdString(siteCategoryLabel(group.category))},
                              {"sites", sites}});
  }
  categories_ = out;
  emit changed();
}

int SitesModel::columnsFor(double width) const { return siteColumnsOf(width); }

void SitesModel::open(const QString& url) {
  auto& c = container();
  const std::string uri = url.toStdString();
  run([&c, uri] { return launchExternal(c, uri); }).ignore();
}

}  // namespace tw::home
