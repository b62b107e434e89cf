// KeyboardInsetHold: keeps a page that does not own the keyboard from moving up when a keyboard
// opens elsewhere; it may follow a closing keyboard down. The held insets reach the page through
// its own MediaScope padding and `keyboardInset`.
#pragma once

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace tw::ui {

struct BottomInsets {
  double safeArea = 0;
  double keyboard = 0;
  bool operator==(const BottomInsets&) const = default;
};

// The next hold from the current one, the insets used last and the live ones: none while focus
// is inside or for a shown page under a keyboard that is not larger; the held pair while the
// live keyboard is larger; else the live pair for a page that is not shown.
std::optional<BottomInsets> nextKeyboardHold(const std::optional<BottomInsets>& held,
                                             const BottomInsets& last, const BottomInsets& live,
                                             bool focusInside, bool shown);

class KeyboardInsetHold : public QQuickItem {
  Q_OBJECT
  QML_ELEMENT
  // The live keyboard inset around the hold (a desktop has none).
  Q_PROPERTY(double liveKeyboardInset READ liveKeyboardInset WRITE setLiveKeyboardInset NOTIFY
                 liveChanged FINAL)
  // What the page inside sees.
  Q_PROPERTY(double keyboardInset READ keyboardInset NOTIFY insetsChanged FINAL)
  Q_PROPERTY(bool holding READ holding NOTIFY insetsChanged FINAL)

 public:
  explicit KeyboardInsetHold(QQuickItem* parent = nullptr);
  ~KeyboardInsetHold() override;

  double liveKeyboardInset() const { return liveKeyboard_; }
  void setLiveKeyboardInset(double inset);
  double keyboardInset() const { return seen().keyboard; }
  bool holding() const { return held_.has_value(); }

 signals:
  void liveChanged();
  void insetsChanged();

 protected:
  void componentComplete() override;
  void itemChange(ItemChange change, const ItemChangeData& data) override;

 private:
  BottomInsets live() const;
  BottomInsets seen() const { return held_ ? *held_ : live(); }
  bool focusInside() const;
  bool shown() const;
  void watchSurroundings();
  void update();

  double liveKeyboard_ = 0;
  std::optional<BottomInsets> held_;
  BottomInsets last_;
  QPointer<QObject> parentMedia_;
  QPointer<QQuickWindow> window_;
};

}  // namespace tw::ui
