// SelectionSection: one section of a picker page (SelectionSheet): its title and its entries,
// values of the caller's own type compared with their own equality, and an optional second line.
//
//   SelectionSheet { sections: [SelectionSection { title: "Groups"; items: ["Auto", "Fallback"] }]
//   }
#pragma once

#include <QJSValue>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace tw::ui {

class SelectionSection : public QObject {
  Q_OBJECT
  QML_ELEMENT
  // Empty: no header, the section gap instead.
  Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY changed FINAL)
  // The entries in display order. Values, not rows: the picker is generic over their type.
  Q_PROPERTY(QVariantList items READ items WRITE setItems NOTIFY changed FINAL)
  // item => text, or null/undefined for none; its text is also searched. Unset: no second lines.
  Q_PROPERTY(QJSValue subtitleOf READ subtitleOf WRITE setSubtitleOf NOTIFY changed FINAL)

 public:
  using QObject::QObject;

  QString title() const { return title_; }
  void setTitle(const QString& title);
  QVariantList items() const { return items_; }
  void setItems(const QVariantList& items);
  QJSValue subtitleOf() const { return subtitleOf_; }
  void setSubtitleOf(const QJSValue& f);

 signals:
  void changed();

 private:
  QString title_;
  QVariantList items_;
  QJSValue subtitleOf_;
};

}  // namespace tw::ui
