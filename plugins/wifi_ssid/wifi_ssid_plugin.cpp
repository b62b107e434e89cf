/*
 * Answers SSID requests by running nmcli and picking the active network out of its output. Each
 * read is chained onto queue_, the end of the previous one, so two commands do not overlap. A
 * failed command, a failed future and output without an active network all come out as null.
 */
#include "plugins/wifi_ssid/wifi_ssid_plugin.h"

namespace tw::wifi {

namespace {
// Splits one terse nmcli line on unescaped colons, undoing the escapes.
std::vector<std::string> terseFields(const std::string& line) {
  // Starts with one empty field so that out.back() is valid from the first character; an empty
  // line therefore gives one empty field.
  std::vector<std::string> out(1);
  for (std::size_t i = 0; i < line.size(); ++i) {
    char c = line[i];
    // The character after a backslash is taken literally: yes:my\:net gives "yes" and "my:net". A
    // lone backslash at the end of the line is kept.
    if (c == '\\' && i + 1 < line.size())
      out.back() += line[++i];
    else if (c == ':')
      out.emplace_back();
    else
      out.back() += c;
  }
  return out;
}
}  // namespace

WifiSsidPlugin::WifiSsidPlugin(channels::Messenger& messenger,
                               std::shared_ptr<process::ProcessRunner> runner)
    : runner_(std::move(runner)),
      channel_(channels::MethodChannel::host(messenger, "wifi_ssid")),
      queue_(async::makeReadyFuture()) {
  channel_->on("getSsid", [this](const channels::Value&) { return readSsid(); });
  channel_->on("checkPermission", [](const channels::Value&) { return channels::Value(0); });
  channel_->on("requestPermission", [](const channels::Value&) { return channels::Value(0); });
}

std::optional<std::string> WifiSsidPlugin::parseActiveSsid(const std::string& output) {
  std::size_t start = 0;
  while (start < output.size()) {
    auto end = output.find('\n', start);
    if (end == std::string::npos) end = output.size();
    std::string line = output.substr(start, end - start);
    // If the last line has no newline, this moves past the end of the output and stops the loop.
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    auto fields = terseFields(line);
    // An active line with an empty name is passed over and the search goes on to later lines.
    if (fields.size() >= 2 && fields[0] == "yes" && !fields[1].empty()) return fields[1];
  }
  return std::nullopt;
}

async::Future<channels::Value> WifiSsidPlugin::readSsid() {
  // The chain captures the runner, not this, so it does not depend on the plug-in's lifetime.
  auto runner = runner_;
  auto answer = queue_.then([runner]() { return runner->run(ssidCommand()); })
                    .then([](const process::ProcessResult& r) {
                      if (!r.succeeded()) return channels::Value();
                      auto ssid = parseActiveSsid(r.stdoutText);
                      return ssid ? channels::Value(*ssid) : channels::Value();
                    })
                    // No NetworkManager, Wi-Fi off or no network: null, never an error.
                    .catchError([](std::exception_ptr) { return channels::Value(); });
  // The next read waits for this tail. Because catchError comes before it, a failed read does not
  // keep later ones from running.
  queue_ = answer.then([](const channels::Value&) {});
  return answer;
}

}  // namespace tw::wifi
