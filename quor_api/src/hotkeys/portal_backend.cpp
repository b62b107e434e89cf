/*
 * Binds hot keys through the desktop's global-shortcuts portal over D-Bus, and decides whether a
 * process should use that portal at all. A caller's set is handed to a session object living in
 * its own thread, and the caller blocks until the outcome is known. There each non-empty set gets
 * a new portal session: one request creates it, a second binds the shortcuts, and each waits in a
 * nested event loop for a Response signal. Later presses arrive as signals on the same thread, are
 * checked against the current session and bound ids, and go out through onPress.
 */
#include "portal_backend.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QEventLoop>
#include <QObject>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <set>

#include "hid_keysyms.h"

#if defined(QUOR_HAVE_X11)
#include <X11/Xlib.h>
#endif

namespace {

// One (id, properties) pair as the portal exchanges it, both in the request and in the list it
// sends back.
struct PortalShortcut {
  QString id;
  QVariantMap properties;
};

// Field order is the wire format: a structure of a string and a variant map. The reading operator
// below must mirror it.
QDBusArgument& operator<<(QDBusArgument& out, const PortalShortcut& s) {
  out.beginStructure();
  out << s.id << s.properties;
  out.endStructure();
  return out;
}

const QDBusArgument& operator>>(const QDBusArgument& in, PortalShortcut& s) {
  in.beginStructure();
  in >> s.id >> s.properties;
  in.endStructure();
  return in;
}

}  // namespace

// Lets QVariant carry the type, which the D-Bus registration and the BindShortcuts arguments
// depend on.
Q_DECLARE_METATYPE(PortalShortcut)

namespace quor::hotkeys {

namespace {

constexpr const char* kService = "org.freedesktop.portal.Desktop";
constexpr const char* kPath = "/org/freedesktop/portal/desktop";
constexpr const char* kShortcuts = "org.freedesktop.portal.GlobalShortcuts";
constexpr const char* kRequest = "org.freedesktop.portal.Request";
constexpr const char* kSession = "org.freedesktop.portal.Session";
// The user may be asked; past this the set counts as refused.
constexpr int kAnswerTimeoutMs = 120000;

const char* kNoPortal =
    "global hot keys in a Wayland session need the desktop's global-shortcuts portal, and this "
    "desktop does not offer one";

// The X11 keysym name serves as the key part of a trigger. Built without X11 this finds no name,
// so portalTrigger then fails each spec.
std::optional<std::string> keyName(std::uint32_t usage) {
  const auto keysym = hidToKeysym(usage);
  if (!keysym) return std::nullopt;
#if defined(QUOR_HAVE_X11)
  const char* name = XKeysymToString(static_cast<KeySym>(*keysym));
  if (name) return std::string(name);
#endif
  return std::nullopt;
}

// Lives in the portal thread; every call and signal is handled there.
class PortalSession final : public QObject {
  Q_OBJECT
 public:
  explicit PortalSession(QString address) : address_(std::move(address)) {}
  ~PortalSession() override { closeSession(); }

  // Called on the portal thread.
  std::function<void(std::uint32_t)> onPress;

