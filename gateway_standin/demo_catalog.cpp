/*
 * Builds the demo content as JSON, afresh on each call, and turns a list of lines into the text of
 * a proxy configuration. allLines is the source, linesFor narrows it by protocol, and profileYaml
 * writes one proxy for each line it is given, reading only "proxy_name". The ports stored by
 * setLineUpstreams are the one shared state: until both proxy ports are set, profileYaml writes
 * direct lines. Notices, service checks, plans and the default release stand apart from this path.
 */
#include "demo_catalog.h"

#include <atomic>
#include <cstdlib>
#include <sstream>
#include <string>

namespace tw::gateway_standin {

nlohmann::json allLines() {
  auto line = [](const char* id, const char* name, const char* zh, const char* proxy,
                 const char* region, double rate, nlohmann::json tags, const char* protocol,
                 const char* group) {
    // The group name follows from the id: "asia" gives "Asia" and any other id "Americas", so a
    // third group needs a change here. The std::string makes the comparison go by text instead of
    // by pointer.
    return nlohmann::json{
        {"id", id},
        {"name", name},
        {"name_i18n", {{"zh", zh}}},
        {"proxy_name", proxy},
        {"region", region},
        {"rate", rate},
        {"tags", tags},
        {"protocol", protocol},
        {"group", {{"id", group}, {"name", group == std::string("asia") ? "Asia" : "Americas"}}}};
  };
  // Each line has a different protocol, so every protocol named in a caps value adds exactly one
  // line. Tokyo's empty neighbour, sg-01, passes json::array() for its tags because {} would
  // become null.
  return nlohmann::json::array({
      line("hk-01", "Hong Kong 01", "香港 01", "HK-01", "HK", 1.0, {"recommended", "streaming"},
           "vless-reality", "asia"),
      line("jp-01", "Tokyo 01", "东京 01", "JP-01", "JP", 1.5, {"game"}, "hysteria2", "asia"),
      line("sg-01", "Singapore 01", "新加坡 01", "SG-01", "SG", 1.0, nlohmann::json::array(),
           "vless-vision", "asia"),
      line("us-01", "Los Angeles 01", "洛杉矶 01", "US-01", "US", 0.5, {"ai", "streaming"},
           "trojan", "americas"),
  });
}

// A null pointer means no filter, and the order of allLines is kept. Caps that name none of the
// protocols give an empty array, not an error.
nlohmann::json linesFor(const std::string* caps) {
  nlohmann::json out = nlohmann::json::array();
  for (const auto& l : allLines()) {
    if (caps) {
      // Commas on both sides make the search match whole names: "trojan,hysteria2" becomes
      // ",trojan,hysteria2,", which contains ",trojan,". A bare "vless" does not match
      // "vless-reality". The names must be parted by commas without spaces.
      const std::string wanted = "," + *caps + ",";
      if (wanted.find("," + l["protocol"].get<std::string>() + ",") == std::string::npos) continue;
    }
    out.push_back(l);
  }
  return out;
}

namespace {
// Atomic, so profileYaml may read a port while another thread stores it. The three are stored one
// after another, not as a unit, which is why they should be set before profiles are asked for.
std::atomic<std::uint16_t> socksUpstream{0};
std::atomic<std::uint16_t> httpUpstream{0};
std::atomic<std::uint16_t> checkPage{0};
}  // namespace

void setLineUpstreams(std::uint16_t socksPort, std::uint16_t httpPort, std::uint16_t checkPort) {
  socksUpstream = socksPort;
  httpUpstream = httpPort;
  checkPage = checkPort;
}

std::string checkPageUrl(std::uint16_t checkPort) {
  return "http://localhost:" + std::to_string(checkPort) + "/generate_204";
}

// Names are put between double quotes without escaping, so a proxy_name must not contain a quote
// or a backslash.
std::string profileYaml(const nlohmann::json& lines) {
  std::ostringstream y;
  y << "# Tarnwick gateway profile\n"
    << "mixed-port: 7890\n"
    << "allow-lan: false\n"
    << "mode: rule\n"
    << "log-level: info\n"
    << "ipv6: false\n"
    << "proxies:\n";
  // Read on every call. Values other than "socks5" and "http" are ignored and the lines alternate
  // as usual.
  const char* wanted = std::getenv("TARNWICK_GATEWAY_LINE_TYPE");
  const std::string only = wanted ? std::string(wanted) : std::string();
  // Both far ends are needed, because alternating lines use both; with one port at 0 all lines
  // become direct, even if a single type was asked for.
  const bool running = socksUpstream != 0 && httpUpstream != 0;
  std::size_t index = 0;
  for (const auto& l : lines) {
    // The type goes by position in the given list, not by line. The full list gives HK-01 socks5,
    // JP-01 http, SG-01 socks5 and US-01 http; a list holding only JP-01 makes it socks5.
    std::string type = index++ % 2 == 0 ? "socks5" : "http";
    if (only == "socks5" || only == "http") type = only;
    // Must stay after the override above, or a forced type would be written with port 0.
    if (!running) type = "direct";
    y << "  - name: \"" << l["proxy_name"].get<std::string>() << "\"\n"
      << "    type: " << type << "\n";
    if (type != "direct")
      y << "    server: 127.0.0.1\n    port: " << (type == "socks5" ? socksUpstream : httpUpstream)
        << "\n";
    // An http proxy carries TCP only, so UDP is switched off for it.
    y << "    udp: " << (type == "http" ? "false" : "true") << "\n";
  }
  y << "proxy-groups:\n"
    << "  - name: \"PROXY\"\n"
    << "    type: select\n";
  if (running && checkPage != 0) y << "    url: \"" << checkPageUrl(checkPage) << "\"\n";
  y << "    proxies:\n";
  // These names must equal the ones written under "proxies", since the group refers to its members
  // by name. DIRECT is added after them, so the group has a member even when the list is empty.
  for (const auto& l : lines) y << "      - \"" << l["proxy_name"].get<std::string>() << "\"\n";
  // Rules are tried from the top and the first match wins, so the loopback and .local exceptions
  // must stand before MATCH, which takes everything else. With no-resolve, the address rule does
  // not trigger a DNS lookup for host names.
  y << "      - DIRECT\n"
    << "rules:\n"
    << "  - IP-CIDR,127.0.0.0/8,DIRECT,no-resolve\n"
    << "  - DOMAIN-SUFFIX,local,DIRECT\n"
    << "  - MATCH,PROXY\n";
  return y.str();
}

// Newest first by creation time. The entries differ in shape: n-3 has a null image_url, n-2 has an
// empty tag list and no image_url, and n-1 has neither member, so a reader of this list must cope
// with null, empty and absent.
nlohmann::json notices() {
  return nlohmann::json::array({
      {{"id", "n-3"},
       {"title", "New Tokyo line"},
       {"summary", "Tokyo 01 is open for gaming."},
       {"banner", true},
       {"created_at", "2026-12-10T08:00:00Z"},
       {"updated_at", "2026-12-10T08:00:00Z"},
       {"content", "Tokyo 01 runs on a low-latency route. Pick it from the lines page."},
       {"tags", {"lines"}},
       {"image_url", nullptr}},
      {{"id", "n-2"},
       {"title", "Maintenance window"},
       {"summary", "Short maintenance on Sunday night."},
       {"banner", false},
       {"created_at", "2026-12-01T08:00:00Z"},
       {"updated_at", "2026-12-02T08:00:00Z"},
       {"content", "Sign-in may be slow for a few minutes on Sunday 02:00 UTC."},
       {"tags", nlohmann::json::array()}},
      {{"id", "n-1"},
       {"title", "Welcome to Tarnwick"},
       {"summary", "Thanks for joining."},
       {"banner", false},
       {"created_at", "2026-11-01T08:00:00Z"},
       {"updated_at", "2026-11-01T08:00:00Z"},
       {"content", "Connect from the home screen. Lines are updated every twelve hours."}},
  });
}

// Redirects are not followed, and a limit of 399 lets a 3xx answer count as reachable.
// summary_count equals the number of services listed, so keep the two in step when adding one.
nlohmann::json serviceChecks() {
  auto svc = [](const char* id, const char* name, const char* url) {
    return nlohmann::json{
        {"id", id}, {"name", name}, {"probe_url", url}, {"icon", id}, {"ok_max_status", 399}};
  };
  return {{"services",
           {svc("google", "Google", "https://www.google.com/generate_204"),
            svc("youtube", "YouTube", "https://www.youtube.com/"),
            svc("openai", "ChatGPT", "https://chatgpt.com/"),
            svc("netflix", "Netflix", "https://www.netflix.com/")}},
          {"probe", {{"timeout_ms", 5000}, {"follow_redirects", false}}},
          {"summary_count", 4}};
}

// Prices are whole cents, and a year costs ten months: 499 becomes 4990 and 899 becomes 8990. The
// quota is 200 GiB, and the LL is needed because 200 << 30 does not fit in an int. "current" is
// fixed to premium here, whatever plan an account has.
nlohmann::json planOffers() {
  auto offer = [](const char* id, const char* name, int monthly, bool current) {
    return nlohmann::json{{"id", id},
                          {"name", name},
                          {"benefits", {"All lines"}},
                          {"content", ""},
                          {"prices",
                           {{{"period", "monthly"}, {"amount_cents", monthly}},
                            {{"period", "yearly"}, {"amount_cents", monthly * 10}}}},
                          {"currency", "CNY"},
                          {"quota_bytes", 200LL << 30},
                          {"slots", {{"phone", 2}, {"tv", 1}, {"pc", 2}}},
                          {"current", current},
                          {"for_sale", true},
                          {"purchase_url", "https://tarnwick.test/buy"}};
  };
  return nlohmann::json::array(
      {offer("normal", "Standard", 499, false), offer("premium", "Premium", 899, true)});
}

nlohmann::json defaultRelease(const std::string& platform, const std::string& abi) {
  nlohmann::json r = {{"type", "release"},
                      {"platform", platform},
                      {"channel", "stable"},
                      {"version", "0.1.0"},
                      {"min_version", ""},
                      {"url", "https://tarnwick.test/download/tarnwick-0.1.0.dmg"},
                      {"sha256", std::string(64, 'a')},
                      {"size", 52428800},
                      {"notes", "First release."},
                      {"rollout_percent", 100}};
  // The member is left out entirely when no ABI was asked for, so readers should test for its
  // presence.
  if (!abi.empty()) r["abi"] = abi;
  return r;
}

}  // namespace tw::gateway_standin
