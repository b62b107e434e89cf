#include "instance_handoff.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>

#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <unistd.h>

#include "base/instance_socket.h"
#include "platform/process/peer_user.h"

namespace tw::host {

namespace {

// The App's lock file in the data directory, its link socket and the host's activation socket
// (in the data directory while their names fit a socket address).
constexpr char kLockFile[] = "tarnwick.lock";
constexpr char kLinkSocket[] = "links.sock";
constexpr char kActivationSocket[] = "activate.sock";
constexpr int kWaitMs = 2000;
constexpr qint64 kMaxLine = 4096;

QString pathIn(const QString& dataDir, const char* name) {
  return QDir(dataDir).filePath(QString::fromLatin1(name));
}

QString socketIn(const QString& dataDir, const char* name) {
  return QString::fromStdString(instanceSocketPath(dataDir.toStdString(), name).string());
}

// One line out, one line back; the answer, or empty when the other side did not give one.
QByteArray exchangeLine(const QString& path, const QByteArray& line) {
  QLocalSocket socket;
  socket.connectToServer(path);
  if (!socket.waitForConnected(kWaitMs)) return {};
  socket.write(line + '\n');
  if (!socket.waitForBytesWritten(kWaitMs)) return {};
  while (!socket.canReadLine())
    if (!socket.waitForReadyRead(kWaitMs)) return {};
  return socket.readLine(kMaxLine).trimmed();
}

// Printable text without spaces, as activation tokens are.
bool isToken(const QByteArray& token) {
  if (token.size() > 1024) return false;
  for (const char c : token)
    if (static_cast<unsigned char>(c) <= 0x20 || static_cast<unsigned char>(c) >= 0x7f)
      return false;
  return true;
}

}  // namespace

bool anotherInstanceRuns(const QString& dataDir) {
  const QByteArray path = pathIn(dataDir, kLockFile).toLocal8Bit();
  const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;  // no client ever ran here, or the App will say what is wrong
  const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  ::close(fd);  // closing lets go of a lock this probe took
  return held;
}

bool handLinkToRunningInstance(const QString& dataDir, const QString& uri) {
  return exchangeLine(socketIn(dataDir, kLinkSocket), uri.toUtf8()) == "ok";
}

bool askRunningInstanceToActivate(const QString& dataDir, const QString& token) {
  QByteArray line("activate");
  const QByteArray raw = token.toUtf8();
  if (!raw.isEmpty() && isToken(raw)) line += ' ' + raw;
  return exchangeLine(socketIn(dataDir, kActivationSocket), line) == "ok";
}

ActivationServer::ActivationServer(const QString& dataDir, OnActivate onActivate)
    : path_(socketIn(dataDir, kActivationSocket)), onActivate_(std::move(onActivate)) {}

ActivationServer::~ActivationServer() {
  if (server_) server_->close();
}

bool ActivationServer::listen() {
  // Only the host that holds the data directory gets here: a leftover socket is ours.
  QLocalServer::removeServer(path_);
  server_ = std::make_unique<QLocalServer>();
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  if (!server_->listen(path_)) {
    std::fprintf(stderr, "window activation unavailable: %s\n", qPrintable(server_->errorString()));
    server_.reset();
    return false;
  }
  connect(server_.get(), &QLocalServer::newConnection, this, [this] { accept(); });
  return true;
}

void ActivationServer::accept() {
  while (QLocalSocket* socket = server_->nextPendingConnection()) {
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    if (!process::peerIsOurUser(*socket)) {
      socket->abort();
      socket->deleteLater();
      continue;
    }
    // A peer that never finishes its line is let go of.
    QTimer::singleShot(kWaitMs, socket, [socket] { socket->abort(); });
    connect(socket, &QLocalSocket::readyRead, socket, [this, socket] {
      if (!socket->canReadLine()) {
        if (socket->bytesAvailable() > kMaxLine) socket->abort();
        return;
      }
      const QByteArray line = socket->readLine(kMaxLine).trimmed();
      const bool known = line == "activate" || line.startsWith("activate ");
      const QByteArray token = line.mid(9);
      const bool taken = known && isToken(token);
      socket->write(taken ? "ok\n" : "refused\n");
      socket->disconnectFromServer();
      if (taken && onActivate_) onActivate_(QString::fromUtf8(token));
    });
  }
}

}  // namespace tw::host
