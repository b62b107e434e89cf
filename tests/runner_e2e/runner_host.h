// Host: one run of the real host program on a data folder of the test's own, its output gathered
// as it comes; shared by the end-to-end tests of the runner.
#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <csignal>
#include <sys/types.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#if defined(TW_HAVE_X11)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#if defined(TW_HAVE_XCOMPOSITE)
#include <X11/extensions/Xcomposite.h>
#endif
#endif

namespace tw::test {

// TW_TEST_BIN_DIR runs the tests against another build's programs (an older one, to see a test
// fail before its mend).
inline QString bin(const char* name) {
  const QString dir = qEnvironmentVariable("TW_TEST_BIN_DIR", QStringLiteral(TW_BIN_DIR));
  return dir + QLatin1Char('/') + QString::fromUtf8(name);
}

// Empty when the file cannot be read whole: a /proc entry whose process ends during the read
// fails it ("No such process"), which a walk of /proc must take as a process gone.
inline std::string readFile(const std::filesystem::path& path) {
  try {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  } catch (const std::exception&) {
    return {};
  }
}

// One host process; its output is gathered as it comes.
class Host {
 public:
  Host(const QString& dataDir, QStringList arguments = {}, QProcessEnvironment extra = {},
       const QString& workingDir = {}) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The installed library beside the program, as a user's start finds it.
    env.remove(QStringLiteral("QUOR_API_DEV_DIR"));
    env.insert(QStringLiteral("TARNWICK_DATA_DIR"), dataDir);
    // The client registers its link scheme with the desktop: keep that inside the test.
    env.insert(QStringLiteral("XDG_DATA_HOME"), dataDir + QStringLiteral("-xdg"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dataDir + QStringLiteral("-xdg-config"));
    // A system-proxy switch must never reach the machine's own desktop settings.
    env.insert(QStringLiteral("GSETTINGS_BACKEND"), QStringLiteral("memory"));
    // An empty value takes the variable away (a session without a display or a bus).
    for (const QString& key : extra.keys()) {
      if (extra.value(key).isEmpty())
        env.remove(key);
      else
        env.insert(key, extra.value(key));
    }
    process_.setProcessEnvironment(env);
    if (!workingDir.isEmpty()) process_.setWorkingDirectory(workingDir);
    process_.setProcessChannelMode(QProcess::MergedChannels);
    process_.start(bin("Tarnwick"), arguments);
  }
  ~Host() {
    if (process_.state() != QProcess::NotRunning) {
      process_.kill();
      process_.waitForFinished(10000);
    }
  }
  // Waits on the output itself, so no fixed pause is needed; the cap only ends a broken run.
  bool waitForLine(const std::string& text) {
    QDeadlineTimer deadline(60000);
    while (output().find(text) == std::string::npos) {
      if (deadline.hasExpired() || process_.state() == QProcess::NotRunning)
        return output().find(text) != std::string::npos;
      process_.waitForReadyRead(200);
    }
    return true;
  }
  bool waitForExit() {
    const bool ended = process_.waitForFinished(60000);
    output();
    return ended;
  }
  const std::string& output() {
    seen_ += process_.readAll().toStdString();
    return seen_;
  }
  void terminate() { ::kill(static_cast<pid_t>(process_.processId()), SIGTERM); }
  // Ends the run as the desktop does at log-out, and waits for it.
  void stop() {
    terminate();
    process_.waitForFinished(30000);
    output();
  }
  // Keeps this process's own event loop turning (its D-Bus peers answer through it).
  bool waitUntil(const std::function<bool()>& done) {
    QDeadlineTimer deadline(60000);
    while (!done()) {
      if (deadline.hasExpired()) return false;
      QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
      process_.waitForReadyRead(10);
      output();
    }
    return true;
  }
  bool printed(const std::string& text) { return output().find(text) != std::string::npos; }
  QProcess& process() { return process_; }

