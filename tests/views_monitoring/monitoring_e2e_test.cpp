// The monitoring pages' view models against a real TarnwickCore: traffic sent through its mixed
// port shows in connections, requests and logs, a connection closes from its details, a DNS
// query appears and the cache is cleared, and the exported log reads back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../core_facade_e2e/facade_fixture.h"
#include "actions/monitoring_core.h"
#include "l10n/app_localizations.h"
#include "models/app/core_event.h"
#include "monitoring_fixture.h"
#include "providers/app/app_state_seeds.h"
#include "providers/app/list_holders.h"
#include "providers/global_state.h"
#include "views/monitoring/connections_view_model.h"
#include "views/monitoring/dns_queries_view_model.h"
#include "views/monitoring/logs_view_model.h"
#include "views/monitoring/requests_view_model.h"

namespace tw::core::test {
namespace {

struct SavingPicker final : SaveFilePicker {
  std::filesystem::path target;
  async::Future<std::optional<std::filesystem::path>> saveFileWithPath(
      const std::string&, const std::filesystem::path& file) override {
    std::filesystem::copy_file(file, target, std::filesystem::copy_options::overwrite_existing);
    return async::makeReadyFuture(std::optional<std::filesystem::path>(target));
  }
};

class MonitoringE2e : public FacadeE2e {
 protected:
  void SetUp() override {
    FacadeE2e::SetUp();
    AppLocalizations::load(l10n::Locale{"en", "", ""});
    picker->target = scratch.path() / "exported.log";
    auto overrides = buildAppStateOverrides(AppState{});
    overrides.push_back(
        monitoringCoreProvider.overrideWithValue(makeControllerMonitoringCore(*controller)));
    overrides.push_back(monitoring::logSavePickerProvider.overrideWithValue(
        std::static_pointer_cast<SaveFilePicker>(picker)));
    container = std::make_unique<state::Container>(std::move(overrides));
    previous = globalState().messenger;
    globalState().messenger = &messenger;
  }
  void TearDown() override {
    globalState().messenger = previous;
    FacadeE2e::TearDown();
  }
  // The core's events into the runtime lists, as the core manager writes them.
  void pumpEvents() {
    for (; delivered < events.size(); ++delivered) {
      const CoreEvent& e = events[delivered];
      if (e.type == CoreEventType::request)
        container->notifier(requestsProvider).addRequest(fromJson<TrackerInfo>(e.data));
      if (e.type == CoreEventType::dns)
        container->notifier(dnsQueriesProvider).addDnsQuery(fromJson<DnsQuery>(e.data));
      if (e.type == CoreEventType::log) {
        container->notifier(logsProvider).add(Log::fromJson(e.data));
        ++logEvents;
      }
    }
  }
  void spinWithEvents(const std::function<bool()>& done, const char* what = "") {
    try {
      spinUntil([&] {
        pumpEvents();
        return done();
      });
    } catch (const std::exception&) {
      throw std::runtime_error(std::string("not reached: ") + what);
    }
  }

  std::shared_ptr<SavingPicker> picker = std::make_shared<SavingPicker>();
  std::unique_ptr<state::Container> container;
  tw::test::RecordingMessenger messenger;
  UserMessenger* previous = nullptr;
  size_t delivered = 0;
  size_t logEvents = 0;
};

TEST_F(MonitoringE2e, TrafficThroughTheMixedPortShowsOnEveryPage) {
  origin.route("/tunnel", HttpOrigin::answer(200, "tunnel body"), true);
  setupProfile(kProfile);
  controller->startLog();
  spinUntil([&] { return !read("port").empty(); });
  const int port = std::stoi(read("port"));
  // The core logs each call once its log stream is on: wait for that, so the tunnel's route line
  // is not sent before the stream listens.
  spinWithEvents(
      [&] {
        if (logEvents == 0) controller->getTraffic(false);
        return logEvents > 0;
      },
      "the log stream");

  monitoring::ConnectionsViewModel connections(container.get(), nullptr);
  monitoring::RequestsViewModel requests(container.get(), nullptr);
  monitoring::DnsQueriesViewModel dns(container.get(), nullptr);
  monitoring::LogsViewModel logs(container.get(), nullptr);
  connections.setShown(true);

  // A tunnel by name: the core looks the name up (a DNS query) and keeps the connection open.
  const std::string target = "localhost:" + std::to_string(origin.port());
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  const std::string hello = "CONNECT " + target + " HTTP/1.1\r\nHost: " + target +
                            "\r\n\r\nGET /tunnel HTTP/1.1\r\nHost: " + target + "\r\n\r\n";
  ::send(fd, hello.data(), hello.size(), MSG_NOSIGNAL);

  spinWithEvents([&] { return connections.count() == 1; }, "the connection");
  const QString id = connections.rowModel().at(0).id.c_str();
  spinWithEvents([&] { return requests.count() >= 1; }, "the request");
  spinWithEvents([&] { return dns.count() >= 1; }, "the DNS query");
  EXPECT_EQ(dns.rowModel().at(0).domain, "localhost");
  spinWithEvents(
      [&] {
        const auto& rows = logs.rowModel();
        for (int i = 0; i < rows.count(); ++i)
          if (rows.at(i).hasRoute && rows.at(i).target.rfind("localhost:", 0) == 0) return true;
        return false;
      },
      "the route's log line");

  // Closed from its detail sheet: the details exist, the close reaches the core.
  std::unique_ptr<QObject> detail(connections.detail(id));
  ASSERT_NE(detail, nullptr);
  connections.closeConnection(id);
  spinWithEvents([&] { return connections.count() == 0; }, "the closed connection");
  char byte;
  for (;;) {
    const ssize_t n = ::recv(fd, &byte, 1, 0);
    if (n <= 0) break;
  }
  ::close(fd);

  dns.clearDnsCache();
  spinUntil([&] { return !messenger.notices.empty(); });
  EXPECT_EQ(messenger.notices.back(), "DNS cache cleared");

  logs.exportLogs();
  spinUntil([&] { return !messenger.alerts.empty(); });
  EXPECT_EQ(messenger.alerts.back(), "Tip: Export successful");
  std::ifstream in(picker->target);
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  EXPECT_NE(text.find("Log(logLevel: LogLevel.info, payload: [HTTPS]"), std::string::npos) << text;
  EXPECT_NE(text.find(" --> localhost:"), std::string::npos);
}

}  // namespace
}  // namespace tw::core::test
