// A tiny WebDAV server on 127.0.0.1 for tests: OPTIONS, MKCOL, PUT, GET, PROPFIND, DELETE, Basic
// auth; over TLS with the test certificate of tests/data/webdav unless told to speak plain http.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QSslCertificate>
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

  enum class Scheme { https, http };

  DavTestServer(QString user, QString password, Scheme scheme = Scheme::https);
  ~DavTestServer();

  quint16 port() const { return server_->serverPort(); }
  QString url(const QString& path = {}) const;
  // The certificate a client has to trust.
  static QSslCertificate certificate();
  // Makes every TLS connection of this process trust the certificate (once).
  static void trustCertificate();

  QMap<QString, QByteArray> files;  // path -> content
  QSet<QString> collections{"/", "/dav"};
  QHash<QString, QString> redirects;  // path -> Location (answered 307)
  QHash<QString, int> forcedStatus;   // "METHOD path" -> status answered instead
  QByteArray hugeBody;                // when set, GET of any file answers it
  bool truncateBodies = false;        // announce the full length, send half, close
  bool unannouncedBodies = false;     // send a file with no Content-Length, then close
  QList<Logged> log;

 private:
  struct Connection;
  void onConnection();
  void handle(Connection& connection);
  QByteArray answer(const QByteArray& method, const QString& path,
                    const QHash<QByteArray, QByteArray>& headers, const QByteArray& body);

  QString user_;
  QString password_;
  Scheme scheme_;
  std::unique_ptr<QTcpServer> server_;
};

}  // namespace tw::test
