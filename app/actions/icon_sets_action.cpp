/*
 * Imports icon sets from file text or a URL and downloads stored ones again. Text passes through
 * parseIconSetDocument, the result fills a new or existing set, and put hands that set to the
 * holder. importUrl goes to sync when a stored set already has the URL, rather than adding
 * another. sync reads the set before and after its download to find out what was edited in
 * between.
 */
#include "actions/icon_sets_action.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <utility>

#include "base/message_exception.h"
#include "base/snowflake.h"
#include "base/text_ext.h"
#include "database/database.h"
#include "database/icons_dao.h"
#include "l10n/app_localizations.h"
#include "record/format_exception.h"
#include "providers/database/database_provider.h"
#include "providers/database/library_providers.h"

namespace tw {

const state::NotifierProvider<IconSetsAction> iconSetsActionProvider("iconSetsActionProvider",
                                                                     state::Lifetime::keepAlive);

namespace {

std::string invalidIconSetText() {
  return currentAppLocalizations()->invalidIconSet().toStdString();
}

std::string iconSetsText() { return currentAppLocalizations()->iconSets().toStdString(); }

}  // namespace

ParsedIconSet parseIconSetDocument(const std::string& text) {
  // Both kinds of parse failure end in one message for the user; other exceptions pass through
  // unchanged.
  try {
    return parseIconSet(text);
  } catch (const FormatException&) {
    throw MessageException(invalidIconSetText());
  } catch (const nlohmann::json::exception&) {
    throw MessageException(invalidIconSetText());
  }
}

std::string iconSetName(const std::vector<std::string>& candidates) {
  for (const auto& candidate : candidates) {
    std::string name = trimmed(candidate);
    if (!name.empty()) return name;
  }
  return iconSetsText();
}

async::Future<std::optional<IconSet>> IconSetsAction::stored(int64_t id) const {
  auto& holder = container().notifier(iconSetsProvider);
  std::vector<IconSet> sets;
  // Until the holder has published a list, the database is read directly. Otherwise a set could
  // look deleted only because loading had not finished.
  if (const auto* published = holder.state().valueOrNull()) {
    sets = *published;
  } else {
    auto fresh = read(databaseProvider)->iconSetsDao().query().get();
    sets = co_await fresh;
  }
  for (auto& set : sets)
    if (set.id == id) co_return std::move(set);
  co_return std::nullopt;
}

async::Future<ParsedIconSet> IconSetsAction::download(const std::string& url) const {
  auto fetched = ports().data.downloadText(url);
  const std::optional<std::string> text = co_await fetched;
  // A download that yields no text reaches the parser as empty text, so the parser decides what
  // becomes of it.
  co_return parseIconSetDocument(text.value_or(std::string()));
}

IconSet IconSetsAction::put(IconSet set) {
  container().notifier(iconSetsProvider).put(set);
  return set;
}

async::Future<IconSet> IconSetsAction::sync(IconSet set) {
  auto readBefore = stored(set.id);
  // Kept for comparison after the download: it separates changes made meanwhile from those the
  // caller passes in.
  const std::optional<IconSet> before = co_await readBefore;
  auto downloaded = download(set.url);
  ParsedIconSet parsed = co_await downloaded;
  IconSet base = set;
  // A set that was not stored at the start skips the comparison and is put as given, with the new
  // icons.
  if (before) {
    auto readAfter = stored(set.id);
    const std::optional<IconSet> after = co_await readAfter;
    // Deleted or pointed elsewhere during the download: the edit wins and nothing is stored.
    if (!after) co_return set;
    if (after->url != before->url) co_return *after;
    // Starting from the latest stored set keeps edits to its other fields. The URL becomes the one
    // just downloaded from. For the name, take "A" stored at the start and "B" typed during the
    // download: a caller that passed "A" leaves "B", one that passed "C" stores "C".
    base = *after;
    base.url = set.url;
    // A rename made meanwhile wins over a name the caller did not change.
    if (set.name != before->name) base.name = set.name;
  }
  // Nothing is written until download and parsing have succeeded, so a failure leaves the stored
  // set as it was.
  base.icons = std::move(parsed.icons);
  base.lastUpdateTime =
      std::chrono::time_point_cast<std::chrono::microseconds>(ports().wallClock());
  co_return put(std::move(base));
}

IconSet IconSetsAction::importContent(const std::string& fileName, const std::string& content) {
  ParsedIconSet parsed = parseIconSetDocument(content);
  IconSet set;
  set.id = snowflake().id();
  // The name inside the document comes before the file's own.
  set.name = iconSetName({parsed.name, fileStem(fileName)});
  set.icons = std::move(parsed.icons);
  set.lastUpdateTime = std::chrono::time_point_cast<std::chrono::microseconds>(ports().wallClock());
  return put(std::move(set));
}

async::Future<IconSet> IconSetsAction::importUrl(std::string url, std::string name) {
  // Asks the database and not the holder, so a known URL is recognised even before the holder has
  // loaded its list.
  auto fresh = read(databaseProvider)->iconSetsDao().query().get();
  const std::vector<IconSet> sets = co_await fresh;
  for (const auto& existing : sets) {
    if (existing.url != url) continue;
    IconSet found = existing;
    // Where this differs from the stored name, sync takes it for the caller's rename and keeps it.
    if (!name.empty()) found.name = name;  // as typed
    auto synced = sync(std::move(found));
    co_return co_await synced;
  }
  auto downloaded = download(url);
  ParsedIconSet parsed = co_await downloaded;
  IconSet set;
  set.id = snowflake().id();
  // A typed name comes first, then the document's, then the file name in the URL.
  set.name = iconSetName({name, parsed.name, fileStem(urlFileName(url))});
  set.url = url;
  set.icons = std::move(parsed.icons);
  set.lastUpdateTime = std::chrono::time_point_cast<std::chrono::microseconds>(ports().wallClock());
  co_return put(std::move(set));
}

}  // namespace tw
