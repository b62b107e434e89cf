// FocusMovedByKey: whether focus last moved by a key (Tab, a select key, an arrow outside text),
// so focus highlights show for keyboard and remote users but never after a mouse click. One flag
// per QML engine, owned by it.
#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace tw::ui {

class FocusMovedByKey : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  Q_PROPERTY(bool moved READ moved NOTIFY movedChanged FINAL)

 public:
  // The engine's flag, made on first use; null without an engine.
  static FocusMovedByKey* of(QQmlEngine* engine);
  static FocusMovedByKey* create(QQmlEngine* engine, QJSEngine*);

  bool moved() const { return moved_; }
  int attachCount() const { return attachCount_; }

  // Each focus adapter attaches while it lives; the application-wide watch runs while one does.
  void attach();
  void detach();

  // Whether a key-down moves focus by key: Tab, a select key, or an arrow outside an editable
  // text (where arrows move the caret).
  static bool movesFocus(int key, bool inEditableText);
  // The keys that count as select (a remote's OK button) everywhere.
  static bool isSelectKey(int key);

 signals:
  void movedChanged();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  explicit FocusMovedByKey(QObject* engine) : QObject(engine) {}
  void setMoved(bool moved);
  static bool focusInEditableText();

  int attachCount_ = 0;
  bool moved_ = false;
};

}  // namespace tw::ui
