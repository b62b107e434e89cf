// NestedFormGuard: the leave rules of an editor's sheet: whether the working copy differs from
// the value it had when the sheet opened, and which question (if any) each way of leaving asks
// before the sheet closes, saves or stays.
#pragma once

#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace tw::ui {

class NestedFormGuard : public QObject {
  Q_OBJECT
  QML_ELEMENT
  // The working copy when the sheet opened: the first value set sticks.
  Q_PROPERTY(QVariant origin READ origin WRITE setOrigin NOTIFY originChanged FINAL)
  Q_PROPERTY(QVariant current READ current WRITE setCurrent NOTIFY currentChanged FINAL)
  Q_PROPERTY(bool changed READ changed NOTIFY changedChanged FINAL)
  Q_PROPERTY(bool busy READ busy NOTIFY busyChanged FINAL)
  // Whether the sheet is still shown; answers that arrive after it went change nothing.
  Q_PROPERTY(bool alive READ alive WRITE setAlive NOTIFY aliveChanged FINAL)

 public:
  enum SaveAnswer { Dismissed, Cancel, Confirm };
  Q_ENUM(SaveAnswer)

  explicit NestedFormGuard(QObject* parent = nullptr);

  QVariant origin() const { return origin_; }
  void setOrigin(const QVariant& v);
  QVariant current() const { return current_; }
  void setCurrent(const QVariant& v);
  bool changed() const { return changed_; }
  bool busy() const { return busy_; }
  bool alive() const { return alive_; }
  void setAlive(bool v);

  // Value equality of records as QML hands them over: maps and lists by content.
  static bool sameValue(const QVariant& a, const QVariant& b);

  // A dismissal of the whole sheet (tap outside, dismiss gesture); pagesOpen: sub-pages are
  // open above the first page. Back from the first page is dismiss(false).
  Q_INVOKABLE void dismiss(bool pagesOpen);
  Q_INVOKABLE void back() { dismiss(false); }
  // The answer to askExit: true only for confirm.
  Q_INVOKABLE void answerExit(bool confirmed);
  Q_INVOKABLE void answerSave(int answer);

 signals:
  void originChanged();
  void currentChanged();
  void changedChanged();
  void busyChanged();
  void aliveChanged();
  // "Are you sure you want to exit the current window?" - answer with answerExit.
  void askExit();
  // "Save the changes?" - answer with answerSave.
  void askSave();
  // Run the editor's bound save (it closes the sheet itself when it succeeds).
  void saveRequested();
  // Close the sheet, dropping the working copy.
  void closeRequested();

 private:
  enum class Waiting { none, exit, save };
  void handleExit();
  void finish();
  void update();

  QVariant origin_;
  bool hasOrigin_ = false;
  QVariant current_;
  bool changed_ = false;
  bool busy_ = false;
  bool alive_ = true;
  Waiting waiting_ = Waiting::none;
};

}  // namespace tw::ui
