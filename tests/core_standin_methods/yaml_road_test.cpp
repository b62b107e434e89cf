// The stand-in reads profile files with its own YAML reader: real-world shapes and hostile names
// the client's writer produces read as the core reads them, and hostile documents fail with their
// reason, quickly.
#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <functional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "yaml/yaml_json.h"
#include "yaml/yaml_reader.h"
#include "yaml/yaml_writer.h"
#include "config_loader.h"
#include "yaml_read.h"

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

// A field of /proc/self/status, in bytes.
std::size_t statusBytes(const char* field) {
  std::ifstream status("/proc/self/status");
  const std::string prefix = std::string(field) + ":";
  for (std::string line; std::getline(status, line);)
    if (line.rfind(prefix, 0) == 0) return std::stoull(line.substr(prefix.size())) * 1024;
  return 0;
}

struct Bounded {
  bool finished = false;  // false: killed by its memory or time limit
  bool refused = false;
  std::size_t grewBy = 0;  // the most resident memory it took beyond where it started
};

// Runs `read` in a child held to `limitBytes` more address space and `seconds` of time, so a
// reader that gives way takes neither the machine's memory nor the run's time.
Bounded runBounded(const std::function<void()>& read, std::size_t limitBytes, unsigned seconds) {
  int fds[2];
  if (::pipe(fds) != 0) return {};
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(fds[0]);
    ::alarm(seconds);
    const rlimit space{statusBytes("VmSize") + limitBytes, statusBytes("VmSize") + limitBytes};
    ::setrlimit(RLIMIT_AS, &space);
    std::ofstream("/proc/self/clear_refs") << "5";  // the peak starts from here
    const std::size_t before = statusBytes("VmRSS");
    Bounded out{true, false, 0};
    try {
      read();
    } catch (const std::bad_alloc&) {
      ::_exit(3);
    } catch (const std::exception&) {
      out.refused = true;
    }
    const std::size_t peak = statusBytes("VmHWM");
    out.grewBy = peak > before ? peak - before : 0;
    (void)!::write(fds[1], &out, sizeof out);
    ::_exit(0);
  }
  ::close(fds[1]);
  Bounded out;
  if (::read(fds[0], &out, sizeof out) != sizeof out) out = {};
  ::close(fds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  return out;
}

std::string repeated(const std::string& item, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += (i ? ", " : "") + item;
  return out;
}

// Alias bombs, small and large, on the stand-in's reader and on the client's: each is refused
// holding no more than its bound, quickly. A copy is charged what its nodes cost, not the length
// of their texts, so lists of empty texts are no cheaper than lists of long ones.
TEST(StandinYamlRoad, AliasBombsAreRefusedWithinTheirMemory) {
  struct Bomb {
    const char* name;
    std::string text;
  };
  std::vector<Bomb> bombs;
  {
    std::string nested = "a: &a [" + repeated("\"\"", 10) + "]\n";
    for (char c = 'b'; c <= 'i'; ++c)
      nested += std::string(1, c) + ": &" + c + " [" +
                repeated("*" + std::string(1, static_cast<char>(c - 1)), 10) + "]\n";
    bombs.push_back({"nested lists of empty texts", nested});
  }
  bombs.push_back(
      {"one wide list of a long list's aliases",
       "a: &a [" + repeated("\"\"", 1000) + "]\nb: [" + repeated("*a", 750000) + "]\n"});
  {
    std::string maps = "m0: &m0 {";
    for (int i = 0; i < 200; ++i) maps += (i ? ", k" : "k") + std::to_string(i) + ": ''";
    maps += "}\n";
    for (int level = 1; level <= 4; ++level)
      maps += "m" + std::to_string(level) + ": &m" + std::to_string(level) + " [" +
              repeated("*m" + std::to_string(level - 1), 200) + "]\n";
    bombs.push_back({"maps of empty texts", maps});
  }
  {
    std::string merged = "base: &base {";
    for (int i = 0; i < 1000; ++i) merged += (i ? ", k" : "k") + std::to_string(i) + ": ''";
    merged += "}\nmany:\n";
    for (int i = 0; i < 200000; ++i) merged += "  - {<<: *base}\n";
    bombs.push_back({"merge keys", merged});
  }
  constexpr std::size_t kBound = std::size_t{200} << 20;
  for (const Bomb& bomb : bombs) {
    SCOPED_TRACE(bomb.name);
    const Bounded core = runBounded([&] { standin::readYaml(bomb.text); }, 1ull << 30, 20);
    EXPECT_TRUE(core.finished);
    EXPECT_TRUE(core.refused);
    EXPECT_LT(core.grewBy, kBound);
    const Bounded client = runBounded([&] { tw::loadYaml(bomb.text); }, 1ull << 30, 20);
    EXPECT_TRUE(client.finished);
    EXPECT_TRUE(client.refused);
    EXPECT_LT(client.grewBy, kBound);
  }
}

}  // namespace
}  // namespace standin::test
