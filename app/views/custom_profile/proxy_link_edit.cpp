/*
 * Turns one entered share link into a changed proxy in two steps. readOneLink has the codec decode
 * the text and settles on a single definition; linkedProxy then puts such a definition into a copy
 * of the held proxy and decides its name.
 */
#include "views/custom_profile/proxy_link_edit.h"

#include <utility>

#include "base/message_exception.h"
#include "providers/custom_profile/proxy_naming.h"
#include "providers/import/share_link_edit.h"
#include "ui/form/form_messages.h"

namespace tw::views {

// The arguments are taken by value because the coroutine still uses them after it suspends.
async::Future<Json> readOneLink(ShareLinkCodec codec, std::string text, std::string start,
                                Json held) {
  // size() counts bytes, not characters; a text exactly at the limit passes.
  if (text.size() > kShareLinkMaxLength) {
    const ui::TextArg args[] = {QString::number(kShareLinkMaxLength)};
    throw MessageException(ui::form::text("shareLinkTooLong", args).toStdString());
  }
  std::vector<std::string> links{text};
  // Answers are matched by position: the text is at 0, the starting link at 1.
  if (!start.empty()) links.push_back(start);
  auto decoding = codec.decode(std::move(links));
  const std::vector<std::vector<Json>> decoded = co_await decoding;
  if (decoded.empty() || decoded.front().empty())
    throw MessageException(ui::form::text("shareLinksInvalid").toStdString());
  if (decoded.front().size() > 1)
    throw MessageException(ui::form::text("singleShareLinkOnly").toStdString());
  std::optional<Json> oldLinkForm;
  // The starting link counts only if it decodes to exactly one definition.
  if (decoded.size() > 1 && decoded[1].size() == 1) oldLinkForm = decoded[1].front();
  co_return withUnlinkedFields(decoded.front().front(), oldLinkForm, held);
}

CustomProxy linkedProxy(const CustomProxy& held, const Json& decoded,
                        const std::vector<CustomProxy>& pool, const std::set<std::string>& groups) {
  CustomProxy next = held;
  const auto name = decoded.find("name");
  const bool unnamed =
      name == decoded.end() || !name->is_string() || name->get<std::string>().empty();
  if (unnamed && !held.name().empty()) {
    // The name first, as every definition has it.
    next.definition = Json{{"name", held.name()}};
    for (const auto& [key, value] : decoded.items())
      if (key != "name") next.definition[key] = value;
    return next;
  }
  // The held proxy is left out so that its own name does not count as taken.
  std::vector<CustomProxy> others;
  others.reserve(pool.size());
  for (const CustomProxy& p : pool)
    if (p.id != held.id) others.push_back(p);
  next.definition = importedCustomProxies({decoded}, others, groups).front().definition;
  return next;
}

}  // namespace tw::views
