// The core's table of outbound types is its own; the client's editor offers the same types and
// asks for the same keys, so a proxy the editor accepts is one the core loads.
#include <gtest/gtest.h>

#include <algorithm>

#include "models/clash/proxy_field_catalogue.h"
#include "proxy_checks.h"
#include "proxy_types.h"

namespace standin::test {
namespace {

using Json = nlohmann::ordered_json;

TEST(StandinProxyTypes, TheCoreAndTheEditorAgreeOnTypesAndNeededKeys) {
  EXPECT_EQ(knownProxyTypes(), tw::proxyTypes());
  for (const auto& type : knownProxyTypes()) {
    std::vector<std::string> editor = tw::requiredKeysOf(type);
    // The core fills these two in when a vmess proxy leaves them out.
    if (type == "vmess")
      std::erase_if(editor, [](const std::string& k) { return k == "alterId" || k == "cipher"; });
    EXPECT_EQ(keysTheDecoderNeeds(type), editor) << type;
  }
  EXPECT_FALSE(isKnownProxyType("SS"));
  EXPECT_TRUE(keysTheDecoderNeeds("nope").empty());
}

TEST(StandinProxyTypes, AProxyMissingANeededKeyIsRefused) {
  struct Case {
    const char* json;
    const char* problem;
  };
  const Case cases[] = {
      {R"({"name":"v","type":"vmess","server":"s","port":443,"uuid":"u"})", ""},
      {R"({"name":"v","type":"vmess","server":"s","port":443})", "v: missing uuid"},
      {R"({"name":"t","type":"Trojan","server":"s","port":443,"password":""})",
       "t: missing password"},
      {R"({"name":"w","type":"wireguard","private-key":"k"})", ""},
      {R"({"name":"z","type":"zerotier"})", "z: missing network"},
      {R"({"name":"d","type":"direct"})", ""},
      {R"({"name":"x","type":"quic"})", "x: unsupported proxy type \"quic\""},
  };
  for (const auto& c : cases) EXPECT_EQ(proxyProblem(Json::parse(c.json)), c.problem) << c.json;
}

}  // namespace
}  // namespace standin::test
