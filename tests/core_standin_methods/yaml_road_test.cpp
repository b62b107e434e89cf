// The stand-in reads profile files with its own YAML reader: real-world shapes and hostile names
// the client's writer produces read as the core reads them, and hostile documents fail with their
// reason, quickly.
#include <gtest/gtest.h>

#include "yaml/yaml_json.h"
#include "yaml/yaml_writer.h"
#include "config_loader.h"

namespace standin::test {
namespace {

using Json = nlohmann::ordered_json;

std::string errorOf(const std::string& text) {
  try {
    parseConfigText(text, "profile.yaml");
  } catch (const ConfigError& e) {
    return e.what();
  }
  return "no error";
}

TEST(StandinYamlRoad, RealWorldShapesReadAsTheCoreReadsThem) {
  struct Shape {
    const char* name;
    const char* text;
    const char* json;
  };
  const Shape shapes[] = {
      {"merge keys in flow maps",
       "b: &b {type: ss, port: 443}\nproxies:\n  - {<<: *b, name: 🇭🇰 香港 01, port: 8443}\n",
       R"({"b":{"type":"ss","port":443},"proxies":[{"type":"ss","name":"🇭🇰 香港 01","port":8443}]})"},
      {"anchored members shared by groups",
       "proxy-groups:\n  - {name: 自动, type: select, proxies: &m [한국, DIRECT]}\n"
       "  - {name: 手动, type: select, proxies: *m}\n",
       R"({"proxy-groups":[{"name":"自动","type":"select","proxies":["한국","DIRECT"]},)"
       R"({"name":"手动","type":"select","proxies":["한국","DIRECT"]}]})"},
      {"loose numbers", "mixed-port: 7_890\nrouting-mark: 0x1F\ntproxy-port: 0755\n",
       R"({"mixed-port":7890,"routing-mark":31,"tproxy-port":493})"},
      {"dates stay text", "updated: 2024-01-02 10:00:00\n", R"({"updated":"2024-01-02 10:00:00"})"},
  };
  for (const auto& s : shapes)
    EXPECT_EQ(parseConfigText(s.text, "profile.yaml"), Json::parse(s.json)) << s.name;
}

TEST(StandinYamlRoad, HostileNamesWrittenByTheClientReadBackUnchanged) {
  const std::vector<std::string> names{
      "🇭🇰 香港 01 | 1.5x",    "2024-01-02T10:00:00Z", "0755",   "yes", "... end", "a: b",
      std::string(999, '\''), "line\nbreak",          "日本 #2"};
  Json config = Json::object();
  config["proxies"] = Json::array();
  for (const auto& n : names) config["proxies"].push_back({{"name", n}, {"type", "direct"}});
  Json back = parseConfigText(tw::writeYaml(config), "profile.yaml");
  EXPECT_EQ(back, config);
}

TEST(StandinYamlRoad, HostileDocumentsFailWithTheirReason) {
  EXPECT_EQ(errorOf("a: 1\nb: 2\na: 3\n"),
            "profile.yaml is not valid YAML: line 3: mapping key \"a\" already defined at line 1");
  std::string bomb = "big: &big " + std::string(1 << 20, 'x') + "\nmany:\n";
  for (int i = 0; i < 3000; ++i) bomb += "  - *big\n";
  EXPECT_NE(errorOf(bomb).find("Expanding aliases would take the document past"),
            std::string::npos);
  EXPECT_NE(errorOf(std::string(100000, '[')).find("nested deeper than"), std::string::npos);
}

}  // namespace
}  // namespace standin::test
