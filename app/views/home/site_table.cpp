/*
 * Holds the fixed site list and the small rules around it: category labels, the host behind an
 * address, the favicon address and the column count. The sites page walks siteTable(), passes each
 * address through siteHostOf() and hands the host to the lookup from faviconLookupProvider. An
 * address without a usable host becomes an empty string and stays empty through the default
 * lookup, so a bad entry costs its icon, not its row.
 */
#include "views/home/site_table.h"

#include <QUrl>

#include "l10n/app_localizations.h"

namespace tw::home {

// Built on the first call and shared by reference afterwards, so callers may keep the reference.
// SitesModel uses a group's position as its key, so reordering the groups changes which number
// means which category.
const std::vector<SiteGroup>& siteTable() {
  static const std::vector<SiteGroup> table = {
      {SiteCategory::search,
       {{"Google", "https://www.google.com"},
        {"Bing", "https://www.bing.com"},
        {"DuckDuckGo", "https://duckduckgo.com"},
        {"Wikipedia", "https://www.wikipedia.org"},
        {"Google Translate", "https://translate.google.com"},
        {"Gmail", "https://mail.google.com"}}},
      {SiteCategory::ai,
       {{"ChatGPT", "https://chatgpt.com"},
        {"Claude", "https://claude.ai"},
        {"Gemini", "https://gemini.google.com"},
        {"Perplexity", "https://www.perplexity.ai"},
        {"Copilot", "https://copilot.microsoft.com"},
        {"Grok", "https://grok.com"}}},
      {SiteCategory::video,
       {{"YouTube", "https://www.youtube.com"},
        {"Netflix", "https://www.netflix.com"},
        {"Disney+", "https://www.disneyplus.com"},
        {"TikTok", "https://www.tiktok.com"},
        {"Twitch", "https://www.twitch.tv"},
        {"Spotify", "https://open.spotify.com"}}},
      {SiteCategory::social,
       {{"Facebook", "https://www.facebook.com"},
        {"Instagram", "https://www.instagram.com"},
        {"X", "https://x.com"},
        {"Reddit", "https://www.reddit.com"},
        {"Telegram", "https://web.telegram.org"},
        {"WhatsApp", "https://web.whatsapp.com"},
        {"Discord", "https://discord.com/app"},
        {"LinkedIn", "https://www.linkedin.com"}}},
      {SiteCategory::shopping,
       {{"Amazon", "https://www.amazon.com"},
        {"eBay", "https://www.ebay.com"},
        {"AliExpress", "https://www.aliexpress.com"},
        {"Temu", "https://www.temu.com"},
        {"SHEIN", "https://www.shein.com"},
        {"Etsy", "https://www.etsy.com"},
        {"Walmart", "https://www.walmart.com"},
        {"Shopee", "https://shopee.com"},
        {"Lazada", "https://www.lazada.com"},
        {"Mercado Libre", "https://www.mercadolibre.com"},
        {"Jumia", "https://www.jumia.com"},
        {"noon", "https://www.noon.com"},
        {"Coupang", "https://www.coupang.com"}}},
      {SiteCategory::news,
       {{"BBC", "https://www.bbc.com"},
        {"CNN", "https://www.cnn.com"},
        {"NY Times", "https://www.nytimes.com"},
        {"Reuters", "https://www.reuters.com"},
        {"Bloomberg", "https://www.bloomberg.com"},
        {"Al Jazeera", "https://www.aljazeera.com"}}},
      {SiteCategory::work,
       {{"Google Drive", "https://drive.google.com"},
        {"Notion", "https://www.notion.so"},
        {"Zoom", "https://zoom.us"},
        {"GitHub", "https://github.com"},
        {"Dropbox", "https://www.dropbox.com"},
        {"Canva", "https://www.canva.com"}}},
  };
  return table;
}

// Reads the localizations on each call and caches no text, so a caller must ask again after a
// language change.
std::string siteCategoryLabel(SiteCategory category) {
  const auto l = currentAppLocalizations();
  switch (category) {
    case SiteCategory::search:
      return l->sitesSearch().toStdString();
    case SiteCategory::ai:
      return l->sitesAi().toStdString();
    case SiteCategory::video:
      return l->sitesVideo().toStdString();
    case SiteCategory::social:
      return l->sitesSocial().toStdString();
    case SiteCategory::shopping:
      return l->sitesShopping().toStdString();
    case SiteCategory::news:
      return l->sitesNews().toStdString();
    case SiteCategory::work:
      return l->sitesWork().toStdString();
  }
  // Reached only by a value outside the cases above; a new category needs its own case, or its
  // label comes out empty.
  return {};
}

std::string siteHostOf(const std::string& url) {
  const QUrl parsed(QString::fromStdString(url), QUrl::StrictMode);
  // QUrl lower-cases the scheme, so an upper-case HTTPS passes too; plain http, or text that
  // strict parsing rejects, gives an empty host.
  if (!parsed.isValid() || parsed.scheme() != QLatin1String("https")) return {};
  return parsed.host().toStdString();
}

const state::Provider<FaviconLookup> faviconLookupProvider(
    "faviconLookupProvider", state::Lifetime::keepAlive, [](state::Ref&) -> FaviconLookup {
      return [](const std::string& host) -> std::string {
        // Without this check an empty host would still produce a request address, with nothing
        // after its domain parameter.
        if (host.empty()) return {};
        // Letters, digits, dots and hyphens stay as they are; a character such as & is escaped, so
        // it cannot begin another query parameter.
        const QString encoded =
            QString::fromUtf8(QUrl::toPercentEncoding(QString::fromStdString(host)));
        return "https://www.google.com/s2/favicons?sz=64&domain=" + encoded.toStdString();
      };
    });

// The limit is inclusive: 600 gives 6 columns, 599.5 gives 3.
int siteColumnsOf(double width) { return width >= 600 ? 6 : 3; }

}  // namespace tw::home
