// The sheet scopes: which kind of sheet a page is shown in with the nested sheet's two handlers
// (SheetProvider), the snap sheet's scroll-controller factory, overhang and dismiss notifiers.
#pragma once

#include <QJSValue>
#include <QtQml/qqmlregistration.h>

#include "ui/layout/scope_attached.h"

namespace tw::ui {

// The numbers cross to QML and back as plain ints, so this list and the one below must keep the
// same order: page 0, bottomSheet 1, sideSheet 2, formSheet 3. none is negative so that
// setTypeValue() can tell it from a real type.
enum class SheetType { page, bottomSheet, sideSheet, formSheet, none = -1 };

// The same values for QML, where enumeration keys start with a capital.
namespace SheetTypeQml {
// Gives the namespace the meta-object in which Q_ENUM_NS registers Value.
Q_NAMESPACE
QML_NAMED_ELEMENT(SheetType)
enum Value { Page, BottomSheet, SideSheet, FormSheet, None = -1 };
Q_ENUM_NS(Value)
}  // namespace SheetTypeQml

// Three scope keys share the one signal, so a change of type, pop or back makes bindings on all
// three read again.
class SheetProviderAttached : public ScopeAttached {
  Q_OBJECT
  QML_ANONYMOUS
  Q_PROPERTY(int type READ typeValue WRITE setTypeValue RESET resetType NOTIFY sheetChanged FINAL)
  Q_PROPERTY(QJSValue pop READ pop WRITE setPop NOTIFY sheetChanged FINAL)
  Q_PROPERTY(QJSValue back READ back WRITE setBack NOTIFY sheetChanged FINAL)

 public:
  using ScopeAttached::ScopeAttached;
  SheetType type() const {
    const QVariant v = get(ScopeKey::sheetType);
    // Validity is tested first because an invalid variant's toInt() gives 0, which would read as
    // page where no sheet is set at all.
    return v.isValid() ? static_cast<SheetType>(v.toInt()) : SheetType::none;
  }
  void setType(SheetType t) { put(ScopeKey::sheetType, static_cast<int>(t)); }
  void resetType() { clear(ScopeKey::sheetType); }
  int typeValue() const { return static_cast<int>(type()); }
  void setTypeValue(int t) {
    // Negative numbers clear the key instead of being stored: -1 ends in resetType(), while 2 is
    // stored as sideSheet.
    if (t < 0) {
      resetType();
    } else {
      setType(static_cast<SheetType>(t));
    }
  }
  // With nothing set, the invalid variant converts to a default QJSValue, which QML sees as
  // undefined, so check that it is callable before calling it.
  QJSValue pop() const { return get(ScopeKey::sheetPop).value<QJSValue>(); }
  void setPop(const QJSValue& f) { put(ScopeKey::sheetPop, QVariant::fromValue(f)); }
  QJSValue back() const { return get(ScopeKey::sheetBack).value<QJSValue>(); }
  void setBack(const QJSValue& f) { put(ScopeKey::sheetBack, QVariant::fromValue(f)); }

 signals:
  void sheetChanged();

 protected:
  void keyChanged(ScopeKey key) override {
    if (key == ScopeKey::sheetType || key == ScopeKey::sheetPop || key == ScopeKey::sheetBack) {
      emit sheetChanged();
    }
  }
};

class SheetProvider : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("SheetProvider is an attached property")
  QML_ATTACHED(SheetProviderAttached)
 public:
  static SheetProviderAttached* qmlAttachedProperties(QObject* o) {
    return new SheetProviderAttached(o);
  }
};

// The scroll, overhang and dismiss hooks of the enclosing snap sheet.
class SheetHooksAttached : public ScopeAttached {
  Q_OBJECT
  QML_ANONYMOUS
  // Read without subscribing: never notifies.
  Q_PROPERTY(QJSValue scrollFactory READ scrollFactory WRITE setScrollFactory NOTIFY
                 scrollFactoryChanged FINAL)
  Q_PROPERTY(QObject* overhang READ overhang WRITE setOverhang NOTIFY overhangChanged FINAL)
  // Where the sheets create the scope the flag is set, but readers are given false.
  Q_PROPERTY(bool fillsDetent READ fillsDetent WRITE setFillsDetent NOTIFY overhangChanged FINAL)
  Q_PROPERTY(QObject* dismiss READ dismiss WRITE setDismiss NOTIFY dismissChanged FINAL)

 public:
  using ScopeAttached::ScopeAttached;
  QJSValue scrollFactory() const { return get(ScopeKey::sheetScroll).value<QJSValue>(); }
  void setScrollFactory(const QJSValue& f) { put(ScopeKey::sheetScroll, QVariant::fromValue(f)); }
  // Null when the key is unset. The variant holds a bare pointer and does not own the object, so
  // the notifier has to outlive its entry.
  QObject* overhang() const { return get(ScopeKey::sheetOverhang).value<QObject*>(); }
  // A null n still makes a valid variant, so storing null differs from leaving the key unset.
  void setOverhang(QObject* n) { put(ScopeKey::sheetOverhang, QVariant::fromValue(n)); }
  bool fillsDetent() const { return false; }
  void setFillsDetent(bool f) { put(ScopeKey::sheetFillsDetent, f); }
  QObject* dismiss() const { return get(ScopeKey::sheetDismiss).value<QObject*>(); }
  void setDismiss(QObject* n) { put(ScopeKey::sheetDismiss, QVariant::fromValue(n)); }

 signals:
  // Declared because the property names it as NOTIFY, which spares bindings QML's warning about
  // properties that cannot notify; keyChanged() below has no branch that emits it.
  void scrollFactoryChanged();
  void overhangChanged();
  void dismissChanged();

 protected:
  void keyChanged(ScopeKey key) override {
    if (key == ScopeKey::sheetOverhang) emit overhangChanged();
    if (key == ScopeKey::sheetDismiss) emit dismissChanged();
  }
};

class SheetHooks : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("SheetHooks is an attached property")
  QML_ATTACHED(SheetHooksAttached)
 public:
  static SheetHooksAttached* qmlAttachedProperties(QObject* o) { return new SheetHooksAttached(o); }
};

}  // namespace tw::ui
