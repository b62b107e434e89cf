/*
 * Answers WebDAV requests from maps held in memory, so a test can place files, collections and
 * forced outcomes directly and then read the log of what a client asked. A new socket gets a
 * shared buffer; arriving bytes are added to it and parsed once headers and body are complete,
 * then the reply is written and the connection closed. The reply is chosen in a fixed order:
 * credentials, forced status, redirect, then the method itself. All of it is driven by Qt signals,
 * so the thread that owns the server has to run an event loop.
 */
#include "dav_test_server.h"

#include <QFile>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QTcpSocket>
#include <QUrl>

namespace tw::test {

// Held by the readyRead lambda through a shared_ptr, so a half-received request lives as long as
// that signal connection.
struct DavTestServer::Connection {
  QTcpSocket* socket = nullptr;
  QByteArray buffer;
};

namespace {

QByteArray response(int status, const QByteArray& reason, const QByteArray& body,
                    const QList<QPair<QByteArray, QByteArray>>& headers = {}) {
  QByteArray out = "HTTP/1.1 " + QByteArray::number(status) + " " + reason + "\r\n";
  for (const auto& [name, value] : headers) out += name + ": " + value + "\r\n";
  out +=
      "Content-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
  return out;
}

QString parentOf(const QString& path) {
  // "/dav/a.txt" gives "/dav"; "/dav" (slash at 0) and a text without a slash (-1) both give "/",
  // the root collection.
  const auto slash = path.lastIndexOf(QChar('/'));
  return slash <= 0 ? QStringLiteral("/") : path.left(slash);
}

}  // namespace

static QByteArray readTlsFile(const char* name) {
  QFile file(QStringLiteral(TW_DAV_TLS_DIR "/") + QLatin1String(name));
  // qFatal ends the test program here, so a missing certificate is reported by name and not as a
  // failed handshake later.
  if (!file.open(QIODevice::ReadOnly)) qFatal("cannot read the test certificate %s", name);
  return file.readAll();
}

DavTestServer::DavTestServer(QString user, QString password, Scheme scheme)
    : user_(std::move(user)), password_(std::move(password)), scheme_(scheme) {
  if (scheme == Scheme::https) {
    auto tls = std::make_unique<QSslServer>();
    QSslConfiguration config = QSslConfiguration::defaultConfiguration();
    config.setLocalCertificate(certificate());
    config.setPrivateKey(QSslKey(readTlsFile("server.key"), QSsl::Ec));
    // The server asks the client for no certificate; clients are told apart by Basic credentials
    // alone.
    config.setPeerVerifyMode(QSslSocket::VerifyNone);
    tls->setSslConfiguration(config);
    server_ = std::move(tls);
  } else {
    server_ = std::make_unique<QTcpServer>();
  }
  // This signal comes once a connection is in the pending queue, for TLS after the handshake, so
  // onConnection() finds a socket ready for HTTP.
  QObject::connect(server_.get(), &QTcpServer::pendingConnectionAvailable, server_.get(),
                   [this] { onConnection(); });
  // Port 0 lets the system pick a free port, which port() reads back; servers of tests running
  // side by side do not collide.
  server_->listen(QHostAddress(QHostAddress::LocalHost), 0);
}

DavTestServer::~DavTestServer() { server_->close(); }

QSslCertificate DavTestServer::certificate() { return QSslCertificate(readTlsFile("server.crt")); }

void DavTestServer::trustCertificate() {
  // The initialiser of a local static runs once, even with several threads calling, so the CA is
  // added a single time.
  static const bool done = [] {
    QSslConfiguration config = QSslConfiguration::defaultConfiguration();
    config.addCaCertificate(certificate());
    QSslConfiguration::setDefaultConfiguration(config);
    return true;
  }();
  (void)done;
}

QString DavTestServer::url(const QString& path) const {
  // The path is filled in last: a sequence such as %20 in it would be taken for a place marker by
  // an arg() that followed.
  return QStringLiteral("%1://127.0.0.1:%2%3")
      .arg(scheme_ == Scheme::https ? QStringLiteral("https") : QStringLiteral("http"))
      .arg(port())
      .arg(path);
}

void DavTestServer::onConnection() {
  while (QTcpSocket* socket = server_->nextPendingConnection()) {
    auto connection = std::make_shared<Connection>();
    connection->socket = socket;
    QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, connection] {
      connection->buffer += connection->socket->readAll();
      handle(*connection);
    });
  }
}

