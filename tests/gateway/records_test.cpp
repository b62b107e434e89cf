// Reading rules of the gateway records: defaults, refusals and the few derived values.
#include "gateway/exit_ip.h"
#include "gateway/gateway_account_records.h"
#include "gateway/gateway_content_records.h"
#include "gateway/gateway_format_exception.h"
#include "gateway/gateway_release.h"
#include "gateway/json_read.h"
#include "gateway/login_code.h"
#include "gateway/shop_records.h"

#include <gtest/gtest.h>

namespace tw::gateway {
namespace {

// Parsing throws on malformed text, so a typo in a test document fails the test instead of reading
// as a default.
Json j(const char* text) { return Json::parse(text); }

// A bootstrap that is accepted as it stands. The tests below change single keys of it, so a
// different result comes from the changed key.
Json bootstrapJson() {
  return j(R"({"type":"bootstrap","schema_version":1,"issued_at":"2026-01-01T00:00:00Z",
                 "expires_at":"2026-02-01T00:00:00Z","server_time":1767225600})");
}

TEST(ReadingRules, MissingOrMistypedValuesGiveDefaults) {
  const Json o =
      j(R"({"s":5,"n":"7","f":2.9,"neg":-2.5,"b":"true","t":"2026-01-02T03:04:05+02:00","local":"x",
                         "l":["a","",3,"b"],"u":"http://x.test","h":"https://x.test/p"})");
  // A number is not turned into text, nor is text turned into a number on the next line.
  EXPECT_EQ(read::string(o, "s"), "");
  EXPECT_EQ(read::integer(o, "n"), 0);
  // Fractions are cut toward zero: 2.9 gives 2 and -2.5 gives -2, where rounding down would give
  // -3.
  EXPECT_EQ(read::integer(o, "f"), 2);
  EXPECT_EQ(read::integer(o, "neg"), -2);
  EXPECT_FALSE(read::boolean(o, "b"));
  // The offset is applied on reading, so 03:04:05+02:00 becomes 01:04:05 UTC.
  EXPECT_EQ(formatIsoUtc(*read::time(o, "t")), "2026-01-02T01:04:05.000Z");
  EXPECT_FALSE(read::time(o, "local"));
  // The empty string and the number are dropped; the rest keep their order.
  EXPECT_EQ(read::strings(o, "l"), (std::vector<std::string>{"a", "b"}));
  EXPECT_FALSE(read::httpsUrl(o, "u"));
  EXPECT_EQ(read::httpsUrl(o, "h"), "https://x.test/p");
  // A missing map reads as an object, so nested reads can go on without a check.
  EXPECT_TRUE(read::map(o, "missing").is_object());
}

TEST(GatewayTime, WritesMillisecondsAlwaysAndMicrosecondsWhenSet) {
  const auto t = *parseIsoTime("2026-03-04T05:06:07.123456Z");
  // All six digits survive. Without a fraction, as on the next line, three zeros are still
  // written.
  EXPECT_EQ(formatIsoUtc(t), "2026-03-04T05:06:07.123456Z");
  EXPECT_EQ(formatIsoUtc(*parseIsoTime("2026-03-04T05:06:07Z")), "2026-03-04T05:06:07.000Z");
}

TEST(GatewayBootstrap, IsRefusedWithoutItsRequiredKeys) {
  EXPECT_TRUE(GatewayBootstrap::tryParse(bootstrapJson()));
  // Every value here is wrong for its key, either in content or as a date that can't be read. A
  // server time of 0 counts as missing.
  for (const auto& [key, value] : std::vector<std::pair<const char*, Json>>{
           {"schema_version", 2}, {"type", "boot"}, {"expires_at", "soon"}, {"server_time", 0}}) {
    Json b = bootstrapJson();
    b[key] = value;
    EXPECT_FALSE(GatewayBootstrap::tryParse(b)) << key;
  }
}

