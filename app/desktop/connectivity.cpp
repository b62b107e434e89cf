/*
 * Turns Qt's network information into short lists of connection kinds and pushes them to
 * listeners. A source loads the backend in its constructor or once a given future completes; after
 * that each Qt change signal computes one report and hands it to the listeners. Subscribers that
 * come before the load are queued and answered at its end, while later ones get their first report
 * from a posted task. A shared life token lets deferred work notice that the source is gone.
 */
#include "desktop/connectivity.h"

#include <map>
#include <vector>

#include <QNetworkInformation>
#include <QObject>

#include "base/common_print.h"
#include "platform/async/scheduler.h"

namespace tw::desktop {

bool containsWifi(const ConnectivityReport& report) {
  for (auto k : report)
    if (k == ConnectionKind::wifi) return true;
  return false;
}

std::string connectivityText(const ConnectivityReport& report) {
  // Indexed by the enum's value, so the order must match ConnectionKind: mobile is 2 and picks
  // "mobile". A new kind needs its name at the same position.
  static const char* names[] = {"wifi",      "ethernet",  "mobile", "vpn",
                                "bluetooth", "satellite", "other",  "none"};
  std::string out = "[";
  for (std::size_t i = 0; i < report.size(); ++i) {
    if (i) out += ", ";
    out += names[static_cast<int>(report[i])];
  }
  return out + "]";
}

ConnectivityReport reportOf(QtReachability reachability, QtTransport transport) {
  // Tested before the transport, so disconnected with wifi still gives [none]; unknown, local and
  // site reachability are judged by transport alone.
  if (reachability == QtReachability::disconnected) return {ConnectionKind::none};
  switch (transport) {
    case QtTransport::wifi:
      return {ConnectionKind::wifi};
    case QtTransport::ethernet:
      return {ConnectionKind::ethernet};
    case QtTransport::cellular:
      return {ConnectionKind::mobile};
    case QtTransport::bluetooth:
      return {ConnectionKind::bluetooth};
    case QtTransport::unknown:
      break;
  }
  return {ConnectionKind::other};
}

namespace {
QtReachability reachabilityOf(QNetworkInformation::Reachability r) {
  switch (r) {
    case QNetworkInformation::Reachability::Disconnected:
      return QtReachability::disconnected;
    case QNetworkInformation::Reachability::Local:
      return QtReachability::local;
    case QNetworkInformation::Reachability::Site:
      return QtReachability::site;
    case QNetworkInformation::Reachability::Online:
      return QtReachability::online;
    case QNetworkInformation::Reachability::Unknown:
      break;
  }
  return QtReachability::unknown;
}

QtTransport transportOf(QNetworkInformation::TransportMedium m) {
  switch (m) {
    case QNetworkInformation::TransportMedium::Ethernet:
      return QtTransport::ethernet;
    case QNetworkInformation::TransportMedium::Cellular:
      return QtTransport::cellular;
    case QNetworkInformation::TransportMedium::WiFi:
      return QtTransport::wifi;
    case QNetworkInformation::TransportMedium::Bluetooth:
      return QtTransport::bluetooth;
    case QNetworkInformation::TransportMedium::Unknown:
      break;
  }
  return QtTransport::unknown;
}
}  // namespace

struct QtConnectivitySource::Impl {
  // Receiver of the Qt connections: destroying it disconnects them, so their lambdas cannot run on
  // a destroyed Impl.
  QObject context;
  QNetworkInformation* info = nullptr;
  bool loaded = false;
  std::map<int, Listener> listeners;
  std::vector<int> waiting;  // subscribed before the backend was loaded
  int nextId = 0;
  // Deferred callbacks hold this weakly and test it before they touch their raw Impl pointer.
  std::shared_ptr<char> life = std::make_shared<char>();

  ConnectivityReport current() const {
    if (!info) return {ConnectionKind::other};
    return reportOf(reachabilityOf(info->reachability()), transportOf(info->transportMedium()));
  }
  void publish() {
    auto report = current();
    auto copy = listeners;  // a listener may unsubscribe while we call
    // Iterating the copy survives changes to the map, and the lookup skips a listener that an
    // earlier one removed in this round.
    for (auto& [id, fn] : copy)
      if (listeners.count(id)) fn(report);
  }
  void report(int id) {
    // The id may have been unsubscribed between being queued or posted and now.
    if (!listeners.count(id)) return;
    // Copied so that a listener dropping its own subscription does not destroy the function it is
    // running in.
    auto fn = listeners.at(id);
    fn(current());
  }
  void load() {
    // Set before the queue is drained: a subscribe made from inside a listener then posts its
    // report instead of joining a list nobody will drain again.
    loaded = true;
    using F = QNetworkInformation::Feature;
    // Both features are asked for because current() reads both values.
    if (QNetworkInformation::loadBackendByFeatures(F::Reachability | F::TransportMedium))
      info = QNetworkInformation::instance();
    if (!info) {
      commonPrint().log("No network information backend; connectivity changes are not followed",
                        LogLevel::warning);
    } else {
      QObject::connect(info, &QNetworkInformation::reachabilityChanged, &context,
                       [this] { publish(); });
      QObject::connect(info, &QNetworkInformation::transportMediumChanged, &context,
                       [this] { publish(); });
    }
    std::vector<int> ids;
    ids.swap(waiting);
    for (int id : ids) report(id);
  }
};

QtConnectivitySource::QtConnectivitySource(std::optional<async::Future<void>> loadAfter)
    : impl_(std::make_unique<Impl>()) {
  if (!loadAfter || loadAfter->isReady()) {
    impl_->load();
    return;
  }
  std::weak_ptr<char> life = impl_->life;
  auto* impl = impl_.get();
  // A failed wait still loads: the reports must come.
  loadAfter->onDone([life, impl](const async::Future<void>&) {
    // The raw pointer would dangle if the source was destroyed during the wait.
    if (!life.expired()) impl->load();
  });
}

QtConnectivitySource::~QtConnectivitySource() = default;

state::Subscription QtConnectivitySource::subscribe(Listener listener) {
  const int id = impl_->nextId++;
  impl_->listeners.emplace(id, std::move(listener));
  std::weak_ptr<char> life = impl_->life;
  auto* impl = impl_.get();
  if (!impl->loaded) {
    impl->waiting.push_back(id);
  } else {
    // Posted rather than called here, so the caller holds its subscription before the first report
    // arrives.
    async::Scheduler::require().post([life, impl, id] {
      if (!life.expired()) impl->report(id);
    });
  }
  return state::Subscription(impl_->life, [impl, id] { impl->listeners.erase(id); });
}

}  // namespace tw::desktop
