// Content and commerce paths: account, lines, profile, notices, plans, shop, tickets, release, exit
// IP.

#include "standin_harness.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>
#include <set>

using namespace gwtest;

namespace {

// Sends requests to a gateway process and checks the statuses, fields, error codes and signatures
// of its content, shop and ticket answers. The fixture signs one device in before each test; get()
// and post() send authorized calls through it, gw.send() asks without it, and gw.control() changes
// the gateway's side. Orders, tickets and control settings stay in the gateway for the rest of a
// test, so the steps inside a test depend on their order. The ports of the proxies and the check
// page are read from a file in the gateway's state folder.
Json linesFile(const Standin& gw) {
  std::ifstream in(gw.dir() + "/state/lines.json");
  return Json::parse(in);
}

// With all four names /v1/lines gives four lines; tests send fewer names to see lines drop out.
const char* kCaps = "vless-reality,vless-vision,hysteria2,trojan";

class Content : public ::testing::Test {
 protected:
  // If the login fails, the test body does not run, so it cannot report a missing session as a
  // content error.
  void SetUp() override { ASSERT_EQ(device.login(gw).status, 200); }

  Response get(const std::string& path, const std::string& query = {}, Headers extra = {}) {
    TestDevice::Call c;
    c.path = path;
    c.query = query;
    c.authorized = true;
    c.extra = std::move(extra);
    Response r = device.call(gw, c);
    // Error answers must be signed as well, so a test that expects a code such as NOT_FOUND checks
    // the signature along the way. A 304 is the one exception.
    if (r.status != 304) {
      EXPECT_TRUE(gw.signedByGateway(r)) << path;
    }
    return r;
  }
  Response post(const std::string& path, const Json& body = Json()) {
    TestDevice::Call c;
    c.method = "POST";
    c.path = path;
    // A null body is left out of the call altogether, as for cancel and close.
    if (!body.is_null()) c.body = body;
    c.authorized = true;
    Response r = device.call(gw, c);
    EXPECT_TRUE(gw.signedByGateway(r)) << path;
    return r;
  }

