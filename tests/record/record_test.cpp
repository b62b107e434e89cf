/*
 * Checks how one fields() table drives reading, writing, the text form and hashing of a record.
 * Sample combines plain values, lists, optionals, enums, an ordered map and the nested Inner, and
 * gives some fields rules of their own. base() supplies the one key Sample cannot do without, and
 * several tests change a single key on top of it to see how that field reacts.
 */
#include <gtest/gtest.h>

#include "enum/core_enums.h"
#include "enum/profile_enums.h"
#include "record/record.h"

namespace tw {
namespace {

struct Inner {
  bool on = true;
  std::string name;
  bool operator==(const Inner&) const = default;
  static constexpr std::string_view recordName = "Inner";
  static const auto& fields() {
    static const auto t = std::make_tuple(field("on", &Inner::on), field("name", &Inner::name));
    return t;
  }
};

struct Sample {
  bool enable = false;
  // The initial values double as the defaults for keys that are missing or null.
  int port = 7890;
  int64_t id = 0;
  double ratio = 0.5;
  std::string secret = "abc";
  std::vector<std::string> list;
  std::optional<int> limit;
  std::optional<int> hidden;
  DnsMode mode = DnsMode::redirHost;
  // Its initial value matches the text in base(), which is why reading base() gives a record equal
  // to Sample{}.
  DnsMode required = DnsMode::normal;
  FindProcessMode find = FindProcessMode::off;
  std::optional<DnsQueryInitiator> initiator;
  OrderedMap<std::string> policy;
  Inner inner;
  bool operator==(const Sample&) const = default;

