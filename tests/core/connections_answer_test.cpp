// The connections answer read straight into records: the same records, the same leftovers and
// the same refusals as decoding the whole answer as a tree.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/connections_answer.h"
#include "core/core_frames.h"

namespace tw::core {
namespace {

// Feeds answer texts to readConnectionsAnswer and checks the records it returns and what stays of
// the object. The texts start from this template: connection() fills in one record and answer()
// wraps records in a frame. Where the result is an object, plain() decodes the same text as a
// whole tree and the two record lists must be equal. A second test feeds it texts that must make
// it throw.
const char* kConnection =
    R"({"id":"c%","metadata":{"network":"tcp","type":"HTTP","sourceIP":"127.0.0.1",
"sourcePort":"5000","destinationIP":"10.0.0.1","destinationPort":"443","host":"h%.test","uid":0,
"process":"curl","processPath":"","remoteDestination":"","specialProxy":"","specialRules":"",
"sourceGeoIP":["CN"],"dnsMode":"normal"},"upload":12,"download":%,"start":"2025-03-01T10:00:00Z",
"chains":["HK %","Proxy"],"rule":"Match","rulePayload":""})";

std::string connection(int i) {
  std::string text = kConnection;
  // Ends because the digits put in hold no '%'. For 3 the four marks become id "c3", host
  // "h3.test", download 3 and chain "HK 3".
  for (std::size_t at; (at = text.find('%')) != std::string::npos;)
    text.replace(at, 1, std::to_string(i));
  return text;
}

// Joined as plain text so a case can put in repeated keys or odd elements; before must end with a
// comma and after must start with one.
std::string answer(const std::string& connections, const std::string& before = "",
                   const std::string& after = "") {
  return R"({"id":"7","result":{)" + before + R"("connections":[)" + connections + "]" + after +
         "}}";
}

// The plain road: the whole answer as a tree, then its records.
std::vector<TrackerInfo> plain(const std::string& text) {
  const Json object =
      decodeFrameObject(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
  // Needs a text with a result key: the object is const, so the lookup cannot add one.
  return trackerInfosOf(object["result"]);
}

TEST(ConnectionsAnswer, ReadsTheRecordsAndKeepsTheRest) {
  struct Case {
    const char* what;
    std::string text;
    std::size_t records;
    Json result;  // what stays of the result
  };
  const std::string three = connection(1) + "," + connection(2) + "," + connection(3);
  // The repeated-key case closes the first list after three records and opens a second with one,
  // so 1 is expected, not 4. A connections value that is no list stays in the result.
  const std::vector<Case> cases = {
      {"records", answer(three, R"("downloadTotal":5,)", R"(,"uploadTotal":[1,{"a":null}])"), 3,
       Json::parse(R"({"downloadTotal":5,"uploadTotal":[1,{"a":null}]})")},
      {"none", answer(""), 0, Json::object()},
      {"elements that are no objects are skipped",
       answer("1,[2,[3]],\"x\"," + connection(4) + ",null"), 1, Json::object()},
      {"a repeated key: the last one holds", answer(three + "],\"connections\":[" + connection(9)),
       1, Json::object()},
      {"a result that is no object", R"({"id":"7","result":[1,2]})", 0, Json::parse("[1,2]")},
      {"no result", R"({"id":"7"})", 0, Json()},
      {"connections that are no list", R"({"result":{"connections":{"a":1}}})", 0,
       Json::parse(R"({"connections":{"a":1}})")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const ConnectionsAnswer read = readConnectionsAnswer(c.text);
    EXPECT_EQ(read.connections.size(), c.records);
    // The cases whose result is a list or is absent have no records for plain() to read.
    if (c.text.find("\"result\":{") != std::string::npos)
      EXPECT_EQ(read.connections, plain(c.text));
    const auto result = read.object.find("result");
    // An absent result counts as null, as the "no result" case expects.
    EXPECT_EQ(result == read.object.end() ? Json() : *result, c.result);
  }
  // The envelope keeps its other keys, in order.
  const auto read = readConnectionsAnswer(
      R"({"id":"7","result":{"connections":[]},"file":null,"error":{"code":"x","message":"m"}})");
  // Compared as text, so the order of the keys counts too.
  EXPECT_EQ(read.object.dump(),
            R"({"id":"7","result":{},"file":null,"error":{"code":"x","message":"m"}})");
}

TEST(ConnectionsAnswer, RefusesWhatTheTreeRefuses) {
  struct Case {
    const char* what;
    std::string text;
  };
  // The cut at 200 falls inside the metadata. Position 8 lies inside the id string, where 0xC3
  // wants a continuation byte and 0x28 is none. The 600 brackets are balanced, so only their depth
  // is wrong.
  const std::vector<Case> frameErrors = {
      {"not JSON", "{not json"},
      {"no object", "[1,2]"},
      {"a scalar", "7"},
      {"cut short", answer(connection(1)).substr(0, 200)},
      {"trailing text", answer("") + " x"},
      {"bad UTF-8", answer("").insert(8, "\xC3\x28")},
      {"nested too deep",
       R"({"result":{"connections":[)" + std::string(600, '[') + std::string(600, ']') + "]}}"},
  };
  for (const auto& c : frameErrors) {
    SCOPED_TRACE(c.what);
    EXPECT_THROW(readConnectionsAnswer(c.text), CoreFrameError);
  }
  // An element that is an object but no connection fails the whole read, as the tree's does.
  const std::string broken = answer(connection(1) + R"(,{"id":"x"})");
  EXPECT_ANY_THROW(plain(broken));
  EXPECT_ANY_THROW(readConnectionsAnswer(broken));
}

}  // namespace
}  // namespace tw::core