  // Replaces the whole set. The result holds one failure for each spec that did not end up bound;
  // the other ids are in bound_.
  std::vector<Failure> bind(const std::vector<Spec>& specs) {
    closeSession();
    // Stays empty until the last step below, so presses handled while a request runs its event
    // loop are dropped.
    bound_.clear();
    if (specs.empty()) return {};
    std::vector<Failure> failures;
    // The order matters: hasPortal uses the connection that connectBus opens.
    if (!connectBus() || !hasPortal()) {
      for (const Spec& spec : specs) failures.push_back({spec.id, kNoPortal});
      return failures;
    }
    QList<PortalShortcut> shortcuts;
    std::vector<std::uint32_t> asked;
    for (const Spec& spec : specs) {
      const Trigger trigger = portalTrigger(spec);
      if (!trigger.text) {
        failures.push_back({spec.id, trigger.failure});
        continue;
      }
      PortalShortcut s;
      // The id travels as decimal text, 42 as "42", and onActivated parses it back to find the
      // spec.
      s.id = QString::number(spec.id);
      s.properties.insert(QStringLiteral("description"),
                          QStringLiteral("Tarnwick hot key %1").arg(spec.id));
      s.properties.insert(QStringLiteral("preferred_trigger"),
                          QString::fromStdString(*trigger.text));
      shortcuts.append(s);
      asked.push_back(spec.id);
    }
    // With nothing left to bind, no session is opened and the user is not asked.
    if (asked.empty()) return failures;
    // Adds to the failures already collected, so specs without a trigger keep their own reason.
    auto refuseAll = [&](const std::string& reason) {
      for (const std::uint32_t id : asked) failures.push_back({id, reason});
      return failures;
    };

    QVariantMap create;
    create.insert(QStringLiteral("session_handle_token"), token(QStringLiteral("s")));
    const auto created = request(QStringLiteral("CreateSession"), {create});
    if (!created || created->first != 0)
      return refuseAll("the desktop's shortcut portal did not open a session");
    session_ = created->second.value(QStringLiteral("session_handle")).toString();
    // The handle may come as a string or as an object path; a path converts to an empty string, so
    // it is read again by its own type.
    if (session_.isEmpty()) {
      const QVariant handle = created->second.value(QStringLiteral("session_handle"));
      session_ = handle.value<QDBusObjectPath>().path();
    }
    if (session_.isEmpty())
      return refuseAll("the desktop's shortcut portal did not open a session");

    // The empty string is the parent window, and the empty map is the options argument that
    // request() fills in.
    const auto answered = request(QStringLiteral("BindShortcuts"),
                                  {QVariant::fromValue(QDBusObjectPath(session_)),
                                   QVariant::fromValue(shortcuts), QString(), QVariantMap()});
    if (!answered) return refuseAll("the desktop did not answer the request for the shortcut");
    // Response code 0 is success and 1 means the user cancelled; any other code is reported as a
    // portal failure.
    if (answered->first == 1) return refuseAll("the shortcut was not allowed on this desktop");
    if (answered->first != 0) return refuseAll("the desktop's shortcut portal failed");
    std::set<std::uint32_t> got;
    const QVariant list = answered->second.value(QStringLiteral("shortcuts"));
    // Nested D-Bus containers arrive still packed in a QDBusArgument. If the list is missing, got
    // stays empty and each id asked for is reported as not bound.
    if (list.canConvert<QDBusArgument>()) {
      const QDBusArgument argument = list.value<QDBusArgument>();
      QList<PortalShortcut> accepted;
      argument >> accepted;
      for (const PortalShortcut& s : accepted) got.insert(s.id.toUInt());
    }
    // If 1 and 2 were asked for and the portal lists only 1, then 1 becomes bound and 2 is
    // returned as a failure.
    for (const std::uint32_t id : asked) {
      if (got.count(id))
        bound_.insert(id);
      else
        failures.push_back({id, "the desktop did not bind the shortcut"});
    }
    return failures;
  }

 private slots:
  void onResponse(uint response, const QVariantMap& results) {
    // Stored before the loop is told to quit, because request() reads it right after the loop
    // ends. With no loop running, the stored answer alone carries the result.
    answer_ = std::make_pair(response, results);
    if (waiting_) waiting_->quit();
  }
  // Activated(o session, s id, t timestamp, a{sv} options), read from the message itself.
  void onActivated(const QDBusMessage& m) {
    // Only the portal itself reports presses; any client could send the signal.
    if (m.service() != portalOwner_ || m.arguments().size() < 2) return;
    // Signals from a session that has since been replaced carry another path and are ignored.
    if (m.arguments().at(0).value<QDBusObjectPath>().path() != session_) return;
    bool ok = false;
    const std::uint32_t n = m.arguments().at(1).toString().toUInt(&ok);
    if (ok && bound_.count(n) && onPress) onPress(n);
  }

 private:
  using Answer = std::pair<uint, QVariantMap>;

  // Opens the connection once; later calls only report whether it is still up.
  bool connectBus() {
    if (bus_) return bus_->isConnected();
    static std::atomic<int> serial{0};
    // Qt shares connections by name, so the serial number gives each session object its own.
    const QString name = QStringLiteral("quor-shortcuts-%1").arg(++serial);
    bus_ = address_.isEmpty() ? QDBusConnection::connectToBus(QDBusConnection::SessionBus, name)
                              : QDBusConnection::connectToBus(address_, name);
    if (!bus_->isConnected()) return false;
    // Matched on any sender and read as a whole message; onActivated checks the sender.
    bus_->connect(QString(), QString::fromLatin1(kPath), QString::fromLatin1(kShortcuts),
                  QStringLiteral("Activated"), this, SLOT(onActivated(QDBusMessage)));
    return true;
  }

