/*
 * Decides which line a connect would use and probes whether traffic gets through. lineTargetOf
 * yields a target holding either a chosen line or an automatic group, and the probes build on
 * lineAnswers, which asks the core for a delay and records it. raceLines probes the candidates
 * side by side before a start, while connectionCarries repeats one probe with pauses. The local
 * proxy check instead sends a real request through the port and compares the core's byte counts
 * around it.
 */
#include "views/connect/line_checks.h"

#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>
#include <algorithm>
#include <memory>

#include "base/common_print.h"
#include "base/compact_error.h"
#include "platform/async/combinators.h"
#include "platform/async/promise.h"
#include "platform/async/scheduler.h"
#include "actions/core_facade.h"
#include "actions/proxies_action.h"
#include "actions/proxies_core.h"
#include "providers/app/runtime_providers.h"
#include "providers/config/settings_providers.h"
#include "providers/setup/profile_lookups.h"
#include "providers/state/proxies/selection_providers.h"
#include "views/shared/node_picker.h"

namespace tw::connect {

std::optional<LineTarget> lineTargetOf(state::Container& container) {
  if (container.read(patchClashConfigProvider).mode == Mode::global) return std::nullopt;
  const std::vector<Group> groups = container.read(groupsProvider);
  const std::optional<Profile> profile = container.read(currentProfileProvider);
  const auto picker = lines::nodePickerOf(groups, profile ? profile->matchTarget : std::nullopt);
  if (!picker || picker->candidates.empty()) return std::nullopt;
  const std::string selected = picker->selectedIn(container.read(selectedMapProvider));
  auto testUrlOf = [&](const std::string& groupName) {
    const Group* g = getGroup(groups, groupName);
    return std::string(
        container.read(realTestUrlProvider(TestUrlArg(g ? g->testUrl : std::nullopt))));
  };
  LineTarget target;
  target.lines = picker->candidates;
  // No selection counts as automatic. Then autoGroup is set and line stays empty; further down it
  // is the other way round, and connectionCarries relies on this to choose its name and number of
  // attempts.
  if (picker->automatic && (selected.empty() || selected == *picker->automatic)) {
    target.testUrl = testUrlOf(*picker->automatic);
    target.autoGroup = picker->automatic;
    return target;
  }
  // A selection that is no longer among the candidates gives no target, so a vanished line is not
  // probed.
  if (std::find(picker->candidates.begin(), picker->candidates.end(), selected) ==
      picker->candidates.end())
    return std::nullopt;
  target.testUrl = testUrlOf(picker->group.name);
  target.line = selected;
  return target;
}

async::Future<bool> lineAnswers(state::Container& container, std::string name, std::string testUrl,
                                std::chrono::milliseconds timeout) {
  std::optional<Delay> delay;
  try {
    std::shared_ptr<ProxiesCore> core = container.read(proxiesCoreProvider);
    auto call = core->getDelay(testUrl, name, timeout);
    delay = co_await call;
  } catch (...) {
    commonPrint().log(
        "Line check failed for " + name + ": " + compactError(std::current_exception()),
        LogLevel::warning);
    co_return false;
  }
  if (!delay) co_return false;
  // A missing, zero or negative delay is no answer: 120 gives true, 0 gives false. The delay is
  // recorded in both cases, so a failed probe shows in the proxies' state too.
  const bool answered = delay->value.value_or(0) > 0;
  container.notifier(proxiesActionProvider).setDelay(*delay);
  co_return answered;
}

namespace {

// What the probes of one race share; the result completes once.
struct Race {
  std::size_t pending = 0;
  bool succeeded = false;
  async::Timer grace;
  async::Promise<bool> result;
};

}  // namespace

async::Future<bool> raceLines(state::Container& container, const LineTarget& target) {
  auto race = std::make_shared<Race>();
  race->pending = target.lines.size();
  // Without lines no probe would ever finish, and the result would stay open.
  if (race->pending == 0) return async::makeReadyFuture(false);
  async::Scheduler& scheduler = async::Scheduler::require();
  for (const std::string& line : target.lines) {
    lineAnswers(container, line, target.testUrl)
        .onDone([race, &scheduler](const async::Future<bool>& probe) {
          --race->pending;
          const bool ok = probe.hasValue() && probe.value();
          // The first success starts the grace period and later ones do not restart it. Meanwhile
          // slower probes can still record their delays. Of three lines, say one fails and one
          // answers: the race ends with true when the third is back or the grace runs out,
          // whichever comes first.
          if (ok && !race->succeeded) {
            race->succeeded = true;
            race->grace = scheduler.timer(kRaceGrace, [race] { race->result.setValue(true); });
          }
          // With no probe left there is nothing to wait for. If none succeeded, no grace was
          // started and this is where false comes from.
          if (race->pending == 0) {
            race->grace.cancel();
            race->result.setValue(race->succeeded);
          }
        });
  }
  return race->result.future();
}

async::Future<bool> connectionCarries(state::Container& container, LineTarget target,
                                      std::function<bool()> isCurrent) {
  const std::optional<std::string> name = target.line ? target.line : target.autoGroup;
  if (!name) co_return true;
  // A chosen line gets two probes with one pause between them, an automatic group three probes
  // with two pauses. The first success ends the loop.
  const int attempts = target.line ? 2 : 3;
  for (int attempt = 0; attempt < attempts; ++attempt) {
    if (attempt > 0) {
      auto pause = async::delay(kCarryProbeGap);
      co_await pause;
    }
    // Asked after the pause, since the attempt may have been replaced meanwhile. True here is no
    // measured success; it ends a check whose outcome no longer matters, without another probe.
    if (!isCurrent()) co_return true;
    auto probe = lineAnswers(container, *name, target.testUrl, kCarryProbeTimeout);
    const bool ok = co_await probe;
    if (ok) co_return true;
  }
  co_return false;
}

async::Future<bool> localProxyCarries(int port, std::string testUrl) {
  auto promise = std::make_shared<async::Promise<bool>>();
  auto* manager = new QNetworkAccessManager();
  // The clamp keeps the narrowing to 16 bits from wrapping: 70000 becomes 65535, not 4464.
  manager->setProxy(QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"),
                                  static_cast<quint16>(std::clamp(port, 0, 65535))));
  const QUrl url(QString::fromStdString(testUrl), QUrl::StrictMode);
  auto fail = [promise](const std::string& why) {
    commonPrint().log("Local proxy check failed: " + why, LogLevel::warning);
    promise->setValue(false);
  };
  // Answered without a request; the manager has to be released here because the finished handler
  // is never connected.
  if (!url.isValid() || url.scheme().isEmpty() || url.host().isEmpty()) {
    fail("invalid URL " + testUrl);
    manager->deleteLater();
    return promise->future();
  }
  QNetworkRequest request(url);
  // A redirect answers the check itself: 3xx counts as carrying.
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                       QNetworkRequest::ManualRedirectPolicy);
  // Every phase (connect, request, head, each stretch of the body) must move within 5 s.
  request.setTransferTimeout(static_cast<int>(kLocalProxyTimeout.count()));
  QNetworkReply* reply = manager->get(request);
  QObject::connect(reply, &QNetworkReply::finished, manager, [reply, manager, promise, fail] {
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid()) {
      // 204 and 302 count as carrying, 404 and 502 do not. Without any status no HTTP answer came,
      // and the reply's error text is logged.
      promise->setValue(status.toInt() < 400);
    } else {
      fail(reply->errorString().toStdString());
    }
    // Closed with force: nothing of this check stays connected.
    reply->abort();
    // reply is still emitting finished here, so deletion is left to the event loop.
    reply->deleteLater();
    manager->deleteLater();
  });
  return promise->future();
}

