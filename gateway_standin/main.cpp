// Stand-in gateway: serves the service's API on 127.0.0.1 for tests and demo runs.

#include "crypto.h"
#include "file_util.h"
#include "demo_catalog.h"
#include "gateway_service.h"
#include "line_upstreams.h"
#include "options.h"
#include "state_dir.h"
#include "test_ca.h"
#include "tls_server.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <unistd.h>

using namespace tw::gateway_standin;

namespace {

// The line ports of the run before, from its lines.json; none when there is none to read.
LineUpstreams::Ports previousLinePorts(const std::string& path) {
  LineUpstreams::Ports ports;
  std::ifstream in(path);
  if (!in) return ports;
  const nlohmann::json lines = nlohmann::json::parse(in, nullptr, false);
  if (!lines.is_object()) return ports;
  auto port = [&](const char* key) -> std::uint16_t {
    const auto it = lines.find(key);
    if (it == lines.end() || !it->is_number_unsigned()) return 0;
    const auto value = it->get<std::uint64_t>();
    return value <= 65535 ? static_cast<std::uint16_t>(value) : 0;
  };
  ports.socks = port("socks5");
  ports.http = port("http");
  ports.check = port("check");
  return ports;
}

}  // namespace

int main(int argc, char** argv) {
  // Block the stop signals before any thread exists, so only sigwait below receives them.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGTERM);
  sigaddset(&stopSignals, SIGINT);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  std::signal(SIGPIPE, SIG_IGN);

  std::string error;
  const auto options = parseOptions(argc, argv, error);
  if (!options) {
    std::fprintf(stderr, "%s\n%s", error.c_str(), usageText());
    return 2;
  }
  if (options->version) {
    std::printf("tarnwick gateway stand-in 0.1.0\n");
    return 0;
  }
  if (options->help) {
    std::printf("%s", usageText());
    return 0;
  }

  std::string dir = options->stateDir;
  bool temporary = false;
  try {
    if (dir.empty()) {
      char pattern[] = "/tmp/tarnwick-gateway-XXXXXX";
      if (!::mkdtemp(pattern)) throw std::runtime_error("cannot create a temporary state folder");
      dir = pattern;
      temporary = true;
    }
    makePrivateDir(dir);
    std::filesystem::remove(dir + "/gateway.json");

    const SigningKey key = loadOrCreateSigningKey(dir);
    const TlsFiles tls = prepareTlsFiles(dir);
    const std::string controlToken = encodeBase64Url(randomBytes(24));

    GatewayService service(
        ServiceConfig{key, controlToken, dir + "/requests.jsonl", options->demoPassword});
    TlsServer server(tls, options->port, 1 << 20,
                     [&service](const HttpRequest& r) { return service.handle(r); });
    {
      std::lock_guard lock(service.state().mutex);
      service.state().baseUrl = "https://127.0.0.1:" + std::to_string(server.port());
    }
    // The lines' far ends, before the profile naming their ports can be asked for.
    LineUpstreams upstreams(previousLinePorts(dir + "/lines.json"));
    upstreams.start();
    setLineUpstreams(upstreams.socksPort(), upstreams.httpPort(), upstreams.checkPort());
    // Before gateway.json, which says the rest is in place.
    writeFileAtomically(dir + "/lines.json",
                        "{\"socks5\": " + std::to_string(upstreams.socksPort()) +
                            ", \"http\": " + std::to_string(upstreams.httpPort()) +
                            ", \"check\": " + std::to_string(upstreams.checkPort()) + "}\n",
                        0600);
    server.start();
    writeAnnouncement(
        Announcement{dir, server.port(), tls, &key, controlToken, options->demoPassword});

    std::printf("gateway listening on https://127.0.0.1:%u\n", server.port());
    std::printf("lines through socks5 127.0.0.1:%u and http 127.0.0.1:%u\n", upstreams.socksPort(),
                upstreams.httpPort());
    std::printf("connectivity check page: %s\n", checkPageUrl(upstreams.checkPort()).c_str());
    std::printf("state folder: %s\n", dir.c_str());
    std::printf("demo account: demo (or demo@tarnwick.test), password: %s\n",
                options->demoPassword.c_str());
    std::printf("activation codes: DEMQ-2345 (demo account), NEWA-2345 (new account)\n");
    std::fflush(stdout);

    int signal = 0;
    sigwait(&stopSignals, &signal);
    server.stop();
    upstreams.stop();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "tarnwick_gateway_standin: %s\n", e.what());
    if (temporary) std::filesystem::remove_all(dir);
    return 1;
  }
  if (temporary) std::filesystem::remove_all(dir);
  return 0;
}
