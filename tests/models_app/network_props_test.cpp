/*
 * Checks the network and VPN settings records: the defaults they take when keys are absent, the
 * kinds of value they refuse, and the form in which they are written back. Small methods that
 * derive something from the fields, such as the credentials list, are tested on records built
 * directly, while reading goes through fromJson.
 */
#include <gtest/gtest.h>

#include "models/app/network_props.h"
#include "models/app/vpn_options.h"

namespace tw {
namespace {

TEST(AuthenticationProps, Credentials) {
  struct Case {
    bool enable;
    const char* user;
    const char* password;
    std::vector<std::string> expected;
  };
  // Credentials need both the switch and a user name; otherwise the list is empty. An empty
  // password still gives an entry, "u:", and a colon inside the password is kept as it is.
  for (const auto& c : std::vector<Case>{{true, "", "p", {}},
                                         {false, "u", "p", {}},
                                         {true, "u", "", {"u:"}},
                                         {true, "u", "p:w", {"u:p:w"}}}) {
    AuthenticationProps a{c.enable, c.user, c.password};
    EXPECT_EQ(a.credentials(), c.expected) << c.user;
  }
  const AuthenticationProps secret{true, "me", "hunter2"};
  // The text form masks the password, so printing the settings does not reveal it.
  EXPECT_EQ(toText(secret).find("hunter2"), std::string::npos);
  EXPECT_NE(toText(secret).find("password: ***"), std::string::npos);
}

TEST(AccessControlProps, HasPackages) {
  AccessControlProps a;
  EXPECT_FALSE(a.hasPackages());
  // The default mode is rejectSelected, so the reject list is the one consulted here; after the
  // switch to acceptSelected the accept list decides.
  a.rejectList = {"com.example"};
  EXPECT_TRUE(a.hasPackages());
  a = {};
  a.mode = AccessControlMode::acceptSelected;
  a.acceptList = {"x"};
  EXPECT_TRUE(a.hasPackages());
}

TEST(NetworkProps, ReadersAndDefaults) {
  const auto n = fromJson<NetworkProps>(Json::object());
  // The default list is checked by length and a few positions, so an entry added, removed or moved
  // shows up here.
  ASSERT_EQ(n.bypassDomain.size(), 17u);
  EXPECT_EQ(n.bypassDomain[5], "localhost");
  EXPECT_EQ(n.bypassDomain[13], "172.2*");
  EXPECT_EQ(n.bypassDomain.back(), "192.168.*");
  // An explicit empty list is kept and not replaced by the defaults, which stand in only for a
  // missing key.
  EXPECT_TRUE(fromJson<NetworkProps>(Json::parse(R"({"bypassDomain": []})")).bypassDomain.empty());
  const auto auth = fromJson<NetworkProps>(
      Json::parse(R"({"authentication": {"enable": true, "username": null}})"));
  // A null username reads like an absent one.
  EXPECT_TRUE(auth.authentication.enable);
  EXPECT_EQ(auth.authentication.username, "");

  const auto vpn = fromJson<VpnProps>(Json::parse(R"({"enable": false})"));
  EXPECT_EQ(vpn.accessControlProps, AccessControlProps{});
  EXPECT_EQ(vpn.accessControlProps.mode, AccessControlMode::rejectSelected);
  EXPECT_TRUE(vpn.accessControlProps.isFilterSystemApp);

  EXPECT_THROW(fromJson<VpnProps>(Json::parse(R"({"accessControlProps": {"mode": "all"}})")),
               FormatException);
  EXPECT_THROW(fromJson<NetworkProps>(Json::parse(R"({"systemProxy": "yes"})")), FormatException);
  EXPECT_THROW(fromJson<NetworkProps>(Json::parse(R"({"bypassDomain": [1]})")), FormatException);
}

TEST(VpnOptions, WritesFieldNamesInOrder) {
  VpnOptions o;
  o.port = 7890;
  const Json j = toJson(o);
  std::vector<std::string> keys;
  for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
  // The order of the keys is part of the written form, so moving a field in the writer breaks this
  // comparison.
  EXPECT_EQ(keys, (std::vector<std::string>{"enable", "port", "ipv6", "dnsHijacking",
                                            "accessControlProps", "allowBypass", "systemProxy",
                                            "bypassDomain", "stack", "routeAddress", "mtu",
                                            "congestionController"}));
  EXPECT_EQ(fromJson<VpnOptions>(j), o);
}

}  // namespace
}  // namespace tw
