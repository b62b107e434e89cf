// PageTable: the components of the pages by id. A host's table (the shell's NavShellPages.qml, a
// page's own) names each page it shows by its id and its type; a view model opens a page by id
// through the view requests (view_requests.h) and never knows the feature that shows it.
#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlListProperty>
#include <QtQml/qqmlregistration.h>
#include <vector>

#include "views/shared/page_ids.h"

namespace tw::views {

// One page of a table: its id and its component (and the header a top-level page shows above
// it).
class PageEntry : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(int page MEMBER page_ NOTIFY changed FINAL)
  Q_PROPERTY(QQmlComponent* component MEMBER component_ NOTIFY changed FINAL)
  Q_PROPERTY(QQmlComponent* header MEMBER header_ NOTIFY changed FINAL)
  Q_CLASSINFO("DefaultProperty", "component")

 public:
  using QObject::QObject;
  int page() const { return page_; }
  QQmlComponent* component() const { return component_; }
  QQmlComponent* header() const { return header_; }

 signals:
  void changed();

 private:
  int page_ = -1;
  QQmlComponent* component_ = nullptr;
  QQmlComponent* header_ = nullptr;
};

class PageTable : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QQmlListProperty<tw::views::PageEntry> entries READ entries FINAL)
  Q_CLASSINFO("DefaultProperty", "entries")

 public:
  using QObject::QObject;
  QQmlListProperty<PageEntry> entries();
  const std::vector<QPointer<PageEntry>>& entryList() const { return entries_; }

  // Null for a page this table does not show.
  QQmlComponent* component(PageId id) const;
  QQmlComponent* header(PageId id) const;
  bool has(PageId id) const { return component(id) != nullptr; }
  // The shell's top-level pages by label ("profiles"); null for a label without a built page.
  Q_INVOKABLE QQmlComponent* tabPage(const QString& label) const;
  Q_INVOKABLE QQmlComponent* tabHeader(const QString& label) const;

 private:
  const PageEntry* entryOf(PageId id) const;
  std::vector<QPointer<PageEntry>> entries_;
};

}  // namespace tw::views
