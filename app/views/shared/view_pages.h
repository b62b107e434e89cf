// PageTable and ViewPages: the components of the pages by id, and opening one from QML. A host's
// table (the shell's NavShellPages.qml) names each page it shows by its id and its type; a view
// opens a page from its own place with `ViewPages.open(PageId.About)` and never imports the
// feature that shows it. No table above, or an id the table lacks, fails loudly.
#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlListProperty>
#include <QQuickItem>
#include <QVariantMap>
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

class ViewPagesAttached : public QObject {
  Q_OBJECT
  QML_ANONYMOUS
  // The table of the pages opened from below this item.
  Q_PROPERTY(tw::views::PageTable* table READ table WRITE setTable NOTIFY tableChanged FINAL)

 public:
  explicit ViewPagesAttached(QObject* owner) : QObject(owner) {}

  PageTable* table() const { return table_; }
  void setTable(PageTable* table);

  // Opens the page from the owner's place by its shape: pushed, a form sheet, or a side sheet on
  // a wide window (`options` as Sheets.showExtend's: "forceFull"). False, with a warning, when
  // no table above names it.
  Q_INVOKABLE bool open(int page, const QVariantMap& properties = {},
                        const QVariantMap& options = {});

 signals:
  void tableChanged();

 private:
  QPointer<PageTable> table_;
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
  // Null, with a warning, when no table above `from` names the page.
  static QQmlComponent* find(QObject* from, PageId id);
  // Shows `component` from `at` by the shape; false for a flow (C++ runs those).
  static bool show(QQuickItem* at, QQmlComponent* component, PageShape shape,
                   const QVariantMap& properties, const QVariantMap& options);
};

}  // namespace tw::views