  static constexpr std::string_view recordName = "Sample";
  static const auto& fields() {
    // The order here is the order of the written keys. The chained calls change one field each:
    // masked hides it in the text form, omitNone leaves the key out when empty, fallback replaces
    // an unknown text and lenient turns it into an empty optional.
    static const auto t = std::make_tuple(
        field("enable", &Sample::enable), field("port", &Sample::port), field("id", &Sample::id),
        field("ratio", &Sample::ratio), field("secret", &Sample::secret).masked(),
        field("list", &Sample::list), field("limit", &Sample::limit),
        field("hidden", &Sample::hidden).omitNone(), field("mode", &Sample::mode),
        field("required", &Sample::required).required(),
        field("find", &Sample::find).fallback(FindProcessMode::off),
        field("initiator", &Sample::initiator).lenient(), field("policy", &Sample::policy),
        field("inner", &Sample::inner));
    return t;
  }
};

Json base() { return Json::parse(R"({"required": "normal"})"); }

TEST(Record, WritesEveryKeyInTableOrder) {
  Json j = toJson(Sample{});
  std::vector<std::string> keys;
  for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
  // Thirteen keys for fourteen fields: hidden is empty and left out, while limit is just as empty
  // but written as null.
  EXPECT_EQ(keys,
            (std::vector<std::string>{"enable", "port", "id", "ratio", "secret", "list", "limit",
                                      "mode", "required", "find", "initiator", "policy", "inner"}));
  EXPECT_TRUE(j["limit"].is_null());
  EXPECT_EQ(j["mode"], "redir-host");
  EXPECT_EQ(j["inner"].dump(), R"({"on":true,"name":""})");
}

TEST(Record, MissingAndNullKeysTakeDefaults) {
  Json j = base();
  j["port"] = nullptr;
  // A key that the table does not know is ignored and is no error.
  j["unknown"] = 5;
  EXPECT_EQ(fromJson<Sample>(j), Sample{});
}

TEST(Record, RoundTripsAndKeepsLargeIdsExact) {
  Sample s;
  s.id = 9007199254740993;  // not representable as a double
  s.list = {"a", "b"};
  s.limit = 3;
  // Added in reverse alphabetical order, so a map that sorts its keys would write "a" first and
  // fail the last check.
  s.policy.set("z", "1");
  s.policy.set("a", "2");
  s.inner.name = "x";
  Json j = toJson(s);
  EXPECT_EQ(fromJson<Sample>(j), s);
  // Goes through the written text as well, because a detour over double would end in 992 and not
  // 993.
  EXPECT_EQ(Json::parse(j.dump())["id"].get<int64_t>(), 9007199254740993);
  EXPECT_EQ(j["policy"].begin().key(), "z");
}

TEST(Record, IntegersAreTruncatedTowardZero) {
  struct Case {
    Json value;
    int expected;
  };
  // Rounding to the nearest would give 1501 and -4, and rounding down would give -4 for the
  // second; only cutting off the fraction gives 1500 and -3.
  for (const auto& c : std::vector<Case>{{Json(1500.9), 1500}, {Json(-3.7), -3}, {Json(42), 42}}) {
    Json j = base();
    j["port"] = c.value;
    EXPECT_EQ(fromJson<Sample>(j).port, c.expected) << c.value.dump();
  }
}

TEST(Record, WrongKindsFail) {
  for (const char* bad :
       {R"({"enable": "yes"})", R"({"port": "80"})", R"({"list": "a"})", R"({"list": [1]})",
        R"({"policy": {"a": 1}})", R"({"inner": []})", R"({"port": 1e30})"}) {
    Json j = Json::parse(bad);
    // Supplied so that the exception can come only from the damaged key and not from the missing
    // required one. The last text, 1e30, is a number but far beyond the range of int.
    j["required"] = "normal";
    EXPECT_THROW(fromJson<Sample>(j), FormatException) << bad;
  }
  EXPECT_THROW(fromJson<Sample>(Json::array()), FormatException);
}

TEST(Record, EnumerationRulesAndTheirTexts) {
  // Returns the message and not a flag, so the tests can compare the exact wording; "no error"
  // stands for a successful read.
  auto readError = [](Json j) {
    try {
      fromJson<Sample>(j);
    } catch (const FormatException& e) {
      return std::string(e.what());
    }
    return std::string("no error");
  };
  EXPECT_EQ(readError(Json::object()),
            "A value must be provided. Supported values: normal, fake-ip, redir-host, hosts");
  Json j = base();
  // The C++ name is refused here and the wire text "fake-ip" is accepted below.
  j["mode"] = "fakeIp";
  EXPECT_EQ(readError(j),
            "`fakeIp` is not one of the supported values: normal, fake-ip, redir-host, hosts");
  j["mode"] = "fake-ip";
  // Two unknown texts in one document must not make the read fail: find takes its fallback and
  // initiator stays empty.
  j["find"] = "sometimes";
  j["initiator"] = "martian";
  Sample s = fromJson<Sample>(j);
  EXPECT_EQ(s.mode, DnsMode::fakeIp);
  EXPECT_EQ(s.find, FindProcessMode::off);
  EXPECT_FALSE(s.initiator.has_value());
  j["initiator"] = "rule";
  EXPECT_EQ(fromJson<Sample>(j).initiator, DnsQueryInitiator::rule);
}

TEST(Record, TextFormMasksSecretsAndNamesFields) {
  Sample s;
  s.list = {"a"};
  std::string text = toText(s);
  // Only the start is compared. An empty optional shows as null, and the secret as three
  // asterisks.
  EXPECT_EQ(text.rfind("Sample(enable: false, port: 7890, id: 0, ratio: 0.5, secret: ***, list: "
                       "[a], limit: null",
                       0),
            0u)
      << text;
  EXPECT_NE(text.find("mode: DnsMode.redirHost"), std::string::npos);
  EXPECT_NE(text.find("inner: Inner(on: true, name: )"), std::string::npos);
  // The masked value must not turn up anywhere else in the text either.
  EXPECT_EQ(text.find("abc"), std::string::npos);
}

TEST(Record, EqualityAndHashTreatMapsByContent) {
  Sample a, b;
  // Both maps get the same pairs in opposite order. They count as equal, so the hash must not
  // depend on the order of insertion.
  a.policy.set("x", "1");
  a.policy.set("y", "2");
  b.policy.set("y", "2");
  b.policy.set("x", "1");
  EXPECT_EQ(a, b);
  EXPECT_EQ(hashOf(a), hashOf(b));
  b.list = {"z"};
  EXPECT_NE(a, b);
  // Unequal records may in general share a hash; this pair is expected to differ because list
  // takes part in it.
  EXPECT_NE(hashOf(a), hashOf(b));
}

}  // namespace
}  // namespace tw
