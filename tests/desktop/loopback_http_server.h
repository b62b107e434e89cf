// LoopbackHttpServer: a tiny scripted HTTP/1.1 server on 127.0.0.1 for the download tests.
#pragma once

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

class LoopbackHttpServer {
 public:
  // The raw answer for a path; an empty string means: accept and never answer.
  std::map<std::string, std::string> routes;
  std::vector<std::string> requests;  // raw request heads, in arrival order
  // How many times more a path's connection is closed without an answer.
  std::map<std::string, int> closeUnanswered;
  // Paths whose connection stays open after the answer, to be closed unanswered at its next
  // request: a kept-alive connection the server dropped while the client still holds it.
  std::set<std::string> keepAliveThenDrop;

  LoopbackHttpServer() {
    server_.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&server_, &QTcpServer::newConnection, [this] {
      while (auto* s = server_.nextPendingConnection()) {
        QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] { onRead(s); });
        QObject::connect(s, &QTcpSocket::disconnected, s, [this, s] {
          dropNext_.erase(s);
          s->deleteLater();
        });
      }
    });
  }
  int port() const { return server_.serverPort(); }
  std::string url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port()) + path;
  }

  static std::string answer(int status, const std::string& body, const std::string& extra = {}) {
    return "HTTP/1.1 " + std::to_string(status) +
           " X\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n" +
           extra + "\r\n" + body;
  }

 private:
  void onRead(QTcpSocket* s) {
    buffers_[s] += s->readAll().toStdString();
    auto& b = buffers_[s];
    auto end = b.find("\r\n\r\n");
    if (end == std::string::npos) return;
    std::string head = b.substr(0, end);
    b.clear();
    requests.push_back(head);
    auto sp = head.find(' ');
    std::string path = head.substr(sp + 1, head.find(' ', sp + 1) - sp - 1);
    if (dropNext_.erase(s)) {
      s->disconnectFromHost();
      return;
    }
    if (auto drop = closeUnanswered.find(path); drop != closeUnanswered.end() && drop->second > 0) {
      --drop->second;
      s->disconnectFromHost();
      return;
    }
    auto it = routes.find(path);
    std::string out = it == routes.end() ? answer(404, "") : it->second;
    if (out.empty()) return;
    s->write(out.data(), static_cast<qint64>(out.size()));
    s->flush();
    if (keepAliveThenDrop.count(path)) {
      dropNext_.insert(s);
      return;
    }
    s->disconnectFromHost();
  }

  QTcpServer server_;
  std::map<QTcpSocket*, std::string> buffers_;
  std::set<QTcpSocket*> dropNext_;
};
