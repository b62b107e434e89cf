// HoldingOrigin: an HTTP/1.1 server on 127.0.0.1 that can hold an answer half-sent, counting bytes.
#pragma once

#include <QHostAddress>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

#include <map>
#include <utility>
#include <vector>
#include <string>

class HoldingOrigin {
 public:
  std::map<std::string, std::string> bodies;  // by path; others get 404
  // Paths whose answer stops after this many body bytes until release(); -1 sends nothing.
  std::map<std::string, long> holdAfter;

  HoldingOrigin() {
    server_.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&server_, &QTcpServer::newConnection, [this] {
      while (auto* s = server_.nextPendingConnection()) {
        ++accepted_;
        ++open_;
        QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] { onRead(s); });
        QObject::connect(s, &QTcpSocket::disconnected, s, [this, s] {
          --open_;
          buffers_.erase(s);
          s->deleteLater();
        });
      }
    });
  }
  int port() const { return server_.serverPort(); }
  int accepted() const { return accepted_; }
  int open() const { return open_; }
  qint64 bytesReceived() const { return received_; }
  qint64 bytesSent() const { return sent_; }
  bool holding() const { return !rest_.empty(); }

  // Sends what the held answers still owe.
  void release() {
    for (auto& [socket, rest] : rest_)
      if (socket) sent_ += socket->write(rest.data(), static_cast<qint64>(rest.size()));
    rest_.clear();
  }

 private:
  void onRead(QTcpSocket* s) {
    const QByteArray chunk = s->readAll();
    received_ += chunk.size();
    std::string& b = buffers_[s];
    b += chunk.toStdString();
    for (auto end = b.find("\r\n\r\n"); end != std::string::npos; end = b.find("\r\n\r\n")) {
      const std::string head = b.substr(0, end);
      b.erase(0, end + 4);
      const auto sp = head.find(' ');
      const std::string path = head.substr(sp + 1, head.find(' ', sp + 1) - sp - 1);
      const auto it = bodies.find(path);
      const int status = it == bodies.end() ? 404 : 200;
      const std::string body = it == bodies.end() ? std::string() : it->second;
      std::string answer = "HTTP/1.1 " + std::to_string(status) +
                           " X\r\nContent-Type: text/plain\r\n" +
                           "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
      if (const auto hold = holdAfter.find(path); hold != holdAfter.end()) {
        const auto cut = hold->second < 0
                             ? 0
                             : answer.size() - body.size() + static_cast<std::size_t>(hold->second);
        rest_.emplace_back(QPointer<QTcpSocket>(s), answer.substr(cut));
        answer.resize(cut);
      }
      sent_ += s->write(answer.data(), static_cast<qint64>(answer.size()));
    }
  }

  std::map<QTcpSocket*, std::string> buffers_;
  std::vector<std::pair<QPointer<QTcpSocket>, std::string>> rest_;
  int accepted_ = 0;
  int open_ = 0;
  qint64 received_ = 0;
  qint64 sent_ = 0;
  QTcpServer server_;  // last: its sockets still signal while it is destroyed
};
