// A tiny WebDAV server on 127.0.0.1 for tests: OPTIONS, MKCOL, PUT, GET, PROPFIND, DELETE, Basic
// auth.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTcpServer>

#include <memory>

namespace tw::test {

class DavTestServer {
 public:
  struct Logged {
    QString method;
    QString path;
    bool authorized = false;
  };

  DavTestServer(QString user, QString password);
  ~DavTestServer();

  quint16 port() const { return server_.serverPort(); }
  QString url(const QString& path = {}) const;

  QMap<QString, QByteArray> files;  // path -> content
  QSet<QString> collections{"/", "/dav"};
  QHash<QString, QString> redirects;  // path -> Location (answered 307)
  QHash<QString, int> forcedStatus;   // "METHOD path" -> status answered instead
  QByteArray hugeBody;                // when set, GET of any file answers it
  bool truncateBodies = false;        // announce the full length, send half, close
  QList<Logged> log;

 private:
  struct Connection;
  void onConnection();
  void handle(Connection& connection);
  QByteArray answer(const QByteArray& method, const QString& path,
                    const QHash<QByteArray, QByteArray>& headers, const QByteArray& body);

  QString user_;
  QString password_;
  QTcpServer server_;
};

}  // namespace tw::test
