// ViewPages: the pages a feature opens that another feature shows, asked for by id. The shell's
// page table (navigation/qml/NavShellPages.qml) names each by its type and is set as the table
// of the shell's root; a page pushes `ViewPages.page("about")` from its own place and never
// imports the feature that shows it. No table above, or no page of that id, fails loudly.
#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlComponent>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tw::views {

class ViewPagesAttached : public QObject {
  Q_OBJECT
  QML_ANONYMOUS
  // Any object whose QQmlComponent* properties are named by the pages' ids.
  Q_PROPERTY(QObject* table READ table WRITE setTable NOTIFY tableChanged FINAL)

 public:
  explicit ViewPagesAttached(QObject* owner) : QObject(owner) {}

  QObject* table() const { return table_; }
  void setTable(QObject* table);

  // The page `id` of the nearest table at or above the owner.
  Q_INVOKABLE QQmlComponent* page(const QString& id) const;

 signals:
  void tableChanged();

 private:
  QPointer<QObject> table_;
};

class ViewPages : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("ViewPages is an attached property")
  QML_ATTACHED(ViewPagesAttached)

 public:
  static ViewPagesAttached* qmlAttachedProperties(QObject* owner) {
    return new ViewPagesAttached(owner);
  }
  // Null, with a warning, when no table above `from` names a built page `id`.
  static QQmlComponent* find(QObject* from, const QString& id);
};

}  // namespace tw::views