  // Only the kind of reply counts, not the version in it: an error or no reply within five seconds
  // means no portal.
  bool hasPortal() {
    QDBusMessage get = QDBusMessage::createMethodCall(
        QString::fromLatin1(kService), QString::fromLatin1(kPath),
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get << QString::fromLatin1(kShortcuts) << QStringLiteral("version");
    const QDBusMessage reply = bus_->call(get, QDBus::Block, 5000);
    if (reply.type() != QDBusMessage::ReplyMessage) return false;
    // The reply comes from the portal's unique name, the form in which signals name their sender
    // too. It is read again for each non-empty set, so a restarted portal is recognised from the
    // next bind on.
    portalOwner_ = reply.service();
    return true;
  }

  // The process id and a rising counter keep tokens distinct. In process 4321 the first bind uses
  // quor_s_4321_1 for the session and quor_r_4321_2 for the request that creates it.
  QString token(const QString& kind) {
    return QStringLiteral("quor_%1_%2_%3")
        .arg(kind)
        .arg(QCoreApplication::applicationPid())
        .arg(++tokens_);
  }

  // Calls the method with a handle token added to its options (the last argument) and waits for
  // the request's Response; none when the call fails or no answer comes.
  std::optional<Answer> request(const QString& method, QVariantList arguments) {
    const QString handle = token(QStringLiteral("r"));
    QVariantMap options = arguments.takeLast().toMap();
    options.insert(QStringLiteral("handle_token"), handle);
    arguments.append(options);
    // The portal builds the request path from the caller's bus name, without the colon and with
    // dots as underscores: ":1.42" becomes "1_42".
    QString sender = bus_->baseService().mid(1);
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    const QString expected =
        QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2").arg(sender, handle);
    // Subscribed before the call, so an answer that comes at once is not missed.
    listen(expected);
    // Clears the previous request's answer, which would otherwise pass for this one's.
    answer_.reset();
    QDBusMessage call =
        QDBusMessage::createMethodCall(QString::fromLatin1(kService), QString::fromLatin1(kPath),
                                       QString::fromLatin1(kShortcuts), method);
    call.setArguments(arguments);
    // This reply only names the request object; the outcome comes later in the Response signal, so
    // the ten seconds here do not limit the user.
    const QDBusMessage reply = bus_->call(call, QDBus::Block, 10000);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
      unlisten(expected);
      return std::nullopt;
    }
    const QString path = reply.arguments().at(0).value<QDBusObjectPath>().path();
    if (!path.isEmpty() && path != expected) listen(path);  // an older portal's own path
    if (!answer_) {
      // The nested loop keeps this thread handling signals while it waits. On timeout answer_
      // stays empty and the caller gets none.
      QEventLoop loop;
      QTimer::singleShot(kAnswerTimeoutMs, &loop, &QEventLoop::quit);
      waiting_ = &loop;
      loop.exec();
      // The loop is a local object, so the pointer must not outlive this block.
      waiting_ = nullptr;
    }
    unlisten(expected);
    if (!path.isEmpty() && path != expected) unlisten(path);
    return answer_;
  }

  void listen(const QString& path) {
    bus_->connect(QString::fromLatin1(kService), path, QString::fromLatin1(kRequest),
                  QStringLiteral("Response"), this, SLOT(onResponse(uint, QVariantMap)));
  }
  void unlisten(const QString& path) {
    bus_->disconnect(QString::fromLatin1(kService), path, QString::fromLatin1(kRequest),
                     QStringLiteral("Response"), this, SLOT(onResponse(uint, QVariantMap)));
  }

  // Does nothing when no session is open, so both bind and the destructor can call it
  // unconditionally.
  void closeSession() {
    if (session_.isEmpty() || !bus_) return;
    QDBusMessage close =
        QDBusMessage::createMethodCall(QString::fromLatin1(kService), session_,
                                       QString::fromLatin1(kSession), QStringLiteral("Close"));
    // Not waited for: the bus keeps the order, and at exit nobody should wait on the desktop.
    bus_->send(close);
    session_.clear();
  }