namespace {

// The core's count of bytes its listener took in; none when the core cannot say.
async::Future<std::optional<std::int64_t>> coreUpload(std::shared_ptr<CoreFacade> core) {
  try {
    auto total = core->getTotalTraffic(false);
    const Traffic traffic = co_await total;
    co_return traffic.up;
  } catch (...) {
    commonPrint().log(
        "Local proxy check: the core's totals failed: " + compactError(std::current_exception()),
        LogLevel::warning);
  }
  co_return std::nullopt;
}

}  // namespace

// Tells the core's listener from another program on the same port. If the count is 5000 before the
// request and 5300 after, the core took it in; if it stays at 5000, something else answered and
// the result is false.
async::Future<bool> coreListenerCarries(state::Container& container, int port,
                                        std::string testUrl) {
  std::shared_ptr<CoreFacade> core = container.read(coreFacadeProvider);
  auto first = coreUpload(core);
  const std::optional<std::int64_t> before = co_await first;
  auto check = localProxyCarries(port, std::move(testUrl));
  const bool answered = co_await check;
  // Without a first count there is nothing to compare with, so even an answered request gives
  // false.
  if (!answered || !before) co_return false;
  auto second = coreUpload(core);
  const std::optional<std::int64_t> after = co_await second;
  if (after && *after > *before) co_return true;
  commonPrint().log("Local proxy check: port " + std::to_string(port) +
                        " answered, but not through the core's listener",
                    LogLevel::warning);
  co_return false;
}

}  // namespace tw::connect
