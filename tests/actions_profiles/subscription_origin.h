// SubscriptionOrigin: a loopback HTTP/1.1 server answering subscription downloads with their
// headers, recording each request's head.
#pragma once

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

#include <map>
#include <string>
#include <vector>

// Answers HTTP requests on a loopback port from a table of prepared replies. The listener gives
// each new socket a read handler that gathers bytes per socket until the blank line ending the
// head, records that head, looks up its path and writes one reply before disconnecting. It all
// runs from Qt signals, so the owning thread must keep its event loop turning, and an answer must
// be in the table before the request's head arrives.
struct SubscriptionAnswer {
  std::string body;
  std::vector<std::pair<std::string, std::string>> headers;
};

class SubscriptionOrigin {
 public:
  std::map<std::string, SubscriptionAnswer> answers;  // by path; others get 404
  std::vector<std::string> heads;                     // request heads as received

  SubscriptionOrigin() {
    // Port 0 lets the system pick a free port, so port() can be used only after this call.
    server_.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&server_, &QTcpServer::newConnection, [this] {
      while (auto* s = server_.nextPendingConnection()) {
        QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] { onRead(s); });
        QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
      }
    });
  }
  int port() const { return server_.serverPort(); }
  void close() { server_.close(); }

 private:
  void onRead(QTcpSocket* s) {
    std::string& b = buffers_[s];
    b += s->readAll().toStdString();
    const auto end = b.find("\r\n\r\n");
    // A head split over several reads stays in the buffer until its last piece comes.
    if (end == std::string::npos) return;
    const std::string head = b.substr(0, end);
    b.erase(0, end + 4);
    heads.push_back(head);
    const auto sp = head.find(' ');
    // For "GET /sub HTTP/1.1" the spaces are at 3 and 8, so this takes 4 characters from 4:
    // "/sub". A query string would stay part of the key.
    const std::string path = head.substr(sp + 1, head.find(' ', sp + 1) - sp - 1);
    const auto it = answers.find(path);
    std::string answer = it == answers.end() ? "HTTP/1.1 404 Not Found\r\n" : "HTTP/1.1 200 OK\r\n";
    const std::string body = it == answers.end() ? std::string() : it->second.body;
    if (it != answers.end())
      for (const auto& [name, value] : it->second.headers) answer += name + ": " + value + "\r\n";
    answer += "Content-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n";
    answer += body;
    s->write(answer.data(), static_cast<qint64>(answer.size()));
    s->disconnectFromHost();
  }

  std::map<QTcpSocket*, std::string> buffers_;
  QTcpServer server_;
};
