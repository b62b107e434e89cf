// TicketDesk: the service's ticket endpoints over the fake gateway, as small as the support pages
// need: a list, one ticket, open, reply and close, with the service's refusals.
#pragma once

#include <string>

#include "../providers_gateway/gateway_fixture.h"

namespace tw::testing {

class TicketDesk {
 public:
  Json tickets = Json::array();
  // The next open, reply or close is refused with this code.
  std::string refuseNext;
  // Every body the service was sent to open a ticket.
  std::vector<Json> opened;

  explicit TicketDesk(GatewayFixture& f) {
    f.answers["/v1/tickets"] = [this](const SeenRequest& s) {
      if (s.request.method == "GET") return ok(Json{{"items", tickets}, {"page", 1}});
      if (auto r = refusal()) return *r;
      opened.push_back(s.body);
      Json t = {{"id", "tk-" + std::to_string(tickets.size() + 1)},
                {"subject", s.body.value("subject", "")},
                {"status", "open"},
                {"reply_status", "waiting"},
                {"created_at", "2026-12-01T08:00:00Z"},
                {"messages", {message("m-1", s.body.value("message", ""), false)}}};
      tickets.insert(tickets.begin(), t);
      return ok(Json{{"ticket", t}});
    };
    for (int i = 1; i <= 3; ++i) {
      const std::string id = "tk-" + std::to_string(i);
      f.answers["/v1/tickets/" + id] = [this, id](const SeenRequest&) { return ok(one(id)); };
      f.answers["/v1/tickets/" + id + "/replies"] = [this, id](const SeenRequest& s) {
        if (auto r = refusal()) return *r;
        Json& t = find(id);
        t["messages"].push_back(message("m-" + std::to_string(t["messages"].size() + 1),
                                        s.body["message"].get<std::string>(), false));
        t["reply_status"] = "waiting";
        return ok(one(id));
      };
      f.answers["/v1/tickets/" + id + "/close"] = [this, id](const SeenRequest&) {
        if (auto r = refusal()) return *r;
        find(id)["status"] = "closed";
        return ok(one(id));
      };
    }
  }

  static Json message(const std::string& id, const std::string& body, bool staff,
                      Json attachments = Json::array()) {
    return {{"id", id},
            {"body", body},
            {"from", staff ? "staff" : "user"},
            {"created_at", "2026-12-01T09:00:00Z"},
            {"attachments", attachments}};
  }

  // A staff answer, as support gives it.
  void staffReply(const std::string& id, const std::string& body) {
    Json& t = find(id);
    t["messages"].push_back(message("m-" + std::to_string(t["messages"].size() + 1), body, true));
    t["reply_status"] = "replied";
  }

  Json& find(const std::string& id) {
    for (Json& t : tickets)
      if (t["id"] == id) return t;
    throw std::logic_error("no ticket " + id);
  }

 private:
  Json one(const std::string& id) { return Json{{"ticket", find(id)}}; }
  std::optional<FakeAnswer> refusal() {
    if (refuseNext.empty()) return std::nullopt;
    FakeAnswer a = testing::refusal(409, refuseNext.c_str());
    refuseNext.clear();
    return a;
  }
};

}  // namespace tw::testing
