// Records of the gateway's content answers: lines, service checks, pages, notices, tickets,
// invitations.
#pragma once

#include "gateway/json_read.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tw::gateway {

// A new value also needs a branch in GatewayLine::fromJson, which drops tags it cannot match.
enum class LineTag { recommended, game, streaming, ai };

// Equality compares every field, and tags in sequence, so the same tags in another order make two
// lines differ.
struct GatewayLine {
  std::string id;
  std::string name;
  // Language codes are kept as sent, with no case folding. The map sorts them, so their order in
  // the answer does not affect equality.
  std::map<std::string, std::string> nameI18n;
  // The key LineList::byProxyName searches for; nothing here enforces that it is unique.
  std::string proxyName;
  std::string region;
  double rate = 1.0;
  std::vector<LineTag> tags;
  static GatewayLine fromJson(const Json& object);
  bool operator==(const GatewayLine&) const = default;
};

struct LineList {
  std::vector<GatewayLine> lines;
  static LineList fromJson(const Json& object);
  // Exact, case-sensitive match of "proxy_name".
  const GatewayLine* byProxyName(const std::string& proxyName) const;
  bool operator==(const LineList&) const = default;
};

struct GatewayService {
  std::string id;
  std::string name;
  std::string probeUrl;
  std::string icon;
  // Same number as the fallback in tryParse; change both together.
  std::int64_t okMaxStatus = 399;
  // Refused without a non-empty "id" and an https "probe_url".
  static std::optional<GatewayService> tryParse(const Json& object);
  bool operator==(const GatewayService&) const = default;
};

struct ServiceCheckList {
  std::vector<GatewayService> services;
  // After fromJson this lies between 1000 and 30000 ms; the initial value equals the fallback used
  // there.
  Millis probeTimeout{5000};
  bool followRedirects = false;
  static ServiceCheckList fromJson(const Json& object);
  bool operator==(const ServiceCheckList&) const = default;
};

// One paging envelope for several record types. T needs no common base, just a function that
// builds it from JSON, such as GatewayNotice::fromJson.
template <typename T>
struct GatewayPage {
  std::vector<T> items;
  std::int64_t page = 0;
  std::int64_t pageSize = 0;
  std::int64_t total = 0;
  bool hasMore = false;

  // Calls item once per entry, in order, and stores whatever it returns, so a callback cannot
  // leave an entry out. An empty std::function throws std::bad_function_call as soon as there is
  // an entry. The counters are taken as sent and not compared with items: 20 items beside a total
  // of 45 is an ordinary page.
  static GatewayPage fromJson(const Json& o, const std::function<T(const Json&)>& item) {
    GatewayPage p;
    for (const auto& e : read::maps(o, "items")) p.items.push_back(item(e));
    p.page = read::integer(o, "page");
    p.pageSize = read::integer(o, "page_size");
    p.total = read::integer(o, "total");
    p.hasMore = read::boolean(o, "has_more");
    return p;
  }
  bool operator==(const GatewayPage&) const = default;
};

struct GatewayNotice {
  std::string id;
  std::string title;
  std::string summary;
  bool banner = false;
  std::optional<UtcTime> createdAt;
  std::optional<UtcTime> updatedAt;
  std::optional<std::string> content;
  static GatewayNotice fromJson(const Json& object);
  bool operator==(const GatewayNotice&) const = default;
};

struct PlanOffer {
  std::string id;
  static PlanOffer fromJson(const Json& object) { return PlanOffer{read::string(object, "id")}; }
  bool operator==(const PlanOffer&) const = default;
};
using PlanList = GatewayPage<PlanOffer>;

// Nothing of an order item is read beyond its presence in the page.
struct GatewayOrder {
  static GatewayOrder fromJson(const Json&) { return {}; }
  // With no fields, any two orders are equal, so two order pages differ only by item count or
  // paging values.
  bool operator==(const GatewayOrder&) const = default;
};

struct TicketAttachment {
  std::string id;
  std::string filename;
  bool operator==(const TicketAttachment&) const = default;
};

struct TicketMessage {
  std::string id;
  std::string body;
  bool fromStaff = false;
  std::optional<UtcTime> createdAt;
  std::vector<TicketAttachment> attachments;
  static TicketMessage fromJson(const Json& object);
  bool operator==(const TicketMessage&) const = default;
};

struct GatewayTicket {
  std::string id;
  std::string subject;
  // Starts as true to agree with the parser, which treats a ticket as open unless told it is
  // closed.
  bool open = true;
  bool replied = false;
  std::optional<UtcTime> createdAt;
  std::optional<UtcTime> updatedAt;
  // Kept in the order of the answer; they are not sorted by createdAt.
  std::vector<TicketMessage> messages;
  static GatewayTicket fromJson(const Json& object);
  bool operator==(const GatewayTicket&) const = default;
};

struct InviteCode {
  std::string code;
  std::optional<std::string> url;
  bool operator==(const InviteCode&) const = default;
};

struct Commission {
  std::int64_t ratePercent = 0, availableCents = 0, pendingCents = 0, totalEarnedCents = 0,
               balanceCents = 0, holdDays = 0;
  std::string currency;
  bool firstOrderOnly = false;
  bool withdrawable = false;
  static Commission fromJson(const Json& object);
  bool operator==(const Commission&) const = default;
};

struct InviteSummary {
  std::vector<InviteCode> codes;
  std::optional<std::string> inviteUrl;
  std::int64_t invitedCount = 0;
  // Held by value, so it is present even in a default summary, with zero amounts and both flags
  // false.
  Commission commission;
  static InviteSummary fromJson(const Json& object);
  bool operator==(const InviteSummary&) const = default;
};

}  // namespace tw::gateway