 private:
  QProcess process_;
  std::string seen_;
};

// The stand-in cores the host started (its children by that name).
inline std::vector<pid_t> coresOf(qint64 host) {
  std::vector<pid_t> cores;
  std::error_code error;  // a process may go while the folder is walked
  for (std::filesystem::directory_iterator it("/proc", error), end; !error && it != end;
       it.increment(error)) {
    const std::filesystem::directory_entry& entry = *it;
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    const std::string stat = readFile(entry.path() / "stat");
    const auto open = stat.find('('), close = stat.rfind(')');
    if (open == std::string::npos || close == std::string::npos || close + 4 > stat.size())
      continue;
    std::istringstream rest(stat.substr(close + 2));
    char state = 0;
    long parent = 0;
    rest >> state >> parent;
    if (stat.substr(open + 1, close - open - 1) == "TarnwickCore" && parent == host)
      cores.push_back(static_cast<pid_t>(std::stol(stat)));
  }
  return cores;
}

#if defined(TW_HAVE_X11)
// The process that made a window, as it says itself; 0 when it does not say.
inline long pidOf(Display* display, ::Window window) {
  const Atom property = XInternAtom(display, "_NET_WM_PID", True);
  if (property == None) return 0;
  Atom type = None;
  int format = 0;
  unsigned long items = 0, left = 0;
  unsigned char* data = nullptr;
  long pid = 0;
  if (XGetWindowProperty(display, window, property, 0, 1, False, XA_CARDINAL, &type, &format,
                         &items, &left, &data) == Success &&
      data && items == 1 && format == 32)
    pid = static_cast<long>(*reinterpret_cast<unsigned long*>(data));
  if (data) XFree(data);
  return pid;
}

// The first mapped window below `parent` named `name` that the process `pid` made; None when
// there is none. Other tests on the same display may show a window of the same name.
inline ::Window mappedWindowNamed(Display* display, ::Window parent, const char* name, qint64 pid) {
  ::Window root = 0, up = 0;
  ::Window* children = nullptr;
  unsigned int count = 0;
  if (!XQueryTree(display, parent, &root, &up, &children, &count)) return None;
  ::Window found = None;
  for (unsigned int i = 0; i < count && found == None; ++i) {
    char* title = nullptr;
    XWindowAttributes attributes;
    if (XFetchName(display, children[i], &title) && title && std::string(title) == name &&
        XGetWindowAttributes(display, children[i], &attributes) &&
        attributes.map_state == IsViewable && pidOf(display, children[i]) == pid)
      found = children[i];
    if (title) XFree(title);
    if (found == None) found = mappedWindowNamed(display, children[i], name, pid);
  }
  if (children) XFree(children);
  return found;
}

// One key pressed and released on the window, as the X server would deliver it. Other tests on
// the same display map windows that take the input focus, and an inactive window's scene has no
// active focus item to take keys, so the window is given the focus first, as a click would.
inline void sendKey(Display* display, ::Window window, KeySym symbol, unsigned state = 0) {
  XSetInputFocus(display, window, RevertToParent, CurrentTime);
  for (const int type : {KeyPress, KeyRelease}) {
    XKeyEvent e{};
    e.type = type;
    e.display = display;
    e.window = window;
    e.root = DefaultRootWindow(display);
    e.subwindow = None;
    e.time = CurrentTime;
    e.same_screen = True;
    e.state = state;
    e.keycode = XKeysymToKeycode(display, symbol);
    XSendEvent(display, window, True, type == KeyPress ? KeyPressMask : KeyReleaseMask,
               reinterpret_cast<XEvent*>(&e));
  }
  XFlush(display);
}

#if defined(TW_HAVE_XCOMPOSITE)
inline bool& windowPixelsKept() {
  static bool kept = false;
  return kept;
}
#endif

// Other tests' windows on the shared display can cover the client's, and the screen then shows
// theirs. Where the server composites, every top-level window made after this call keeps its own
// pixels in a pixmap, which grab() then reads. Call it before the client starts.
inline void keepWindowPixels(Display* display) {
#if defined(TW_HAVE_XCOMPOSITE)
  int event = 0, error = 0;
  if (!XCompositeQueryExtension(display, &event, &error)) return;
  XCompositeRedirectSubwindows(display, DefaultRootWindow(display), CompositeRedirectAutomatic);
  XSync(display, False);
  windowPixelsKept() = true;
#else
  (void)display;
#endif
}

// What the window draws, read back from the X server: from its own pixmap once
// keepWindowPixels() ran, else from the screen.
inline QImage grab(Display* display, ::Window window) {
  XWindowAttributes a;
  if (!XGetWindowAttributes(display, window, &a) || a.map_state != IsViewable) return {};
  const auto width = unsigned(a.width), height = unsigned(a.height);
  XImage* image = nullptr;
#if defined(TW_HAVE_XCOMPOSITE)
  if (windowPixelsKept()) {
    const Pixmap pixmap = XCompositeNameWindowPixmap(display, window);
    image = XGetImage(display, pixmap, 0, 0, width, height, AllPlanes, ZPixmap);
    XFreePixmap(display, pixmap);
  }
#endif
  if (!image) image = XGetImage(display, window, 0, 0, width, height, AllPlanes, ZPixmap);
  if (!image) return {};
  QImage out(a.width, a.height, QImage::Format_RGB32);
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x)
      out.setPixel(x, y, QRgb(XGetPixel(image, x, y)) | 0xFF000000u);
  XDestroyImage(image);
  return out;
}

// Whether the window shows anything yet: a mapped window is blank until its first frame.
inline bool painted(Display* display, ::Window window) {
  const QImage image = grab(display, window);
  if (image.isNull()) return false;
  const QRgb first = image.pixel(0, 0);
  for (int y = 0; y < image.height(); y += 4)
    for (int x = 0; x < image.width(); x += 4)
      if (image.pixel(x, y) != first) return true;
  return false;
}

// Asks the window to close, as a window manager's close button does.
inline void sendClose(Display* display, ::Window window) {
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = window;
  e.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  e.xclient.data.l[1] = CurrentTime;
  XSendEvent(display, window, False, NoEventMask, &e);
  XFlush(display);
}
#endif

}  // namespace tw::test
