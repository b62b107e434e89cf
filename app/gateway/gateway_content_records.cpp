/*
 * Turns the gateway's JSON objects into plain records. Each parser fills a fresh record field by
 * field through the read helpers and hands nested objects to the inner type's own parser, so a
 * ticket builds its messages and an invite summary its commission. A service entry is the one
 * record that can be refused, and its list then goes on without it. Nothing is shared between
 * calls, so they may come in any order.
 */
#include "gateway/gateway_content_records.h"

#include <QString>

#include <algorithm>

namespace tw::gateway {

GatewayLine GatewayLine::fromJson(const Json& o) {
  GatewayLine l;
  l.id = read::string(o, "id");
  l.name = read::string(o, "name");
  const Json names = read::map(o, "name_i18n");
  // Values that are not strings or are blank after trimming get no entry: {"de": "  ", "fr": "
  // Paris "} leaves just fr, as "Paris".
  for (const auto& [lang, value] : names.items()) {
    if (!value.is_string()) continue;
    const QString trimmed = QString::fromStdString(value.get<std::string>()).trimmed();
    if (!trimmed.isEmpty()) l.nameI18n[lang] = trimmed.toStdString();
  }
  l.proxyName = read::string(o, "proxy_name");
  // Upper-cased so that "hk" and "HK" end up as the same region when records are compared.
  l.region = QString::fromStdString(read::string(o, "region")).toUpper().toStdString();
  l.rate = read::real(o, "rate", 1.0);
  // An unrecognised tag is skipped and the line itself stays, so the gateway can introduce tags
  // this client does not know. Repeated tags are not merged.
  for (const auto& tag : read::strings(o, "tags")) {
    if (tag == "recommended")
      l.tags.push_back(LineTag::recommended);
    else if (tag == "game")
      l.tags.push_back(LineTag::game);
    else if (tag == "streaming")
      l.tags.push_back(LineTag::streaming);
    else if (tag == "ai")
      l.tags.push_back(LineTag::ai);
  }
  return l;
}

LineList LineList::fromJson(const Json& o) {
  LineList l;
  for (const auto& e : read::maps(o, "lines")) l.lines.push_back(GatewayLine::fromJson(e));
  return l;
}

// The first match wins when two lines share a name. The pointer refers into lines, so it dangles
// once that vector is changed or the list is destroyed.
const GatewayLine* LineList::byProxyName(const std::string& proxyName) const {
  for (const auto& l : lines)
    if (l.proxyName == proxyName) return &l;
  return nullptr;
}

std::optional<GatewayService> GatewayService::tryParse(const Json& o) {
  const auto id = read::optionalString(o, "id");
  const auto probe = read::httpsUrl(o, "probe_url");
  if (!id || !probe) return std::nullopt;
  GatewayService s;
  s.id = *id;
  s.name = read::optionalString(o, "name").value_or(*id);
  s.probeUrl = *probe;
  s.icon = read::string(o, "icon");
  // Values below 1 select the default: 0 gives 399, while 204 stays 204.
  const auto okMax = read::integer(o, "ok_max_status");
  s.okMaxStatus = okMax < 1 ? 399 : okMax;
  return s;
}

ServiceCheckList ServiceCheckList::fromJson(const Json& o) {
  ServiceCheckList l;
  for (const auto& e : read::maps(o, "services"))
    if (auto s = GatewayService::tryParse(e)) l.services.push_back(*s);
  const Json probe = read::map(o, "probe");
  const auto timeout = read::integer(probe, "timeout_ms");
  // Below 1 means "use the default" and is tested before clamping, or 0 would become 1000. So 0
  // gives 5000, 200 gives 1000 and 60000 gives 30000.
  l.probeTimeout = Millis(timeout < 1 ? 5000 : std::clamp<std::int64_t>(timeout, 1000, 30000));
  l.followRedirects = read::boolean(probe, "follow_redirects");
  return l;
}

GatewayNotice GatewayNotice::fromJson(const Json& o) {
  // Filled by position, so this order must follow the field declarations; swapping two strings
  // here would still compile.
  return GatewayNotice{read::string(o, "id"),
                       read::string(o, "title"),
                       read::string(o, "summary"),
                       read::boolean(o, "banner"),
                       read::time(o, "created_at"),
                       read::time(o, "updated_at"),
                       read::optionalString(o, "content")};
}

TicketMessage TicketMessage::fromJson(const Json& o) {
  TicketMessage m;
  m.id = read::string(o, "id");
  m.body = read::string(o, "body");
  m.fromStaff = read::at(o, "from") == Json("staff");
  m.createdAt = read::time(o, "created_at");
  for (const auto& a : read::maps(o, "attachments"))
    m.attachments.push_back(TicketAttachment{read::string(a, "id"), read::string(a, "filename")});
  return m;
}

GatewayTicket GatewayTicket::fromJson(const Json& o) {
  GatewayTicket t;
  t.id = read::string(o, "id");
  t.subject = read::string(o, "subject");
  // Anything but exactly "closed" counts as open, even an unknown status, whereas replied needs
  // its exact word.
  t.open = read::at(o, "status") != Json("closed");
  t.replied = read::at(o, "reply_status") == Json("replied");
  t.createdAt = read::time(o, "created_at");
  t.updatedAt = read::time(o, "updated_at");
  for (const auto& m : read::maps(o, "messages")) t.messages.push_back(TicketMessage::fromJson(m));
  return t;
}

Commission Commission::fromJson(const Json& o) {
  Commission c;
  c.ratePercent = read::integer(o, "rate_percent");
  c.availableCents = read::integer(o, "available_cents");
  c.pendingCents = read::integer(o, "pending_cents");
  c.totalEarnedCents = read::integer(o, "total_earned_cents");
  c.balanceCents = read::integer(o, "balance_cents");
  c.holdDays = read::integer(o, "hold_days");
  c.currency = read::string(o, "currency");
  c.firstOrderOnly = read::boolean(o, "first_order_only");
  c.withdrawable = read::boolean(o, "withdrawable");
  return c;
}

InviteSummary InviteSummary::fromJson(const Json& o) {
  InviteSummary s;
  // Unlike a service, a code without an acceptable https link is kept, with its url empty.
  for (const auto& c : read::maps(o, "codes"))
    s.codes.push_back(InviteCode{read::string(c, "code"), read::httpsUrl(c, "url")});
  s.inviteUrl = read::httpsUrl(o, "invite_url");
  s.invitedCount = read::integer(o, "invited_count");
  s.commission = Commission::fromJson(read::map(o, "commission"));
  return s;
}

}  // namespace tw::gateway
