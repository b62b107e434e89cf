// The text area in a window over a real controller, for the item's tests: documents opened
// with the caret placed, frames rendered on demand, keys, input-method events and the pointer
// sent to the area, and scroll requests applied as a flickable would.
#pragma once

#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QQuickWindow>

#include "../penwright/penwright_fixture.h"
#include "penwright/code_area/code_area.h"
#include "penwright/code_area/controller_handle.h"
#include "penwright/document.h"

namespace tw::penwright::test {

inline QGuiApplication& guiApp() {
  static int argc = 1;
  static char name[] = "tw_penwright_item";
  static char* argv[] = {name, nullptr};
  static auto* app = new QGuiApplication(argc, argv);
  return *app;
}

class CodeAreaTest : public NativeTest {
 public:
  CodeAreaTest() {
    guiApp();
    window.resize(640, 400);
    area = new CodeArea(window.contentItem());
    area->setSize({640, 400});
    area->setFontPixelSize(14);
    // Stands in for the flickable: scroll requests land as the view's offsets.
    QObject::connect(area, &CodeArea::scrollRequested, area, [this](qreal x, qreal y) {
      area->setContentX(x);
      area->setContentY(y);
    });
    window.show();
    handle.controller().tabSize = 2;
    handle.controller().useSpaces = true;
  }
  ~CodeAreaTest() override {
    delete area;
    scheduler.runUntilIdle();
  }

  void open(const QString& text, int caret = 0) {
    auto doc = await(PenwrightDocument::fromText(text));
    handle.controller().load(*doc);
    doc->dispose();
    handle.controller().setSelection(TextSelection::collapsed(caret));
    handle.undo().clear();
    area->setController(&handle);
    area->forceActiveFocus();
    // The first frame measures what it shows; the second settles the content size.
    frame();
    frame();
  }
  void frame() {
    QCoreApplication::processEvents();
    area->renderFrame();
  }
  PenwrightController& c() { return handle.controller(); }
  QString text() { return c().text(); }
  TextSelection sel() { return c().selection(); }

  bool key(int k, Qt::KeyboardModifiers mods = {}, const QString& typed = {}) {
    QKeyEvent e(QEvent::KeyPress, k, mods, typed);
    QCoreApplication::sendEvent(area, &e);
    frame();
    return e.isAccepted();
  }
  void typeKeys(const QString& s) {
    for (const QChar ch : s) key(Qt::Key_unknown, {}, QString(ch));
  }
  void ime(const QString& commit, const QString& preedit = {}, int replaceFrom = 0,
           int replaceLength = 0, QList<QInputMethodEvent::Attribute> attrs = {}) {
    QInputMethodEvent e(preedit, attrs);
    e.setCommitString(commit, replaceFrom, replaceLength);
    QCoreApplication::sendEvent(area, &e);
    frame();
  }
  QVariant query(Qt::InputMethodQuery q) { return area->inputMethodQuery(q); }
  QPointF pointAt(int offset) {
    // The local point just right of an offset's caret position, mid-row.
    const TextSelection keep = sel();
    c().setSelection(TextSelection::collapsed(offset));
    frame();
    const QPointF p = area->caretOffset();
    c().setSelection(keep);
    frame();
    return {area->gutterWidth() + p.x() + 1, area->topPadding() + p.y() - area->contentY() + 5};
  }
  void mouse(QEvent::Type type, QPointF at, Qt::MouseButton button = Qt::LeftButton,
             Qt::KeyboardModifiers mods = {}) {
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : button;
    QMouseEvent e(type, at, area->mapToScene(at), area->mapToGlobal(at), button, buttons, mods);
    QCoreApplication::sendEvent(area, &e);
    frame();
  }
  void click(QPointF at, Qt::KeyboardModifiers mods = {}) {
    mouse(QEvent::MouseButtonPress, at, Qt::LeftButton, mods);
    mouse(QEvent::MouseButtonRelease, at, Qt::LeftButton, mods);
  }

  struct App {
    App() { guiApp(); }
  } app;  // before the window
  QQuickWindow window;
  ControllerHandle handle;
  CodeArea* area = nullptr;
};

}  // namespace tw::penwright::test