// One request per connection: every answer closes it.
void DavTestServer::handle(Connection& connection) {
  {
    const auto headerEnd = connection.buffer.indexOf("\r\n\r\n");
    // TCP may deliver the request in pieces; what has come so far stays in the buffer until the
    // next readyRead.
    if (headerEnd < 0) return;
    // Splitting at the line feed leaves a carriage return on each line, which the trimmed() calls
    // below remove.
    const QList<QByteArray> lines = connection.buffer.left(headerEnd).split('\n');
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    QHash<QByteArray, QByteArray> headers;
    for (qsizetype i = 1; i < lines.size(); ++i) {
      const auto colon = lines[i].indexOf(':');
      if (colon > 0)
        headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
    }
    // A request without Content-Length counts as having no body.
    const qsizetype length = headers.value("content-length", "0").toLongLong();
    // The 4 is the blank line's "\r\n\r\n": with headerEnd 100 and length 5 the request is
    // complete at 109 bytes.
    if (connection.buffer.size() < headerEnd + 4 + length) return;
    const QByteArray body = connection.buffer.mid(headerEnd + 4, length);
    connection.buffer.remove(0, headerEnd + 4 + length);
    const QString path = QUrl::fromPercentEncoding(requestLine.value(1));
    const QByteArray out = answer(requestLine.value(0), path, headers, body);
    connection.socket->write(out);
    connection.socket->flush();
    // The socket closes only after the pending bytes are written, so the reply is not cut.
    connection.socket->disconnectFromHost();
  }
}

QByteArray DavTestServer::answer(const QByteArray& method, const QString& path,
                                 const QHash<QByteArray, QByteArray>& headers,
                                 const QByteArray& body) {
  // User "u" with password "p" must arrive as "Basic dTpw"; the comparison is exact, including the
  // case of "Basic".
  const QByteArray expected = "Basic " + (user_ + ":" + password_).toUtf8().toBase64();
  const bool authorized = headers.value("authorization") == expected;
  // Logged before the check, so a test also sees refused requests, with authorized false.
  log.append({QString::fromLatin1(method), path, authorized});
  if (!authorized) {
    return response(401, "Unauthorized", "login first",
                    {{"WWW-Authenticate", "Basic realm=\"dav\""}});
  }
  // A forced status leaves the maps untouched: a forced PUT stores nothing.
  if (const auto forced = forcedStatus.find(QString::fromLatin1(method) + " " + path);
      forced != forcedStatus.end()) {
    return response(*forced, "Forced", "forced answer body");
  }
  if (const auto target = redirects.find(path); target != redirects.end()) {
    // 307 makes the client repeat the same method and body at the new place.
    return response(307, "Temporary Redirect", {}, {{"Location", target->toUtf8()}});
  }
  if (method == "OPTIONS")
    return response(200, "OK", {}, {{"DAV", "1, 2"}, {"Allow", "OPTIONS, GET, PUT"}});
  if (method == "MKCOL") {
    if (collections.contains(path) || files.contains(path))
      return response(405, "Method Not Allowed", {});
    if (!collections.contains(parentOf(path))) return response(409, "Conflict", {});
    collections.insert(path);
    return response(201, "Created", {});
  }
  if (method == "PUT") {
    if (!collections.contains(parentOf(path)) || collections.contains(path))
      return response(409, "Conflict", {});
    // Read before the insert, after which contains() would be true for new files too.
    const bool existed = files.contains(path);
    files.insert(path, body);
    return response(existed ? 204 : 201, existed ? "No Content" : "Created", {});
  }
  if (method == "GET") {
    if (!files.contains(path)) return response(404, "Not Found", "no such file");
    const QByteArray content = hugeBody.isEmpty() ? files.value(path) : hugeBody;
    // Tested before truncateBodies, so with both set the whole content goes out without a length.
    if (unannouncedBodies) {
      // No length: the body ends when the connection closes, as an endless one never does.
      return "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + content;
    }
    if (truncateBodies) {
      // Ten bytes are announced and five sent, so the client sees the connection end too early.
      QByteArray out = "HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(content.size()) +
                       "\r\nConnection: close\r\n\r\n" + content.left(content.size() / 2);
      return out;
    }
    return response(200, "OK", content);
  }
  if (method == "DELETE") {
    if (files.remove(path) || collections.remove(path)) return response(204, "No Content", {});
    return response(404, "Not Found", {});
  }
  if (method == "PROPFIND") {
    QByteArray xml = "<?xml version=\"1.0\"?><d:multistatus xmlns:d=\"DAV:\">";
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
      // Lists the files directly inside the path; deeper files and sub-collections are left out.
      if (parentOf(it.key()) == path)
        xml += "<d:response><d:href>" + it.key().toUtf8() + "</d:href></d:response>";
    }
    xml += "</d:multistatus>";
    return response(207, "Multi-Status", xml, {{"Content-Type", "application/xml"}});
  }
  return response(405, "Method Not Allowed", {});
}

}  // namespace tw::test
