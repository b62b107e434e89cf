// SortModeScope: the page's sort-mode flag, set by the page scaffold around its body and read by
// sortable rows anywhere below it (false when no scope is above).
#pragma once

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class QQuickItem;

namespace tw::ui {

class SortModeScopeAttached : public QObject {
  Q_OBJECT
  QML_ANONYMOUS
  Q_PROPERTY(bool sorting READ sorting WRITE setSorting NOTIFY sortingChanged FINAL)

 public:
  explicit SortModeScopeAttached(QObject* owner);

  bool sorting() const;
  void setSorting(bool sorting);

 signals:
  void sortingChanged();

 private:
  // The nearest scope above that sets the flag; followed once found.
  SortModeScopeAttached* source() const;

  bool set_ = false;
  bool sorting_ = false;
  mutable QPointer<SortModeScopeAttached> source_;
  mutable bool waiting_ = false;
};

// Tells the readers of one QML engine that found no scope yet that one has been set somewhere in
// it. Each engine owns its own, so a view's scopes never wake another view's readers.
class SortModeScopeRegistry : public QObject {
  Q_OBJECT
 public:
  // The registry of the engine that made `object`; none for an object no engine made (nothing
  // set through QML can reach it then).
  static SortModeScopeRegistry* of(const QObject* object);
 signals:
  void scopeSet();

 private:
  explicit SortModeScopeRegistry(QObject* engine) : QObject(engine) {}
};

class SortModeScope : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("SortModeScope is an attached property")
  QML_ATTACHED(SortModeScopeAttached)
 public:
  static SortModeScopeAttached* qmlAttachedProperties(QObject* o) {
    return new SortModeScopeAttached(o);
  }
};

}  // namespace tw::ui
