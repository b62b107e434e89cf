// The editor benchmarks' shared set-up: the process they run in (offscreen, the software
// renderer, the basic render loop, the Qt scheduler, the worker pool and the native library),
// the 10 MB profile of rules they open, and an editor's text area over a document in a window
// of its own, with the few helpers that drive it a frame at a time.
#pragma once

#include <QCoreApplication>
#include <QGuiApplication>
#include <QQuickWindow>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "penwright/code_area/code_area.h"
#include "penwright/code_area/controller_handle.h"
#include "penwright/document.h"
#include "platform/async/installed.h"
#include "platform/async/qt_scheduler.h"
#include "platform/async/worker_pool.h"
#include "quor_api/binding/quor_lib.h"

namespace tw::bench {

// Waits for `f`, turning the event loop (the workers answer through it).
template <class T>
T await(async::Future<T> f) {
  while (!f.isReady()) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  return f.value();
}

// One painted frame of `window`, now rather than when the render loop would.
inline void frame(QQuickWindow& window) {
  QCoreApplication::processEvents();
  window.update();
  QEvent request(QEvent::UpdateRequest);
  QCoreApplication::sendEvent(&window, &request);
}

// Lets deferred deletes and late worker answers land.
inline void settle() {
  for (int i = 0; i < 20; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

inline double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// A profile's shape: a few settings, a proxies list, then every rule one level in under
// "rules:", so a line at the end sits in a block that opened `rules` lines above. About 10 MB
// at 200,000 rules.
inline QString rulesProfile(int rules) {
  std::string text = "mixed-port: 7890\nmode: rule\nproxies:\n";
  for (int i = 0; i < 50; ++i)
    text += "  - {name: node" + std::to_string(i) +
            ", type: ss, server: 10.0.0.1, port: 443, cipher: aes-128-gcm, password: x}\n";
  text += "rules:\n";
  for (int i = 0; i < rules; ++i)
    text += "  - DOMAIN-SUFFIX,host" + std::to_string(i) + ".rules.example.org,Proxy\n";
  text += "  - MATCH,DIRECT\n";
  return QString::fromStdString(text);
}

namespace detail {
// Set before the application is made, which reads them; a caller's own choice stays.
struct OffscreenEnvironment {
  OffscreenEnvironment() {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("QT_QUICK_BACKEND", "software", 0);
    setenv("QSG_RENDER_LOOP", "basic", 1);
  }
};
}  // namespace detail

// The process an editor benchmark runs in; make one first thing in main.
class EditorBenchApp : detail::OffscreenEnvironment {
 public:
  EditorBenchApp(int& argc, char** argv) : app_(argc, argv) { await(quor::QuorLib::init()); }

 private:
  QGuiApplication app_;
  async::QtScheduler scheduler_;
  InstalledService<async::WorkerPool> pool_;
};

struct EditorLook {
  int width = 1000, height = 800, fontPixelSize = 16;
  QString fontFamily;  // empty: the text area's own
};

// The editor as a page makes it: `text` read into a document on the workers, its controller,
// and the text area over it in a shown window of the look's size (not painted yet). Going, it
// lets go of all of it, the area first.
class EditorInWindow {
 public:
  EditorInWindow(const QString& text, const EditorLook& look = {})
      : doc_(await(penwright::PenwrightDocument::fromText(text))),
        handle_(std::make_unique<penwright::ControllerHandle>()) {
    handle_->controller().load(*doc_);
    window_.resize(look.width, look.height);
    window_.show();
    area_ = new penwright::CodeArea(window_.contentItem());
    area_->setSize(QSizeF(look.width, look.height));
    if (!look.fontFamily.isEmpty()) area_->setFontFamily(look.fontFamily);
    area_->setFontPixelSize(look.fontPixelSize);
    area_->setController(handle_.get());
  }
  ~EditorInWindow() {
    area_->setController(nullptr);
    delete area_;
    handle_.reset();
    doc_->dispose();
  }
  EditorInWindow(const EditorInWindow&) = delete;
  EditorInWindow& operator=(const EditorInWindow&) = delete;

  QQuickWindow& window() { return window_; }
  penwright::CodeArea& area() { return *area_; }
  penwright::PenwrightController& controller() { return handle_->controller(); }
  void frame() { bench::frame(window_); }

 private:
  QQuickWindow window_;
  std::shared_ptr<penwright::PenwrightDocument> doc_;
  std::unique_ptr<penwright::ControllerHandle> handle_;
  penwright::CodeArea* area_ = nullptr;
};

}  // namespace tw::bench
