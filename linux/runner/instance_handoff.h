// InstanceHandoff: one host per data directory. A second start hands its link to the running
// client, asks the running host to bring its window forward, and leaves before the App exists,
// so it reads none of the running client's state.
#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QLocalServer;

namespace tw::host {

// True while another process holds the App's single-instance lock in `dataDir`. Only probes:
// the lock is let go of at once, and the App takes it for good.
bool anotherInstanceRuns(const QString& dataDir);

// Hands `uri` to the running client over the App's link socket, as the App itself would; true
// once it was taken.
bool handLinkToRunningInstance(const QString& dataDir, const QString& uri);

// Asks the running host to bring its window forward; `token` is the launcher's activation
// token (XDG_ACTIVATION_TOKEN, or DESKTOP_STARTUP_ID under X11), empty when there is none.
// True once the running host answered.
bool askRunningInstanceToActivate(const QString& dataDir, const QString& token);

// The running host's side: an owner-only socket (see instanceSocketPath) that takes one line
// "activate[ <token>]" from a process of the same user. Main thread only.
class ActivationServer final : public QObject {
 public:
  using OnActivate = std::function<void(const QString& token)>;
  ActivationServer(const QString& dataDir, OnActivate onActivate);
  ~ActivationServer() override;

  // False, with the reason on stderr, when the socket can't be served.
  bool listen();

 private:
  void accept();

  QString path_;
  OnActivate onActivate_;
  std::unique_ptr<QLocalServer> server_;
};

}  // namespace tw::host