  Standin gw;
  TestDevice device;
};

TEST_F(Content, AccountOverviewHasCardAndSlots) {
  const Json j = get("/v1/account").json();
  EXPECT_EQ(j["account"]["id"], "acc-demo");
  const Json& card = j["card"];
  EXPECT_EQ(card["plan_name"], "Premium");
  EXPECT_FALSE(card["expired"].get<bool>());
  EXPECT_GT(card["traffic"]["total_bytes"].get<int64_t>(),
            card["traffic"]["used_bytes"].get<int64_t>());
  // The one bound device is the one that SetUp signed in.
  EXPECT_EQ(card["devices"]["bound"], 1);
  EXPECT_EQ(card["devices"]["limit"], 5);
  EXPECT_EQ(card["reset_period"], "monthly");
  // rfind with position 0 can only match at the very start, so a result of 0 means "begins with".
  // The same form is used for the other links.
  EXPECT_EQ(card["renew_url"].get<std::string>().rfind("https://", 0), 0u);
  // One slot for each place of the limit, bound or free: five slots with one device bound.
  EXPECT_EQ(j["slots"].size(), 5u);
}

TEST_F(Content, LinesFollowTheCapabilities) {
  const Json all = get("/v1/lines", {}, {{"X-TW-Caps", kCaps}}).json()["lines"];
  ASSERT_EQ(all.size(), 4u);
  for (const auto& line : all) {
    EXPECT_FALSE(line["proxy_name"].get<std::string>().empty());
    EXPECT_EQ(line["region"].get<std::string>().size(), 2u);
    EXPECT_TRUE(line["rate"].is_number());
  }
  // Two of the four names leave two of the four lines. They are sent in another order than in
  // kCaps.
  const Json some = get("/v1/lines", {}, {{"X-TW-Caps", "trojan,hysteria2"}}).json()["lines"];
  EXPECT_EQ(some.size(), 2u);
}

TEST_F(Content, ProfileHasHeadersEtagAnd304) {
  const Response r = get("/v1/profile", {}, {{"X-TW-Caps", kCaps}});
  ASSERT_EQ(r.status, 200) << r.body;
  EXPECT_EQ(r.header("profile-update-interval"), "12");
  EXPECT_NE(r.header("subscription-userinfo").find("total="), std::string::npos);
  const std::string etag = r.header("etag");
  ASSERT_FALSE(etag.empty());
  // The lines are real proxies through the stand-in's own far ends, both kinds of them.
  const Json ends = linesFile(gw);
  // The text spans three lines, so type, address and port must belong to the same proxy. It also
  // fixes the order of the keys and their indent.
  const std::string socks = "type: socks5\n    server: 127.0.0.1\n    port: " +
                            std::to_string(ends["socks5"].get<int>()) + "\n";
  const std::string http =
      "type: http\n    server: 127.0.0.1\n    port: " + std::to_string(ends["http"].get<int>()) +
      "\n";
  // This looks for a proxy of type direct; the group entry "- DIRECT" is a different thing and is
  // expected below.
  EXPECT_EQ(r.body.find("type: direct"), std::string::npos) << r.body;
  // The group's test URL is the stand-in's own check page, so the demo connects offline.
  const std::string check =
      "url: \"http://localhost:" + std::to_string(ends["check"].get<int>()) + "/generate_204\"\n";
  for (const std::string& fragment :
       {std::string("mixed-port: 7890"), std::string("proxies:"), socks, http, check,
        std::string("proxy-groups:"), std::string("name: \"PROXY\""), std::string("- DIRECT"),
        std::string("rules:"), std::string("MATCH,PROXY")})
    EXPECT_NE(r.body.find(fragment), std::string::npos) << fragment;
  // The last "  - " starts the last list item and its text follows four characters later: an item
  // at offset 100 needs MATCH at 104. MATCH takes all traffic, so a rule after it would never
  // apply.
  EXPECT_EQ(r.body.rfind("MATCH,PROXY"), r.body.rfind("  - ") + 4) << "MATCH is the last rule";
  // Every line's proxy is in the profile.
  for (const auto& line : get("/v1/lines", {}, {{"X-TW-Caps", kCaps}}).json()["lines"])
    EXPECT_NE(r.body.find("\"" + line["proxy_name"].get<std::string>() + "\""), std::string::npos);

  // The capabilities must be the same as in the first request, because the tag changes with the
  // lines they select.
  const Response same = get("/v1/profile", {}, {{"X-TW-Caps", kCaps}, {"If-None-Match", etag}});
  EXPECT_EQ(same.status, 304);
  EXPECT_TRUE(same.body.empty());
  EXPECT_TRUE(same.header("x-tw-signature").empty()) << "a 304 carries no signature";
  // A tag that does not match gets the whole profile again. The inner quotes are part of the tag.
  EXPECT_EQ(get("/v1/profile", {}, {{"X-TW-Caps", kCaps}, {"If-None-Match", "\"other\""}}).status,
            200);
  EXPECT_NE(get("/v1/profile", {}, {{"X-TW-Caps", "trojan"}}).header("etag"), etag)
      << "other lines, other tag";
}

// The check page answers a fetch with 204 and nothing else; other methods are refused.
TEST_F(Content, TheCheckPageAnswersNoContent) {
  // The port is taken from the running gateway's file and not fixed in the test.
  const int port = linesFile(gw)["check"].get<int>();
  struct Case {
    const char* request;
    const char* status;
  };
  for (const Case& c :
       {Case{"GET /generate_204 HTTP/1.1\r\nHost: localhost\r\n\r\n", "HTTP/1.1 204 "},
        Case{"HEAD / HTTP/1.1\r\nHost: localhost\r\n\r\n", "HTTP/1.1 204 "},
        Case{"POST / HTTP/1.1\r\nContent-Length: 0\r\n\r\n", "HTTP/1.1 405 "}}) {
    SCOPED_TRACE(c.request);
    // A bare socket shows the answer's exact bytes, status line and headers included. Each case
    // opens its own connection.
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    // Port and address go into the structure in network byte order.
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    const std::string request = c.request;
    ::send(fd, request.data(), request.size(), MSG_NOSIGNAL);
    std::string answer;
    char chunk[512];
    // Reads until recv() returns 0 or an error, since an answer can arrive in pieces. The requests
    // do not ask for the connection to be closed, so the loop relies on the server closing it
    // after the answer.
    for (ssize_t n; (n = ::recv(fd, chunk, sizeof chunk, 0)) > 0;)
      answer.append(chunk, static_cast<size_t>(n));
    ::close(fd);
    // The expected text ends in a space, so the status code is compared whole.
    EXPECT_EQ(answer.rfind(c.status, 0), 0u) << answer;
    // All three answers must state an empty body, the 405 too.
    EXPECT_NE(answer.find("Content-Length: 0\r\n"), std::string::npos) << answer;
  }
}

TEST_F(Content, ProfileRefusedWhenServiceIsBlocked) {
  struct Case {
    Json control;
    const char* path;
    const char* code;
  };
  // The cases run on one gateway and build on each other. The second lifts the expiry set by the
  // first, so that the quota is what blocks. The third leaves the quota exhausted and still
  // expects CLIENT_TOO_OLD, so the version refusal comes before the quota one.
  const std::vector<Case> cases = {
      {{{"plan_expired", true}}, "/account", "PLAN_EXPIRED"},
      {{{"plan_expired", false}, {"quota_exhausted", true}}, "/account", "QUOTA_EXHAUSTED"},
      {{{"min_client_version", "9.0.0"}}, "/settings", "CLIENT_TOO_OLD"},
  };
  for (const auto& c : cases) {
    gw.control(c.path, c.control);
    EXPECT_EQ(get("/v1/profile", {}, {{"X-TW-Caps", kCaps}}).json()["code"], c.code);
  }
}

TEST_F(Content, ListsAndDetails) {
  const Json notices = get("/v1/notices", "page=1&page_size=20").json();
  EXPECT_EQ(notices["page"], 1);
  EXPECT_EQ(notices["page_size"], 20);
  EXPECT_EQ(notices["total"], 3);
  EXPECT_FALSE(notices["has_more"].get<bool>());
  const std::string id = notices["items"][0]["id"].get<std::string>();
  EXPECT_FALSE(get("/v1/notices/" + id).json()["notice"]["content"].get<std::string>().empty());
  EXPECT_EQ(get("/v1/notices/none").json()["code"], "NOT_FOUND");
  // Three notices at two a page leave 3 - 2 = 1 for the second page.
  const Json small = get("/v1/notices", "page=2&page_size=2").json();
  EXPECT_EQ(small["items"].size(), 1u);

  EXPECT_EQ(get("/v1/plans", "page=1&page_size=20").json()["items"].size(), 2u);
  const Json checks = get("/v1/service-checks").json();
  EXPECT_GE(checks["services"].size(), 1u);
  EXPECT_EQ(checks["services"][0]["probe_url"].get<std::string>().rfind("https://", 0), 0u);
  const Json invite = get("/v1/invite").json();
  EXPECT_EQ(invite["codes"][0]["code"], "FRND2345");
  EXPECT_TRUE(invite["commission"].is_object());
  const Json link = post("/v1/account/web-link", {{"target", "renew"}}).json();
  EXPECT_EQ(link["url"].get<std::string>().rfind("https://", 0), 0u);
  // lastNonce() belongs to the latest call, so this has to be checked before the device sends
  // another request.
  EXPECT_EQ(link["request_nonce"], device.lastNonce());
}

TEST_F(Content, ExitIpPlainOrAuthorized) {
  // Sent without the device's session. The answer is signed all the same, and its authenticated
  // field tells the two kinds of call apart.
  const Response plain = gw.send("GET", "/v1/net/exit-ip");
  ASSERT_EQ(plain.status, 200);
  EXPECT_TRUE(gw.signedByGateway(plain));
  // The test reaches the gateway over loopback, so this is the address the gateway sees.
  EXPECT_EQ(plain.json()["ip"], "127.0.0.1");
  EXPECT_FALSE(plain.json()["authenticated"].get<bool>());
  EXPECT_TRUE(get("/v1/net/exit-ip").json()["authenticated"].get<bool>());
}

TEST_F(Content, ReleaseIsPlainAndCanBeWithdrawn) {
  const Response r = gw.send("GET", "/v1/release?platform=macos&channel=stable");
  ASSERT_EQ(r.status, 200);
  EXPECT_TRUE(gw.signedByGateway(r));
  const Json j = r.json();
  EXPECT_EQ(j["type"], "release");
  EXPECT_EQ(j["platform"], "macos");
  EXPECT_EQ(j["channel"], "stable");
  // A SHA-256 is 32 bytes, which makes 64 hex digits.
  EXPECT_EQ(j["sha256"].get<std::string>().size(), 64u);
  // The abi appears only when the request names one, as the next check does.
  EXPECT_FALSE(j.contains("abi"));
  EXPECT_EQ(gw.send("GET", "/v1/release?platform=macos&channel=stable&abi=arm64").json()["abi"],
            "arm64");
  // Replaces the release that is offered; the value false further down withdraws it, and the same
  // request then gets NOT_FOUND.
  gw.control("/settings",
             {{"release", {{"version", "9.9.9"}, {"type", "release"}, {"channel", "stable"}}}});
  EXPECT_EQ(gw.send("GET", "/v1/release?platform=macos&channel=stable").json()["version"], "9.9.9");
  gw.control("/settings", {{"release", false}});
  EXPECT_EQ(gw.send("GET", "/v1/release?platform=macos&channel=stable").json()["code"],
            "NOT_FOUND");
}

TEST_F(Content, ShopQuoteOrderCheckoutCancel) {
  const Json shop = get("/v1/shop").json()["shop"];
  EXPECT_FALSE(shop["prices"].empty());
  EXPECT_EQ(shop["account"]["plan"], "premium");
  EXPECT_TRUE(shop["account"]["pending_order"].is_null());

  // The same request is used for the quote and for the orders, so price and order are about the
  // same purchase.
  const Json buy = {
      {"kind", "buy"}, {"plan", "premium"}, {"period", "monthly"}, {"seats", {{"phone", 3}}}};
  const Json quote = post("/v1/shop/quote", buy).json()["quote"];
  EXPECT_EQ(quote["kind"], "buy");
  // Three phone seats at 539 each: 1617 before the discount.
  EXPECT_EQ(quote["detail"]["subtotal"], 3 * 539);
  EXPECT_EQ(quote["detail"]["discount_pct"], 92);
  // The discount field is an amount in the unit of the subtotal, not a percentage, so the total is
  // a plain difference.
  EXPECT_EQ(quote["total_cents"],
            quote["detail"]["subtotal"].get<int>() - quote["detail"]["discount"].get<int>());
  // An unknown plan is answered with a code. A request the account's state does not allow, like
  // the upgrade after it, is told by its reason.
  EXPECT_EQ(post("/v1/shop/quote", {{"kind", "buy"}, {"plan", "gold"}}).json()["code"],
            "INVALID_REQUEST");
  EXPECT_EQ(post("/v1/shop/quote", {{"kind", "upgrade"}, {"seats", {{"any", 1}}}}).json()["reason"],
            "plan_running");

  // From here on the order is pending in the gateway, and the steps below depend on that.
  const Response created = post("/v1/shop/orders", buy);
  ASSERT_EQ(created.status, 200) << created.body;
  EXPECT_EQ(created.json()["request_nonce"], device.lastNonce());
  const Json order = created.json()["order"];
  const std::string no = order["trade_no"].get<std::string>();
  EXPECT_EQ(order["status"], "pending");
  EXPECT_EQ(order["kind"], "buy");
  // One pending order blocks the next, so every later order in this test waits until the one
  // before it is cancelled or paid.
  EXPECT_EQ(post("/v1/shop/orders", buy).json()["reason"], "pending_order");
  EXPECT_EQ(get("/v1/shop").json()["shop"]["account"]["pending_order"], no);
  EXPECT_EQ(get("/v1/shop/orders/" + no).json()["order"]["trade_no"], no);
  // A refused payment method leaves the order pending, which the cancel after it needs.
  EXPECT_EQ(post("/v1/shop/orders/" + no + "/checkout", {{"method", "bitcoin"}}).json()["reason"],
            "payment_method");
  EXPECT_EQ(post("/v1/shop/orders/" + no + "/cancel").json()["order"]["status"], "cancelled");
  // Only a pending order can be cancelled, so the second cancel is refused.
  EXPECT_EQ(post("/v1/shop/orders/" + no + "/cancel").json()["reason"], "not_pending");

  // Paid from the balance (1500 cents) at once; by card through a payment page.
  const Json pack = {{"kind", "traffic"}, {"gb", 100}};
  const std::string packNo =
      post("/v1/shop/orders", pack).json()["order"]["trade_no"].get<std::string>();
  const Json paid =
      post("/v1/shop/orders/" + packNo + "/checkout", {{"method", "balance"}}).json()["payment"];
  EXPECT_EQ(paid["type"], "paid");
  EXPECT_EQ(paid["status"], "completed");
  // Possible now because the balance payment completed the traffic order.
  const std::string cardNo =
      post("/v1/shop/orders", buy).json()["order"]["trade_no"].get<std::string>();
  const Json page =
      post("/v1/shop/orders/" + cardNo + "/checkout", {{"method", "card"}}).json()["payment"];
  EXPECT_EQ(page["type"], "url");
  EXPECT_EQ(page["status"], "pending");
  EXPECT_EQ(page["data"].get<std::string>().rfind("https://", 0), 0u);
  // The card page stays unpaid until the payment provider (the control) confirms it.
  EXPECT_EQ(get("/v1/shop/orders/" + cardNo).json()["order"]["status"], "pending");
  // Plays the payment provider's confirmation, without which the card order would stay pending.
  gw.control("/orders/pay", {{"trade_no", cardNo}});
  EXPECT_EQ(get("/v1/shop/orders/" + cardNo).json()["order"]["status"], "completed");
  EXPECT_EQ(get("/v1/shop").json()["shop"]["account"]["plan"], "premium");

  const Json history = get("/v1/orders", "page=1&page_size=20").json();
  // The cancelled order, the traffic pack and the card order: a cancelled one stays in the
  // history, while the refused attempt left no entry.
  EXPECT_EQ(history["total"], 3);
  EXPECT_EQ(history["items"][0]["trade_no"], cardNo) << "newest first";
}

TEST_F(Content, ShopPeriodsPacksMethodsAndRefusals) {
  const Json shop = get("/v1/shop").json()["shop"];
  // A set drops periods that occur in several prices and makes the comparison independent of their
  // order.
  std::set<std::string> periods;
  for (const Json& p : shop["prices"]) periods.insert(p["period"].get<std::string>());
  EXPECT_EQ(periods,
            (std::set<std::string>{"monthly", "quarterly", "half_yearly", "yearly", "two_yearly"}));
  // Looks at the last entry, so the order of the packs matters here.
  EXPECT_EQ(shop["packs"].back()["gb"], 2048);
  EXPECT_EQ(shop["payment_methods"].size(), 3u);

  // Alipay answers a code to scan; the order waits for the control.
  const Json pack = {{"kind", "traffic"}, {"gb", 1024}};
  const std::string qrNo =
      post("/v1/shop/orders", pack).json()["order"]["trade_no"].get<std::string>();
  const Json qr = post("/v1/shop/orders/" + qrNo + "/checkout", {{"method", "alipay"}}).json();
  EXPECT_EQ(qr["payment"]["type"], "qrcode");
  EXPECT_EQ(qr["payment"]["status"], "pending");
  // Paid so that no order is pending when the later steps make new ones.
  gw.control("/orders/pay", {{"trade_no", qrNo}});

  struct Case {
    Json account;
    Json request;
    std::string reason;
  };
  // Each case sets the account and then asks for a quote, and settings stay in place between
  // cases. The plan is premium from the second case on; the third lets it expire, and the fourth
  // lifts that again and empties the period. Moving a case changes what the next one meets.
  const std::vector<Case> refusals = {
      {{{"plan", "normal"}},
       {{"kind", "buy"}, {"plan", "premium"}, {"period", "monthly"}, {"seats", {{"phone", 1}}}},
       "use_upgrade"},
      {{{"plan", "premium"}},
       {{"kind", "buy"}, {"plan", "normal"}, {"period", "monthly"}, {"seats", {{"any", 1}}}},
       "plan_running"},
      {{{"plan_expired", true}}, {{"kind", "traffic"}, {"gb", 100}}, "not_running"},
      {{{"plan_expired", false}, {"period", ""}},
       {{"kind", "add_seats"}, {"add", {{"phone", 1}}}},
       "no_period"},
  };
  for (const Case& c : refusals) {
    gw.control("/account", c.account);
    // Only quotes are asked for, so no case leaves a pending order behind.
    EXPECT_EQ(post("/v1/shop/quote", c.request).json()["reason"], c.reason) << c.request.dump();
  }
  // Undoes what the cases left, above all the empty period, before orders are made again.
  gw.control("/account", {{"plan", "premium"}, {"period", "monthly"}, {"plan_expired", false}});

  // No online method: the order is paid in a store; a free order is paid at once.
  gw.control("/shop", {{"payment_methods", Json::array()}});
  EXPECT_TRUE(get("/v1/shop").json()["shop"]["payment_methods"].empty());
  // The control makes this order itself and returns its number, so it does not depend on what the
  // shop would accept from the device.
  const std::string storeNo =
      gw.control("/orders/pending", Json::object())["trade_no"].get<std::string>();
  // With no method offered, the empty method is refused. The same empty method completes a free
  // order further down.
  EXPECT_EQ(post("/v1/shop/orders/" + storeNo + "/checkout", {{"method", ""}}).json()["code"],
            "NOT_SUPPORTED");
  // Settles the store order from the control's side, since a pending one would block the free
  // order that follows.
  gw.control("/orders/pay", {{"trade_no", storeNo}});
  gw.control("/shop", {{"free", true}});
  const std::string freeNo =
      post("/v1/shop/orders", pack).json()["order"]["trade_no"].get<std::string>();
  const Json free = post("/v1/shop/orders/" + freeNo + "/checkout", {{"method", ""}}).json();
  EXPECT_EQ(free["payment"]["type"], "paid");
  EXPECT_EQ(free["payment"]["status"], "completed");
  gw.control("/shop", {{"free", false}, {"payment_methods", {"balance", "card", "alipay"}}});
}

TEST_F(Content, InvitationStatesFollowTheControl) {
  const Json full = get("/v1/invite").json();
  EXPECT_EQ(full["codes"].size(), 1u);
  EXPECT_FALSE(full["invite_url"].is_null());
  gw.control("/invite", {{"link", false}, {"withdrawable", false}, {"hold_days", 1}});
  const Json noLink = get("/v1/invite").json();
  EXPECT_TRUE(noLink["invite_url"].is_null());
  // Turning the link off clears the addresses only; the code itself is still listed.
  EXPECT_TRUE(noLink["codes"][0]["url"].is_null());
  EXPECT_FALSE(noLink["commission"]["withdrawable"].get<bool>());
  EXPECT_EQ(noLink["commission"]["hold_days"], 1);
  // The earlier settings stay in force; this one empties the list of codes as well.
  gw.control("/invite", {{"codes", false}});
  EXPECT_TRUE(get("/v1/invite").json()["codes"].empty());
}

TEST_F(Content, TicketsOneOpenAtATime) {
  const Response created = post("/v1/tickets", {{"subject", "Slow line"},
                                                {"level", "medium"},
                                                {"message", "Tokyo is slow"},
                                                {"diagnostic", {{"v", 1}}}});
  ASSERT_EQ(created.status, 200) << created.body;
  EXPECT_EQ(created.json()["request_nonce"], device.lastNonce());
  const Json ticket = created.json()["ticket"];
  // The id is needed for the control's reply and for each later step on this ticket.
  const std::string id = ticket["id"].get<std::string>();
  EXPECT_EQ(ticket["status"], "open");
  // The diagnostic was sent without a filename, so the attachment gets this one. The next test
  // sends a name and finds it kept.
  EXPECT_EQ(ticket["messages"][0]["attachments"][0]["filename"], "diagnostic.json");
  EXPECT_EQ(post("/v1/tickets", {{"subject", "Again"}, {"message", "x"}}).json()["code"],
            "TICKET_ALREADY_OPEN");

  // Answers as staff, which the device cannot do itself. It adds a second message and turns
  // reply_status to replied.
  gw.control("/tickets/reply", {{"ticket_id", id}, {"message", "Try Hong Kong"}});
  const Json read = get("/v1/tickets/" + id).json()["ticket"];
  EXPECT_EQ(read["reply_status"], "replied");
  EXPECT_EQ(read["messages"][1]["from"], "staff");
  // Three messages: the opening one, the staff's answer and this reply.
  EXPECT_EQ(post("/v1/tickets/" + id + "/replies", {{"message", "Thanks"}})
                .json()["ticket"]["messages"]
                .size(),
            3u);
  EXPECT_EQ(post("/v1/tickets/" + id + "/close").json()["ticket"]["status"], "closed");
  // A closed ticket takes no further replies, although it can still be listed.
  EXPECT_EQ(post("/v1/tickets/" + id + "/replies", {{"message", "More"}}).json()["code"],
            "TICKET_CLOSED");
  // The refused second ticket was not stored, so the total is one and not two.
  EXPECT_EQ(get("/v1/tickets", "page=1&page_size=20").json()["total"], 1);
  EXPECT_EQ(post("/v1/tickets", {{"subject", "New"}, {"message", "y"}}).status, 200)
      << "a closed one frees the way";
}

TEST_F(Content, TicketTextsOverTheirCapsAreRefusedAndTheBundleKeepsItsName) {
  std::string accented;
  for (int i = 0; i < 120; ++i) accented += "\u00e9";  // two bytes each, one character
  struct Case {
    std::string subject, message;
    bool taken;
  };
  // The caps are 120 characters for the subject and 4000 for the message. The first two cases
  // exceed one cap each by a single character. The third meets both exactly: its subject is 240
  // bytes but 120 characters, so a cap counted in bytes would refuse it. It comes last because a
  // taken ticket stays open and would block a later one.
  const std::vector<Case> cases = {{std::string(121, 's'), "m", false},
                                   {"s", std::string(4001, 'm'), false},
                                   {accented, std::string(4000, 'm'), true}};
  std::string id;
  for (const Case& c : cases) {
    // The trace shows the subject's size in bytes, so the cases appear as 121, 1 and 240.
    SCOPED_TRACE(c.subject.size());
    const Response r = post("/v1/tickets", {{"subject", c.subject},
                                            {"message", c.message},
                                            {"diagnostic", {{"filename", "tw-diag.txt.gz"}}}});
    if (!c.taken) {
      EXPECT_EQ(r.status, 400);
      EXPECT_EQ(r.json()["code"], "INVALID_REQUEST");
      continue;
    }
    ASSERT_EQ(r.status, 200) << r.body;
    // Kept for the checks after the loop; only the accepted case sets it.
    id = r.json()["ticket"]["id"].get<std::string>();
    EXPECT_EQ(r.json()["ticket"]["messages"][0]["attachments"][0]["filename"], "tw-diag.txt.gz");
  }
  // An empty id would turn the paths below into other addresses and make their answers
  // meaningless.
  ASSERT_FALSE(id.empty());
  // Replies have the same cap as the opening message: 4001 characters are one too many.
  EXPECT_EQ(
      post("/v1/tickets/" + id + "/replies", {{"message", std::string(4001, 'r')}}).json()["code"],
      "INVALID_REQUEST");
  // The refused reply was not stored, so the opening message is still the only one.
  EXPECT_EQ(get("/v1/tickets/" + id).json()["ticket"]["messages"].size(), 1u);
}

}  // namespace
