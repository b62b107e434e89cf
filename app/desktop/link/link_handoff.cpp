#include "desktop/link/link_handoff.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>
#include <algorithm>

#include "base/common_print.h"
#include "platform/process/peer_user.h"

namespace tw {

bool isHandableLink(const std::string& uri) {
  if (uri.empty() || uri.size() > kMaxHandedLinkBytes) return false;
  return std::none_of(uri.begin(), uri.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return u < 0x20 || u == 0x7f;
  });
}

LinkHandoffServer::LinkHandoffServer(std::filesystem::path socketPath, OnLink onLink)
    : LinkHandoffServer(std::move(socketPath), std::move(onLink), Limits{}) {}

LinkHandoffServer::LinkHandoffServer(std::filesystem::path socketPath, OnLink onLink, Limits limits)
    : socketPath_(std::move(socketPath)), onLink_(std::move(onLink)), limits_(limits) {}

LinkHandoffServer::~LinkHandoffServer() {
  if (server_) server_->close();
}

bool LinkHandoffServer::listen() {
  const QString path = QString::fromStdString(socketPath_.string());
  QLocalServer::removeServer(path);
  server_ = std::make_unique<QLocalServer>();
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  if (!server_->listen(path)) {
    commonPrint().log("link hand-off unavailable: " + server_->errorString().toStdString(),
                      LogLevel::warning);
    server_.reset();
    return false;
  }
  QObject::connect(server_.get(), &QLocalServer::newConnection, server_.get(),
                   [this] { accept(); });
  return true;
}

void LinkHandoffServer::accept() {
  while (QLocalSocket* socket = server_->nextPendingConnection()) {
    QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    if (!process::peerIsOurUser(*socket)) {
      commonPrint().log("link hand-off refused a process of another user", LogLevel::warning);
      socket->abort();
      socket->deleteLater();
      continue;
    }
    if (*open_ >= limits_.maxConnections) {
      socket->abort();
      socket->deleteLater();
      continue;
    }
    ++*open_;
    QObject::connect(socket, &QObject::destroyed, [open = open_] { --*open; });
    auto* deadline = new QTimer(socket);
    deadline->setSingleShot(true);
    QObject::connect(deadline, &QTimer::timeout, socket, [socket] {
      socket->abort();
      socket->deleteLater();
    });
    deadline->start(limits_.deadline);
    QObject::connect(socket, &QLocalSocket::readyRead, socket, [this, socket] {
      if (!socket->canReadLine()) {
        if (socket->bytesAvailable() > static_cast<qint64>(kMaxHandedLinkBytes)) socket->abort();
        return;
      }
      const QByteArray line = socket->readLine(kMaxHandedLinkBytes + 2);
      std::string uri = line.trimmed().toStdString();
      const bool taken = isHandableLink(uri);
      socket->write(taken ? "ok\n" : "refused\n");
      socket->disconnectFromServer();
      if (taken) onLink_(std::move(uri));
    });
  }
}

bool sendLinkToRunningInstance(const std::filesystem::path& socketPath, const std::string& uri,
                               std::chrono::milliseconds timeout) {
  if (!isHandableLink(uri)) return false;
  QLocalSocket socket;
  socket.connectToServer(QString::fromStdString(socketPath.string()));
  const int ms = static_cast<int>(timeout.count());
  if (!socket.waitForConnected(ms)) return false;
  socket.write(QByteArray::fromStdString(uri + "\n"));
  if (!socket.waitForBytesWritten(ms)) return false;
  while (!socket.canReadLine()) {
    if (!socket.waitForReadyRead(ms)) return false;
  }
  return socket.readLine().trimmed() == "ok";
}

}  // namespace tw
