/*
 * Supports editing a whole proxy pool as text. decodePendingLinks turns lines into checked
 * definitions, mergedPool reconciles the edited pool with changes made elsewhere meanwhile, and
 * replacementQuestion words the warning when proxies would go away. The pool functions match
 * proxies by id, except samePool, which compares position by position.
 */
#include "views/custom_profile/proxy_pool_links.h"

#include <QStringList>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "base/message_exception.h"
#include "ui/form/form_messages.h"

namespace tw::views {
namespace {

std::string lineIssue(int line, const QString& text) {
  const ui::TextArg args[] = {QString::number(line), text};
  return ui::form::text("lineIssueTip", args).toStdString();
}

// The map points into the list, which has to outlive it and stay unmodified.
std::unordered_map<int64_t, const CustomProxy*> byId(const std::vector<CustomProxy>& list) {
  std::unordered_map<int64_t, const CustomProxy*> out;
  out.reserve(list.size());
  for (const CustomProxy& p : list) out.emplace(p.id, &p);
  return out;
}

QString namesOf(const std::vector<const CustomProxy*>& proxies) {
  QStringList names;
  for (const CustomProxy* p : proxies) names << QString::fromStdString(p->name());
  return names.join(QStringLiteral(", "));
}

}  // namespace

async::Future<std::map<int, std::vector<Json>>> decodePendingLinks(
    ShareLinkCodec codec, ProxyValidator validate, std::vector<ShareLinkEntry> pending) {
  std::map<int, std::vector<Json>> out;
  if (pending.empty()) co_return out;
  std::vector<std::string> links;
  links.reserve(pending.size());
  for (const ShareLinkEntry& e : pending) {
    // Lengths are checked while the batch is collected, so one overlong line stops it before
    // anything is decoded.
    if (e.link.size() > kShareLinkMaxLength) {
      const ui::TextArg max[] = {QString::number(kShareLinkMaxLength)};
      throw MessageException(lineIssue(e.line, ui::form::text("shareLinkTooLong", max)));
    }
    links.push_back(e.link);
  }
  auto decoding = codec.decode(std::move(links));
  const std::vector<std::vector<Json>> decoded = co_await decoding;
  std::vector<Json> all;
  std::vector<int> lineOf;
  for (std::size_t i = 0; i < pending.size(); ++i) {
    // A missing answer is treated like an unreadable line.
    if (i >= decoded.size() || decoded[i].empty())
      throw MessageException(lineIssue(pending[i].line, ui::form::text("shareLinksInvalid")));
    for (const Json& d : decoded[i]) {
      all.push_back(d);
      lineOf.push_back(pending[i].line);
    }
    out[pending[i].line] = decoded[i];
  }
  auto checking = validate(std::move(all));
  const std::vector<std::string> answers = co_await checking;
  // An empty answer means the definition was accepted.
  for (std::size_t i = 0; i < answers.size() && i < lineOf.size(); ++i)
    if (!answers[i].empty())
      throw MessageException(lineIssue(lineOf[i], QString::fromStdString(answers[i])));
  co_return out;
}

std::vector<CustomProxy> mergedPool(const std::vector<CustomProxy>& snapshot,
                                    std::vector<CustomProxy> edited,
                                    const std::vector<CustomProxy>& current) {
  const auto before = byId(snapshot);
  const auto now = byId(current);
  // The result follows the order of the edited pool. With snapshot {1, 2}, edited {2} and current
  // {1, 2, 3} it is {2, 3}: 1 was removed by the edit, 3 was added meanwhile.
  std::vector<CustomProxy> out;
  out.reserve(edited.size() + current.size());
  std::unordered_set<int64_t> placed;
  for (CustomProxy& p : edited) {
    const auto was = before.find(p.id);
    // Only a proxy equal to its snapshot gives way to the current one; an edited proxy wins, even
    // over a deletion.
    const bool untouched = was != before.end() && *was->second == p;
    if (untouched) {
      const auto is = now.find(p.id);
      if (is == now.end()) continue;  // deleted meanwhile
      p = *is->second;                // changed meanwhile, or the same
    }
    // The id is noted before the move, and keeps the loop below from adding the same proxy twice.
    placed.insert(p.id);
    out.push_back(std::move(p));
  }
  for (const CustomProxy& p : current)
    if (!before.contains(p.id) && !placed.contains(p.id)) out.push_back(p);
  return out;
}

std::optional<QString> replacementQuestion(const std::vector<CustomProxy>& current,
                                           const std::vector<CustomProxy>& next) {
  const auto oldIds = byId(current);
  // Only ids matter, so a changed definition under a kept id asks nothing. From {1, 2} to {1, 9}
  // the question names 2 as removed and 9 as added; from {1, 2} to {1, 2, 9} there is none.
  const auto newIds = byId(next);
  std::vector<const CustomProxy*> removed, added;
  for (const CustomProxy& p : current)
    if (!newIds.contains(p.id)) removed.push_back(&p);
  if (removed.empty()) return std::nullopt;
  for (const CustomProxy& p : next)
    if (!oldIds.contains(p.id)) added.push_back(&p);
  if (added.empty()) {
    const ui::TextArg args[] = {namesOf(removed)};
    return ui::form::text("proxiesRemovedTip", args);
  }
  const ui::TextArg args[] = {namesOf(removed), namesOf(added)};
  return ui::form::text("proxiesReplacedTip", args);
}

bool samePool(const std::vector<CustomProxy>& a, const std::vector<CustomProxy>& b) {
  if (a.size() != b.size()) return false;
  // Compared by position, so the same proxies in another sequence are a different pool.
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].id != b[i].id || a[i].definition != b[i].definition || a[i].order != b[i].order)
      return false;
  return true;
}

}  // namespace tw::views