  // Empty selects the session bus.
  QString address_;
  // Empty until the first non-empty set, so the connection is opened from the portal thread.
  std::optional<QDBusConnection> bus_;
  QString session_;
  QString portalOwner_;  // the portal's unique name on the bus
  std::set<std::uint32_t> bound_;
  std::optional<Answer> answer_;
  QEventLoop* waiting_ = nullptr;
  int tokens_ = 0;
};

// Carries calls from other threads to the PortalSession and its presses back to whoever set
// onPress.
class PortalBackend final : public Backend {
 public:
  explicit PortalBackend(std::string address) {
    qDBusRegisterMetaType<PortalShortcut>();
    qDBusRegisterMetaType<QList<PortalShortcut>>();
    session_ = new PortalSession(QString::fromStdString(address));
    // onPress is looked up at each press, since the owner assigns it only after construction.
    session_->onPress = [this](std::uint32_t id) {
      if (onPress) onPress(id);
    };
    // Moved before the thread starts, so the session's slots and queued calls run there.
    session_->moveToThread(&thread_);
    thread_.start();
  }
  ~PortalBackend() override {
    // The event loop must end before the session is deleted, or a signal could still be running in
    // it.
    thread_.quit();
    thread_.wait();
    delete session_;  // its thread has ended; the bus may be called from any thread
  }

  std::vector<Failure> replace(const std::vector<Spec>& specs) override {
    std::vector<Failure> failures;
    if (!QCoreApplication::instance()) {
      for (const Spec& spec : specs) failures.push_back({spec.id, kNoPortal});
      return failures;
    }
    // Blocking is what makes the captured references valid. The wait can last minutes while the
    // user is asked, and a call from the portal thread itself would deadlock.
    QMetaObject::invokeMethod(
        session_, [&] { failures = session_->bind(specs); }, Qt::BlockingQueuedConnection);
    return failures;
  }

 private:
  QThread thread_;
  PortalSession* session_ = nullptr;
};

}  // namespace

// Either sign is enough, and null means unset: type "x11" with a display of "wayland-0" still
// counts, while an empty display does not.
bool isWaylandSession(const char* sessionType, const char* waylandDisplay) {
  if (sessionType && std::strcmp(sessionType, "wayland") == 0) return true;
  return waylandDisplay && *waylandDisplay;
}

bool isWaylandSession() {
  return isWaylandSession(std::getenv("XDG_SESSION_TYPE"), std::getenv("WAYLAND_DISPLAY"));
}

bool usesPortal(const std::string& platformName, const char* sessionType,
                const char* waylandDisplay) {
  // A prefix match, so "wayland-egl" counts too. "xcb" wins over the session variables, and any
  // other name, such as "offscreen", leaves the choice to them.
  if (platformName.rfind("wayland", 0) == 0) return true;
  if (platformName == "xcb") return false;
  return isWaylandSession(sessionType, waylandDisplay);
}

bool usesPortal() {
  // The GUI application's platform, read without linking the GUI library.
  const QCoreApplication* app = QCoreApplication::instance();
  // An application object without this property yields an empty name, as does having no
  // application, so the session decides.
  const std::string platform =
      app ? app->property("platformName").toString().toStdString() : std::string();
  return usesPortal(platform, std::getenv("XDG_SESSION_TYPE"), std::getenv("WAYLAND_DISPLAY"));
}

// Modifiers are checked before the key, so a spec failing on both reports the modifier. Control
// and Shift with a key named "a" give "CTRL+SHIFT+a", in the fixed order below whatever order the
// caller listed them in.
Trigger portalTrigger(const Spec& spec) {
  if (spec.modifiers & Fn) return {std::nullopt, "the fn modifier cannot be bound on this desktop"};
  if (spec.modifiers & CapsLock)
    return {std::nullopt, "the caps lock modifier cannot be bound on this desktop"};
  const auto name = keyName(spec.key);
  if (!name)
    return {std::nullopt,
            "the key with USB usage " + std::to_string(spec.key) + " has no name on this desktop"};
  std::string text;
  if (spec.modifiers & Control) text += "CTRL+";
  if (spec.modifiers & Alt) text += "ALT+";
  if (spec.modifiers & Shift) text += "SHIFT+";
  if (spec.modifiers & Meta) text += "LOGO+";
  return {text + *name, {}};
}

std::unique_ptr<Backend> makePortalBackend(const std::string& address) {
  return std::make_unique<PortalBackend>(address);
}

}  // namespace quor::hotkeys

#include "portal_backend.moc"
