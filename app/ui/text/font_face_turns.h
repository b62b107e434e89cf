// FontFaceTurns: switches the labels of the font family page to their own faces one per drawn
// frame, in the order they asked, so opening a long list of installed fonts never loads them all
// in one frame. A family switched on once stays on for the process.
#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QSet>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <deque>

namespace tw::ui {

class FontFaceTurns : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  // Bumped at each switch, so bindings to shown() read again.
  Q_PROPERTY(int revision READ revision NOTIFY switched FINAL)

 public:
  using QObject::QObject;

  int revision() const { return revision_; }
  Q_INVOKABLE bool shown(const QString& family) const { return shown_.contains(family); }
  // A label of `family` wants its face; it waits its turn unless the face is on already.
  Q_INVOKABLE void request(QQuickItem* label, const QString& family);
  // Takes the next waiting label's face on (the frame hook calls it; tests may too).
  Q_INVOKABLE void showNext();
  int waiting() const { return static_cast<int>(waiting_.size()); }

 signals:
  void switched();

 private:
  struct Waiting {
    QPointer<QQuickItem> label;
    QString family;
  };
  void schedule(QQuickItem* label);

  QSet<QString> shown_;
  std::deque<Waiting> waiting_;
  bool scheduled_ = false;
  int revision_ = 0;
};

}  // namespace tw::ui
