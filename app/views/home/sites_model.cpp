/*
 * Turns the static site table into list models for the page and opens chosen sites through the
 * external launcher. The loaded locale drives rebuild(), which fills one list of sites per
 * category and then the category list, both in table order.
 */
#include "views/home/sites_model.h"

#include "base/message_exception.h"
#include "l10n/app_localizations.h"
#include "providers/app/runtime_providers.h"
#include "providers/gateway/gateway_data_holders.h"
#include "views/home/site_table.h"
#include "views/shared/service_view.h"

namespace tw::home {

async::Future<void> launchExternal(state::Container& container, const std::string& uri) {
  const auto launch = container.read(externalLauncherProvider);
  // The address is captured by value because the continuation can run after the caller's string is
  // gone. A false answer becomes an exception, so the future fails with a readable message.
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

SitesModel::~SitesModel() = default;

void SitesModel::rebuild() {
  const auto lookup = container().read(faviconLookupProvider);
  const auto& table = siteTable();
  std::vector<SiteCategoryRow> categories;
  for (size_t g = 0; g < table.size(); ++g) {
    std::vector<SiteRow> rows;
    for (const auto& site : table[g].sites)
      rows.push_back(
          {site.url, site.name, lookup(siteHostOf(site.url)),
           QString::fromStdString(services::firstGraphemeOf(site.name)).toUpper().toStdString()});
    // Lists are created on the first pass and refilled later, so pointers handed out by sitesOf()
    // stay valid across language changes.
    if (sites_.size() <= g) sites_.push_back(new SiteModel(&SiteRow::url, this));
    sites_[g]->set(std::move(rows));
    categories.push_back({static_cast<int>(g), siteCategoryLabel(table[g].category)});
  }
  // Set last, so a view that reacts to a category already finds its sites.
  categories_.set(std::move(categories));
}

QAbstractItemModel* SitesModel::sitesOf(int group) const {
  if (group < 0 || group >= static_cast<int>(sites_.size())) return nullptr;
  return sites_[static_cast<size_t>(group)];
}

int SitesModel::columnsFor(double width) const { return siteColumnsOf(width); }

void SitesModel::open(const QString& url) {
  auto& c = container();
  const std::string uri = url.toStdString();
  run([&c, uri] { return launchExternal(c, uri); }).ignore();
}

}  // namespace tw::home

#include "moc_sites_model.cpp"