TEST(GatewayBootstrap, FiltersHostsAndReadsVersionsAndFlags) {
  Json b = bootstrapJson();
  // Only "Mixed.Case.TEST" is a usable host, and it is lower-cased. The others fail for a leading
  // hyphen, a length one above the 253 characters a DNS name may have, not being text, an
  // underscore and a leading dot.
  b["api_domains"] = Json::array(
      {"-bad.test", std::string(254, 'a'), 5, "Mixed.Case.TEST", "under_score.test", ".lead"});
  b["min_client_version"] = j(R"({"default":"1.0","tv":3})");
  b["feature_flags"] = j(R"({"off":false,"text":"false"})");
  b["exit_ip_url"] = "http://ip.test";
  const auto parsed = *GatewayBootstrap::tryParse(b);
  EXPECT_EQ(parsed.apiDomains, std::vector<std::string>{"mixed.case.test"});
  EXPECT_EQ(parsed.minVersionFor("macos"), "1.0");
  // The "tv" entry is a number, so it is passed over in favour of the default.
  EXPECT_EQ(parsed.minVersionFor("tv"), "1.0");
  EXPECT_FALSE(parsed.flag("off"));
  // Only a JSON false switches a flag off. The text "false" leaves it on, and so does a flag that
  // is not listed.
  EXPECT_TRUE(parsed.flag("text"));
  EXPECT_TRUE(parsed.flag("tv_device_code_login"));
  EXPECT_FALSE(parsed.exitIpUrl);
  b.erase("min_client_version");
  EXPECT_FALSE(GatewayBootstrap::tryParse(b)->minVersionFor("macos"));
}

TEST(GatewayTokens, DefaultExpiriesAndRoundTrip) {
  const UtcTime now = fromUnixSeconds(1'800'000'000);
  const auto t = GatewayTokens::fromJson(
      j(R"({"device_id":"d","access_token":"a","refresh_token":"r","expires_in":0})"), now);
  // An expires_in of 0 counts as not given and yields one hour. The missing refresh expiry yields
  // 2592000 s, which is 30 days.
  EXPECT_EQ(t.accessExpiresAt, now + Seconds(3600));
  EXPECT_EQ(t.refreshExpiresAt, now + Seconds(2592000));
  EXPECT_TRUE(t.isComplete());
  // Reading back five seconds later gives equal tokens, so the expiries are stored as points in
  // time and not as remaining seconds.
  EXPECT_EQ(GatewayTokens::fromJson(t.toJson(), now + Seconds(5)), t);
  EXPECT_FALSE(
      GatewayTokens::fromJson(j(R"({"device_id":"d","access_token":"a"})"), now).isComplete());
}

TEST(AccountRecords, CardTrafficAndDevices) {
  // An empty card object reads as no card at all.
  EXPECT_FALSE(AccountOverview::fromJson(j(R"({"account":{},"card":{}})")).card);
  const auto card = AccountOverview::fromJson(
                        j(R"({"card":{"plan_name":"P","traffic":{"used_bytes":5,"total_bytes":0},
        "account_traffic":{"used_bytes":9,"total_bytes":3},"renew_url":"http://r.test","reset_period":"plan_day",
        "devices":{"limit":"3","bound":2}}})"))
                        .card;
  ASSERT_TRUE(card);
  // A total of 0 gives a share of 0 instead of a division by zero. Next, 9 used of 3 is capped at
  // 1.
  EXPECT_EQ(card->traffic.usedShare(), 0);
  EXPECT_EQ(card->accountTraffic.usedShare(), 1);
  EXPECT_FALSE(card->renewUrl);
  EXPECT_EQ(card->resetPeriod, ResetPeriod::planDay);
  // The limit came as the text "3", which is not read as a number, so it falls back to 0.
  EXPECT_EQ(card->deviceLimit, 0);
  EXPECT_EQ(card->devicesBound, 2);
  const auto account = GatewayAccount::fromJson(
      j(R"({"id":"i","email":"e@x.test","plan":{"name":"N"},"expired":true})"));
  // There is no username here, so the email address is shown.
  EXPECT_EQ(account.displayName(), "e@x.test");
  EXPECT_EQ(GatewayAccount::fromJson(account.toJson()), account);
}

TEST(ExitIpRecord, OperatorAndTypes) {
  const auto e = ExitIp::fromJson(
      j(R"({"ip":"1.2.3.4","country":"de","ip_type":"Residential","asn":64500,"org":""})"));
  EXPECT_EQ(e.country, "DE");
  // Type names must match in case; "Residential" with a capital is unknown.
  EXPECT_EQ(e.ipType, ExitIpType::unknown);
  // An empty org counts as missing, and the name is built from the AS number. With neither, as in
  // the last check, there is no name.
  EXPECT_EQ(e.operatorName(), "AS64500");
  EXPECT_EQ(e.toString(), "ExitIp(1.2.3.4, DE, unknown)");
  EXPECT_FALSE(ExitIp::fromJson(Json::object()).operatorName());
}

