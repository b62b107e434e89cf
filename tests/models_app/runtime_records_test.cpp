/*
 * Tests the records that describe a running session: delays, connections, DNS queries, log lines
 * and traffic, and then the list states that filter them. The records are mostly read from JSON as
 * the tests go, and the list tests put them into shared immutable vectors. A state's list method
 * applies its keywords and query to those vectors and leaves the source items as they are.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "models/app/delay_state.h"
#include "models/app/list_view_state.h"
#include "models/app/traffic.h"

namespace tw {
namespace {

// Builds a complete connection, so that a test varies only what it needs. The host is the id plus
// .example, which lets a query find one connection; the uid is a fraction-typed number on purpose,
// and the rule is the same for all.
Json connection(const std::string& id, const std::string& process, const Json& chains) {
  return Json{{"id", id},
              {"start", "2024-01-02T03:04:05.123456789Z"},
              {"metadata", {{"process", process}, {"host", id + ".example"}, {"uid", 501.0}}},
              {"chains", chains},
              {"rule", "Match"},
              {"rulePayload", ""}};
}

TEST(DelayState, Order) {
  std::vector<DelayState> d{{120, false}, {0, false},  {-1, false},
                            {35, false},  {-2, false}, {-5, false}};
  // Measured delays come first, fastest leading, then 0, -1, other negatives, and -2 at the very
  // end. Plain numeric order would put the negatives in front.
  std::sort(d.begin(), d.end(),
            [](const DelayState& a, const DelayState& b) { return a.compareTo(b) < 0; });
  std::vector<int64_t> order;
  for (const auto& s : d) order.push_back(s.delay);
  EXPECT_EQ(order, (std::vector<int64_t>{35, 120, 0, -1, -5, -2}));
  // With equal delays, the entry whose flag is true sorts first; equal pairs compare as 0, as a
  // sort needs.
  EXPECT_LT((DelayState{80, true}.compareTo({80, false})), 0);
  EXPECT_GT((DelayState{80, false}.compareTo({80, true})), 0);
  EXPECT_EQ((DelayState{80, true}.compareTo({80, true})), 0);
}

TEST(TrackerInfo, ReadingAndTexts) {
  const auto t = fromJson<TrackerInfo>(
      Json::parse(R"({"id": "1", "upload": 12.9, "start": "2024-01-02T03:04:05Z",
      "metadata": {"uid": 501, "process": "curl", "dnsMode": "fake-ip", "destinationIP": "1.2.3.4"},
      "chains": ["HK", "Proxy"], "rule": "Match", "rulePayload": ""})"));
  // A fractional byte count is cut, 12.9 to 12, and a speed that was not sent stays empty instead
  // of becoming 0.
  EXPECT_EQ(t.upload, 12);
  EXPECT_FALSE(t.downloadSpeed);
  EXPECT_EQ(t.metadata.dnsMode, DnsMode::fakeIp);
  // No host was given, so the destination address serves as the title.
  EXPECT_EQ(t.title(), "1.2.3.4");
  EXPECT_EQ(t.progressText(), "curl(501)");
  TrackerInfo u = t;
  u.metadata.uid = 0;
  // A uid of 0 is left out of the text, and without a process name the text is empty.
  EXPECT_EQ(u.progressText(), "curl");
  u.metadata.process = "";
  EXPECT_EQ(u.progressText(), "");
  EXPECT_EQ(fromJson<TrackerInfo>(toJson(t)), t);

  // Each document breaks one rule: required keys missing, an unreadable start time, an unknown
  // dnsMode.
  for (
      const char* bad :
      {R"({"id": "1"})",
       R"({"id": "1", "start": "x", "metadata": {}, "chains": [], "rule": "", "rulePayload": ""})",
       R"({"id": "1", "start": "2024-01-02T03:04:05Z", "metadata": {"dnsMode": "odd"}, "chains": [], "rule": "", "rulePayload": ""})"})
    EXPECT_THROW(fromJson<TrackerInfo>(Json::parse(bad)), FormatException) << bad;
}

TEST(TrackerInfo, Snapshot) {
  // A snapshot of another shape counts as having no connections.
  for (const char* shape :
       {"null", "[]", "{}", R"({"connections": null})", R"({"connections": {}})"})
    EXPECT_TRUE(trackerInfosOf(Json::parse(shape)).empty()) << shape;
  // The bare number among the connections is skipped, but an object lacking required keys, added
  // below, makes the whole read fail.
  Json snap = {{"connections", Json::array({3, connection("a", "curl", Json::array({"DIRECT"}))})}};
  EXPECT_EQ(trackerInfosOf(snap).size(), 1u);
  snap["connections"].push_back(Json{{"id", "broken"}});
  EXPECT_THROW(trackerInfosOf(snap), FormatException);
}

TEST(DnsQuery, TagsAndFailures) {
  const auto q = fromJson<DnsQuery>(Json::parse(
      R"({"domain": "a.example", "type": "A", "initiator": "robot", "cached": true, "rcode": "SERVFAIL", "time": "2024-01-02T03:04:05Z"})"));
  // An unknown initiator is dropped and so adds no tag, unlike an unknown dnsMode in a connection,
  // which is an error.
  EXPECT_FALSE(q.initiator);
  EXPECT_EQ(q.resultTags(), (std::vector<std::string>{"Cache", "SERVFAIL"}));
  EXPECT_EQ(q.tags().front(), "A");
  EXPECT_TRUE(q.isFailed());
  struct Case {
    const char* rcode;
    bool failure;
  };
  // An empty code is no failure, and NOERROR is matched with its exact case, so noerror counts as
  // one.
  for (const auto& c :
       std::vector<Case>{{"", false}, {"NOERROR", false}, {"SERVFAIL", true}, {"noerror", true}}) {
    DnsQuery d = q;
    d.rcode = c.rcode;
    EXPECT_EQ(d.hasFailureRcode(), c.failure) << c.rcode;
  }
  DnsQuery ok = q;
  ok.initiator = DnsQueryInitiator::proxy;
  ok.cached = false;
  ok.rcode = "NOERROR";
  ok.answers = {"1.1.1.1", "2.2.2.2"};
  // A successful code adds no tag of its own, which leaves just the initiator's.
  EXPECT_EQ(ok.resultTags(), std::vector<std::string>{"Proxies"});
  EXPECT_EQ(ok.summary(), "1.1.1.1, 2.2.2.2");
  // An error takes the place of the answers in the summary.
  ok.error = "timeout";
  EXPECT_EQ(ok.summary(), "timeout");
  EXPECT_THROW(fromJson<DnsQuery>(Json::parse(R"({"domain": "a", "type": "A"})")), FormatException);
}

TEST(Log, ReadingStampsNow) {
  const auto l = fromJson<Log>(
      Json::parse(R"({"LogLevel": "warning", "Payload": "x", "dateTime": "2000-01-01 00:00:00"})"));
  EXPECT_EQ(l.logLevel, LogLevel::warning);
  EXPECT_EQ(l.payload, "x");
  // The time in the document is ignored and the moment of reading is used; the 19 characters
  // checked next are the length of the same date and time layout.
  EXPECT_NE(l.dateTime, "2000-01-01 00:00:00");
  EXPECT_EQ(l.dateTime.size(), 19u);
  EXPECT_EQ(fromJson<Log>(Json::object()).logLevel, LogLevel::info);
  EXPECT_THROW(fromJson<Log>(Json::parse(R"({"LogLevel": "loud"})")), FormatException);
  const auto app = Log::app("hello");
  EXPECT_EQ(app.logLevel, LogLevel::info);
  EXPECT_EQ(toJson(app)["Payload"], "hello");
}

TEST(Traffic, KeepsFractionsAndTitles) {
  const auto t = fromJson<Traffic>(Json::parse(R"({"up": 12.9})"));
  // Rates keep their fraction, unlike the byte counts of a connection.
  EXPECT_EQ(t.up, 12.9);
  // Upload is on the first line, download on the second: 2048 / 1024 = 2 KB/s.
  EXPECT_EQ((Traffic{2048, 0}.trayTitle()), "2 KB/s\n0 B/s");
}

TEST(ListViewState, FilteringOfConnections) {
  std::vector<TrackerInfo> items;
  items.push_back(fromJson<TrackerInfo>(connection("a", "curl", Json::array({"Proxy", "HK"}))));
  items.push_back(fromJson<TrackerInfo>(connection("b", "wget", Json::array({"DIRECT"}))));
  TrackerInfosState s;
  s.items = std::make_shared<const std::vector<TrackerInfo>>(items);
  EXPECT_FALSE(s.isSearching());
  // This compares the shared pointers, not the contents.
  EXPECT_EQ(s.list(), s.items);  // no copy without a filter
  // A query of spaces alone is treated as no query.
  s.query = "   ";
  EXPECT_FALSE(s.isSearching());
  EXPECT_EQ(s.list()->size(), 2u);

  s.keywords = {"HK"};
  EXPECT_EQ(s.list()->size(), 1u);
  // Keywords must all match: connection a has HK in its chains but not JP, so nothing is left.
  s.keywords = {"HK", "JP"};
  EXPECT_TRUE(s.list()->empty());
  // The process name works as a keyword too, not just the chains.
  s.keywords = {"wget"};
  EXPECT_EQ(s.list()->front().id, "b");
  s.keywords = {};
  // Case does not matter. Both connections carry the rule Match, so it is the host that singles
  // out a.
  s.query = "A.EXAMPLE match";
  // The same cache is passed twice, and the second call must give the same result as the first.
  SearchCache cache;
  EXPECT_EQ(s.list(&cache)->size(), 1u);
  EXPECT_EQ(s.list(&cache)->front().id, "a");
}

TEST(ListViewState, FilteringOfLogsAndQueries) {
  LogsState logs;
  Log warn;
  warn.logLevel = LogLevel::warning;
  warn.payload = "Disk almost full";
  Log info = Log::app("started");
  logs.items = std::make_shared<const std::vector<Log>>(std::vector<Log>{warn, info});
  logs.keywords = {"warning"};
  EXPECT_EQ(logs.list()->size(), 1u);
  // A log line has one level, so two level keywords together match nothing.
  logs.keywords = {"warning", "info"};
  EXPECT_TRUE(logs.list()->empty());
  logs.keywords = {};
  logs.query = "info";  // the level's name is searched too
  EXPECT_EQ(logs.list()->front().payload, "started");

  DnsQueriesState queries;
  DnsQuery q;
  q.domain = "a.example";
  q.type = "AAAA";
  q.cached = true;
  queries.items = std::make_shared<const std::vector<DnsQuery>>(std::vector<DnsQuery>{q});
  queries.keywords = {"Cache", "AAAA"};
  EXPECT_EQ(queries.list()->size(), 1u);
  // A keyword must equal a whole tag: A is only a part of AAAA, so the query is filtered out.
  queries.keywords = {"A"};
  EXPECT_TRUE(queries.list()->empty());
}

}  // namespace
}  // namespace tw
