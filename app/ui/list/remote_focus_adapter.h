// RemoteFocusAdapter: placed once around the application; keeps the key-moved flag watching and
// tells the subtree whether remote-control focus handling is on. In remote mode it also runs the
// remote's layers: arrows that find nothing below move focus by geometry (and scroll half a page
// when focus cannot move up or down), select opens the on-screen keyboard of a text field, and
// focus never rests on an empty focus scope or in a page that a newer route covers.
#pragma once

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace tw::ui {

class FocusMovedByKey;

// Remote mode is on only on television devices; on the desktop the adapter only publishes that
// it is off and keeps FocusMovedByKey attached.
class RemoteFocusAdapter : public QQuickItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool remote READ remote WRITE setRemote NOTIFY remoteChanged FINAL)
  // The duration of the half-page scroll (0 when animations are off).
  Q_PROPERTY(int scrollDuration MEMBER scrollDurationMs_ NOTIFY scrollDurationChanged FINAL)

 public:
  explicit RemoteFocusAdapter(QQuickItem* parent = nullptr);
  ~RemoteFocusAdapter() override;

  bool remote() const { return remote_; }
  void setRemote(bool remote);
  // Whether a select key asked a text field for its keyboard, which has not been answered yet.
  bool keyboardRequested() const { return keyboardRequested_; }

  // The flag of the nearest adapter above the item; false without one.
  Q_INVOKABLE static bool isEnabledOf(QQuickItem* item);

 signals:
  void remoteChanged();
  void scrollDurationChanged();

 protected:
  // Arrows nothing below took (a text field passes them on at the caret's edge).
  void keyPressEvent(QKeyEvent* event) override;
  void itemChange(ItemChange change, const ItemChangeData& data) override;
  void componentComplete() override;
  // Select keys and presses, seen before the focused item.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void watch(QQuickWindow* window);
  void focusChanged();
  bool keyboardShown() const;
  // Focus left under a covered route moves into that navigator's top route; true when it did.
  bool landFromCoveredRoute();

  bool remote_ = false;
  int scrollDurationMs_ = 300;
  QPointer<QQuickWindow> window_;
  QPointer<FocusMovedByKey> flag_;  // the engine's, attached while this adapter lives
  QMetaObject::Connection focusWatch_;
  bool keyDriven_ = false;
  bool keyboardRequested_ = false;
};

}  // namespace tw::ui