TEST(DeviceRegistration, CleansClipsAndOmitsAnEmptyHardwareHash) {
  DeviceRegistration r;
  r.model = std::string("Mac\x01\x7f") + std::string(70, 'm');
  r.osVersion = "  14.1\n";
  const Json out = r.toJson("PUB");
  // Control characters go first and the clipping to 64 follows: 3 + 61 characters. Clipping first
  // would have left only 62.
  EXPECT_EQ(out["model"].get<std::string>(), "Mac" + std::string(61, 'm'));
  EXPECT_EQ(out["os_version"], "14.1");
  EXPECT_FALSE(out.contains("hardware"));
  // Keys keep the order in which they were added; sorted by name, "model" would come before
  // "public_key".
  EXPECT_EQ(out.begin().key(), "public_key");
  EXPECT_EQ(DeviceRegistration::hashHardware("android", std::string("9774d56d682e549c")), "");
  // A blank id is trimmed to nothing and gives no hash, while " G " still has content and gives 64
  // characters.
  EXPECT_EQ(DeviceRegistration::hashHardware("macos", std::string(" ")), "");
  EXPECT_EQ(DeviceRegistration::hashHardware("macos", std::string(" G ")).size(), 64u);
}

TEST(ContentRecords, LinesServicesTicketsAndPages) {
  const auto lines =
      LineList::fromJson(j(R"({"lines":[{"proxy_name":"HK 1","tags":["game","nope","ai"],"rate":"2",
        "name_i18n":{"zh":"  香港 ","ru":"  "}},{"proxy_name":"x","rate":0.5}]})"));
  // The unknown tag is dropped, and the known ones keep their order.
  EXPECT_EQ(lines.lines[0].tags, (std::vector<LineTag>{LineTag::game, LineTag::ai}));
  // A rate sent as text falls back to 1.0, whereas the number 0.5 is taken as it is.
  EXPECT_EQ(lines.lines[0].rate, 1.0);
  EXPECT_EQ(lines.lines[1].rate, 0.5);
  // Names are trimmed, and a language whose name is only spaces is left out.
  EXPECT_EQ(lines.lines[0].nameI18n, (std::map<std::string, std::string>{{"zh", "香港"}}));
  // The lookup is case-sensitive. What it returns points into the list itself, so it may not be
  // used after the list is gone.
  EXPECT_EQ(lines.byProxyName("hk 1"), nullptr);
  EXPECT_EQ(lines.byProxyName("HK 1"), &lines.lines[0]);

  // The timeout is held between 1000 and 30000 ms, so 200 is raised and 60000 lowered. A 0 counts
  // as not given and becomes 5000.
  for (const auto& [ms, expected] :
       std::vector<std::pair<int, int>>{{200, 1000}, {60000, 30000}, {0, 5000}})
    EXPECT_EQ(
        ServiceCheckList::fromJson(Json{{"probe", {{"timeout_ms", ms}}}}).probeTimeout.count(),
        expected);
  const auto checks = ServiceCheckList::fromJson(
      j(R"({"services":[{"id":"a","probe_url":"https://a.test","ok_max_status":0},
        {"id":"b"},{"id":"c","probe_url":"http://c.test"},{"id":"","probe_url":"https://d.test"}]})"));
  // Only "a" is left: "b" has no probe address, the one of "c" is not https, and the last has an
  // empty id.
  ASSERT_EQ(checks.services.size(), 1u);
  // No name was sent, so the id takes its place.
  EXPECT_EQ(checks.services[0].name, "a");
  EXPECT_EQ(checks.services[0].okMaxStatus, 399);

  // Only the exact word "closed" closes a ticket; any other spelling leaves it open.
  EXPECT_TRUE(GatewayTicket::fromJson(j(R"({"status":"Closed"})")).open);
  EXPECT_FALSE(GatewayTicket::fromJson(j(R"({"status":"closed"})")).open);
  // An object in place of the items array gives an empty page, while the other fields are still
  // read.
  const auto page = GatewayPage<GatewayNotice>::fromJson(
      j(R"({"items":{},"page":2,"page_size":20,"total":41,"has_more":true})"),
      GatewayNotice::fromJson);
  EXPECT_TRUE(page.items.empty());
  EXPECT_EQ(page.total, 41);
  EXPECT_TRUE(page.hasMore);
}

