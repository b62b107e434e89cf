// Support tickets: list, read, open (one at a time, with an optional diagnostic), reply, close.
#include "api_error.h"
#include "crypto.h"
#include "endpoint_helpers.h"
#include "gateway_time.h"
#include "route_table.h"
#include "support_logic.h"

namespace tw::gateway_standin {
namespace {

// Builds the same shape for user and staff messages. Each call takes a new id from the state, and
// the attachment list starts empty so that create can append to it.
nlohmann::json message(GatewayState& s, const std::string& body, bool staff) {
  return {{"id", s.nextId("msg-")},
          {"body", body},
          {"from", staff ? "staff" : "user"},
          {"created_at", isoUtc(s.now())},
          {"attachments", nlohmann::json::array()}};
}

// Another account's ticket gives the same 404 as an unknown one. The reference points into the
// stored list, so reply and close change the ticket in place.
nlohmann::json& ownTicket(RequestContext& ctx) {
  const std::string& id = ctx.params.at(0);
  for (auto& t : ctx.state.tickets)
    if (t["id"] == id && ctx.state.ticketAccount[id] == ctx.device->accountId) return t;
  throw ApiError(404, "NOT_FOUND", "no such ticket");
}

// The service's limits on what a user writes; the client checks them before sending.
constexpr std::size_t kSubjectCap = 120;
constexpr std::size_t kMessageCap = 4000;

// Counts characters, not bytes, by skipping UTF-8 continuation bytes, which have the form
// 10xxxxxx. "é" is C3 A9: C3 counts, A9 does not, so the result is 1.
std::size_t codePoints(const std::string& utf8) {
  std::size_t n = 0;
  for (const unsigned char c : utf8)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

// A text of exactly cap characters passes. The reason is made from the field name, so a long
// subject gives "subject_too_long".
std::string cappedString(const nlohmann::json& body, const std::string& key, std::size_t cap) {
  std::string text = requiredString(body, key);
  if (codePoints(text) > cap)
    throw ApiError(400, "INVALID_REQUEST", "\"" + key + "\" is too long", key + "_too_long");
  return text;
}

RouteResult list(RequestContext& ctx) {
  nlohmann::json items = nlohmann::json::array();
  // create appends at the end, so walking backwards lists the newest ticket first.
  for (auto it = ctx.state.tickets.rbegin(); it != ctx.state.tickets.rend(); ++it)
    if (ctx.state.ticketAccount[(*it)["id"].get<std::string>()] == ctx.device->accountId)
      items.push_back(*it);
  return {200, pageOf(ctx, items), {}, {}};
}

RouteResult fetch(RequestContext& ctx) { return {200, {{"ticket", ownTicket(ctx)}}, {}, {}}; }

RouteResult create(RequestContext& ctx) {
  const std::string subject = cappedString(ctx.body, "subject", kSubjectCap);
  const std::string text = cappedString(ctx.body, "message", kMessageCap);
  // Any status but "closed" blocks a new ticket for this account. The error carries the open
  // ticket's id so that the client can go to it.
  for (const auto& t : ctx.state.tickets)
    if (ctx.state.ticketAccount[t["id"].get<std::string>()] == ctx.device->accountId &&
        t["status"] != "closed")
      throw ApiError(409, "TICKET_ALREADY_OPEN", "a ticket is open already", {},
                     {{"ticket_id", t["id"]}});
  // Ids are taken only from here on, so a request refused by the checks above uses none up.
  nlohmann::json first = message(ctx.state, text, false);
  // An explicit null counts as no diagnostic. Any other JSON value is accepted, not just an
  // object.
  if (ctx.body.contains("diagnostic") && !ctx.body["diagnostic"].is_null()) {
    const nlohmann::json& diagnostic = ctx.body["diagnostic"];
    // Only the size and hash of this text are kept, not the content. They describe the compact
    // form, not the bytes received: {"a": 1} sent with a space is measured as {"a":1}, 7 bytes.
    const std::string dump = diagnostic.dump();
    // The client names its bundle; an unnamed one keeps the service's own name.
    const std::string filename = diagnostic.is_object() && diagnostic.contains("filename") &&
                                         diagnostic["filename"].is_string()
                                     ? diagnostic["filename"].get<std::string>()
                                     : "diagnostic.json";
    first["attachments"].push_back({{"id", ctx.state.nextId("att-")},
                                    {"filename", filename},
                                    {"content_type", "application/json"},
                                    {"size", dump.size()},
                                    {"sha256", sha256Hex(dump)}});
  }
  const std::string id = ctx.state.nextId("tk-");
  nlohmann::json ticket = {{"id", id},
                           {"subject", subject},
                           {"level", ctx.body.value("level", "medium")},
                           {"status", "open"},
                           {"reply_status", "waiting"},
                           {"created_at", isoUtc(ctx.state.now())},
                           {"updated_at", isoUtc(ctx.state.now())},
                           {"messages", {first}},
                           {"message_count", 1}};
  ctx.state.tickets.push_back(ticket);
  // The owner is kept outside the ticket, so the client never sees the account id; ownTicket and
  // list depend on this entry.
  ctx.state.ticketAccount[id] = ctx.device->accountId;
  return {200, {{"ticket", ticket}}, {}, {}};
}

RouteResult reply(RequestContext& ctx) {
  nlohmann::json& t = ownTicket(ctx);
  if (t["status"] == "closed") throw ApiError(409, "TICKET_CLOSED", "the ticket is closed");
  // The length check runs before anything is appended, so a reply that is too long leaves the
  // ticket unchanged.
  t["messages"].push_back(
      message(ctx.state, cappedString(ctx.body, "message", kMessageCap), false));
  t["message_count"] = t["messages"].size();
  // reply_status tells whose turn it is: "waiting" after a user's message, "replied" after one
  // from staff. It is separate from status, which tells open from closed.
  t["reply_status"] = "waiting";
  t["updated_at"] = isoUtc(ctx.state.now());
  return {200, {{"ticket", t}}, {}, {}};
}

RouteResult close(RequestContext& ctx) {
  nlohmann::json& t = ownTicket(ctx);
  if (t["status"] == "closed") throw ApiError(409, "TICKET_CLOSED", "the ticket is closed");
  // The ticket and its messages stay listed, and the account may now open another. A second close
  // is refused with 409.
  t["status"] = "closed";
  t["updated_at"] = isoUtc(ctx.state.now());
  return {200, {{"ticket", t}}, {}, {}};
}

}  // namespace

// Finds the ticket by id alone, whichever account owns it. Neither the length limit nor the closed
// check of the user's reply applies here, and a closed ticket stays closed.
void staffReply(GatewayState& state, const std::string& ticketId, const std::string& text) {
  for (auto& t : state.tickets) {
    if (t["id"] != ticketId) continue;
    t["messages"].push_back(message(state, text, true));
    t["message_count"] = t["messages"].size();
    t["reply_status"] = "replied";
    t["updated_at"] = isoUtc(state.now());
    return;
  }
  throw ApiError(404, "NOT_FOUND", "no such ticket");
}

// The bool is false for the two routes that read and true for the three that change a ticket. The
// "<>" part of a path is the ticket id that ownTicket reads from params.
void addSupportRoutes(RouteTable& t) {
  t.add({"GET", "/v1/tickets", Auth::Authorized, KeySource::HeaderDevice, false, list});
  t.add({"POST", "/v1/tickets", Auth::Authorized, KeySource::HeaderDevice, true, create});
  t.add({"GET", "/v1/tickets/<>", Auth::Authorized, KeySource::HeaderDevice, false, fetch});
  t.add({"POST", "/v1/tickets/<>/replies", Auth::Authorized, KeySource::HeaderDevice, true, reply});
  t.add({"POST", "/v1/tickets/<>/close", Auth::Authorized, KeySource::HeaderDevice, true, close});
}

}  // namespace tw::gateway_standin