TEST(ShopRecords, PricesDiscountsSeatsAndRequests) {
  const auto shop = ShopInfo::fromJson(
      j(R"({"shop":{"prices":[{"period":"yearly"},{"plan":"premium","period":"yearly"},
        {"plan":"premium","seat":"big","period":"monthly"}],
        "discounts":{"normal":[{"min_seats":3,"pct":90},{"min_seats":5,"pct":80}]}}})"));
  // A price without a plan belongs to the normal one, and one without a seat kind is for any seat.
  EXPECT_EQ(shop.prices[0].plan, ShopPlan::normal);
  EXPECT_EQ(shop.prices[0].seat, SeatKind::any);
  // Monthly comes first although the yearly price is listed earlier, so the order does not follow
  // the document.
  EXPECT_EQ(shop.periods(ShopPlan::premium), (std::vector<std::string>{"monthly", "yearly"}));
  EXPECT_TRUE(shop.price(ShopPlan::premium, SeatKind::big, "monthly"));
  // The highest step reached applies: 4 seats reach 3 but not 5 and pay 90 percent. Below the
  // first step the full 100 percent is due.
  for (const auto& [seats, pct] :
       std::vector<std::pair<int, int>>{{2, 100}, {3, 90}, {4, 90}, {5, 80}, {9, 80}})
    EXPECT_EQ(shop.discountPct(ShopPlan::normal, seats), pct) << seats;
  // Zero and negative counts are left out, and so is "tv", which is not read as a seat kind.
  EXPECT_EQ(readSeats(j(R"({"seats":{"any":2,"phone":0,"tv":3,"big":-1}})")),
            (SeatCounts{{SeatKind::any, 2}}));
  // Kinds with a count of 0 are not sent.
  EXPECT_EQ(shopRequestJson(AddSeats{{{SeatKind::any, 0}, {SeatKind::big, 2}}}).dump(),
            R"({"kind":"add_seats","add":{"big":2}})");
  EXPECT_EQ(shopRequestJson(BuySeats{ShopPlan::premium, "yearly", {{SeatKind::phone, 1}}}).dump(),
            R"({"kind":"buy","plan":"premium","period":"yearly","seats":{"phone":1}})");
  // With only a total in the answer, the price takes the same value.
  EXPECT_EQ(ShopQuote::fromJson(j(R"({"total_cents":500})")).priceCents, 500);
  const auto order = ShopOrder::fromJson(j(R"({"order":{"status":"refunded"}})"));
  EXPECT_FALSE(order.quote);
  // A status the client does not know is kept as unknown and does not fail the whole order.
  EXPECT_EQ(order.status, OrderStatus::unknown);
}

TEST(Release, TryParseRefusesForeignOrIncompleteDocuments) {
  // Accepted despite its rough edges: spaces around the version, a hash in mixed case and a
  // rollout above 100.
  const Json good =
      j(R"({"type":"release","platform":"macos","channel":"stable","version":" 1.2.3 ",
        "url":"https://dl.test/a.dmg","sha256":"ABCDEF0123456789abcdef0123456789ABCDEF0123456789abcdef0123456789","size":10,
        "rollout_percent":150})");
  const auto r = GatewayRelease::tryParse(good, std::nullopt, "macos");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->version, "1.2.3");
  EXPECT_EQ(r->rolloutPercent, 100);
  const std::vector<std::pair<const char*, Json>> broken{{"sha256", std::string(63, 'a')},
                                                         {"abi", "arm64"},
                                                         {"url", "http://dl.test"},
                                                         {"size", 0},
                                                         {"channel", "beta"},
                                                         {"version", "1.x"}};
  // Each round spoils one key of the good document, so the refusal can only come from that key.
  for (const auto& [key, value] : broken) {
    Json b = good;
    b[key] = value;
    EXPECT_FALSE(GatewayRelease::tryParse(b, std::nullopt, "macos")) << key;
  }
  Json negative = good;
  negative["rollout_percent"] = -5;
  // A rollout out of range is pulled to the nearest limit, here 0 and above 100, and does not make
  // the document invalid.
  EXPECT_EQ(GatewayRelease::tryParse(negative, std::nullopt, "macos")->rolloutPercent, 0);
}

TEST(Release, VersionsCompareAndTheDecisionFollowsRolloutAndMinimums) {
  // Missing parts count as zero.
  EXPECT_EQ(compareAppVersions("1.2", "1.2.0"), 0);
  // Parts compare as numbers, so 10 is above 9, and a leading "v" is ignored. Text that is no
  // version ranks below every version tried here.
  EXPECT_GT(compareAppVersions("v1.10", "1.9"), 0);
  EXPECT_GT(compareAppVersions("1.0", "garbage"), 0);
  EXPECT_FALSE(parseAppVersion("1.2.3.4.5"));
  EXPECT_FALSE(parseAppVersion("1.x"));
  // What follows the hyphen is dropped, so a beta reads like its release.
  EXPECT_EQ(*parseAppVersion("v1.10.2-beta"), (std::vector<long long>{1, 10, 2}));
  // The bucket has to stay the same for one id and version, or a device would drift in and out of
  // a partial rollout.
  EXPECT_EQ(rolloutBucket("id", "2.0"), rolloutBucket("id", "2.0"));

  GatewayRelease release{"2.0", "", "https://dl.test", "", 100};
  EXPECT_EQ(updateKindFor(release, "1.0", "id", std::nullopt), UpdateKind::optional);
  // At 0 percent an optional update is offered to nobody.
  release.rolloutPercent = 0;
  EXPECT_EQ(updateKindFor(release, "1.0", "id", std::nullopt), UpdateKind::none);
  // An installed version below the minimum forces the update even with the rollout still at 0.
  EXPECT_EQ(updateKindFor(release, "1.0", "id", std::string("1.5")), UpdateKind::forced);
  // The installed version already equals the release, so there is nothing to offer, even though
  // the minimum lies higher.
  EXPECT_EQ(updateKindFor(release, "2.0", "id", std::string("3.0")), UpdateKind::none);
  // The minimum in the release itself works like the one passed in: 1.0 is below 1.1.
  release.minimumVersion = "1.1";
  EXPECT_EQ(updateKindFor(release, "1.0", "id", std::nullopt), UpdateKind::forced);
}

TEST(LoginCodes, NormalFormDisplayFormAndLinks) {
  // Spaces, tabs and dashes are removed and letters raised before the length is checked.
  EXPECT_EQ(normalizeCode(" abcd-efgh "), "ABCDEFGH");
  EXPECT_EQ(normalizeCode("ab cd\tef gh"), "ABCDEFGH");
  // The first code is one letter short. The others have the right length but contain 1, 0, I, L or
  // O, which are not allowed in a code.
  for (const char* bad : {"ABCDEFG", "ABCDEFG1", "ABCDEFG0", "ABCDEFGI", "ABCDEFGL", "ABCDEFGO"})
    EXPECT_FALSE(normalizeCode(bad)) << bad;
  EXPECT_EQ(formatCode("ABCDEFGH"), "ABCD-EFGH");
  // Text that is not eight characters long is returned unchanged.
  EXPECT_EQ(formatCode("ABC"), "ABC");
  // Characters, not bytes: a code of eight non-ASCII characters is cut after the fourth.
  EXPECT_EQ(formatCode("ÄÖÜßäöüé"), "ÄÖÜß-äöüé");
  EXPECT_EQ(formatCode("коды1234"), "коды-1234");
  // A cut that would split a surrogate pair leaves the text as it is.
  EXPECT_EQ(formatCode("ABC😀DEF"), "ABC😀DEF");
  // The word after the scheme decides the kind of link, and the code arrives in its normal form,
  // without dash and in capitals.
  EXPECT_EQ(tryParseGatewayLink("tarnwick://activate?code=abcd-efgh"),
            GatewayLink(ActivationLink{"ABCDEFGH"}));
  EXPECT_EQ(tryParseGatewayLink(" tarnwick://device-login?code=ABCDEFGH "),
            GatewayLink(DeviceLoginLink{"ABCDEFGH"}));
  // An unknown action, a foreign scheme and a missing code each give no link.
  EXPECT_FALSE(tryParseGatewayLink("tarnwick://other?code=ABCDEFGH"));
  EXPECT_FALSE(tryParseGatewayLink("https://activate?code=ABCDEFGH"));
  EXPECT_FALSE(tryParseGatewayLink("tarnwick://activate"));
}

}  // namespace
}  // namespace tw::gateway

namespace tw::gateway {
namespace {

// A hostile gateway's answer nested 100,000 deep is refused as malformed, not parsed.
TEST(GatewayJson, DeeplyNestedAnswersAreRefused) {
  const std::string hostile = "{\"a\":" + std::string(100000, '[') + std::string(100000, ']') + "}";
  // decodeJson() reports the refusal as an empty result, whereas decodeObject() below throws and
  // names the limit.
  EXPECT_FALSE(decodeJson(hostile));
  try {
    decodeObject(hostile);
    ADD_FAILURE();
  } catch (const FormatException& e) {
    EXPECT_NE(std::string(e.what()).find("JSON is nested deeper than 512 levels"),
              std::string::npos)
        << e.what();
  }
  // Ordinary nesting still parses, so the refusal above is due to depth and not to the brackets.
  EXPECT_TRUE(decodeJson("{\"a\":[[[]]]}"));
}

}  // namespace
}  // namespace tw::gateway
