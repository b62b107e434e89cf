// HotKeyViewModel: the hot-key page: one row per bindable action in its section, with its key
// caps and, when the system refused it, the failure; removing a binding takes one click.
#pragma once

#include <QAbstractItemModel>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <array>
#include <map>
#include <string>
#include <vector>

#include "models/app/hot_key_action.h"
#include "viewkit/view_model.h"
#include "views/hotkeys/hotkey_rows.h"
#include "views/shared/value_rows_model.h"

namespace tw::hotkeys {

inline const std::vector<QByteArray> kRoles{"title", "glyph",  "keyParts",
                                            "bound", "failed", "failure"};

class HotKeyViewModel : public ui::ViewModel {
  Q_OBJECT
  QML_ELEMENT
  // One model a section. Roles: key (the action's name), title, glyph, keyParts, bound, failed,
  // failure.
  Q_PROPERTY(QAbstractItemModel* generalRows READ generalRows CONSTANT FINAL)
  Q_PROPERTY(QAbstractItemModel* outboundRows READ outboundRows CONSTANT FINAL)
  Q_PROPERTY(QAbstractItemModel* networkRows READ networkRows CONSTANT FINAL)
  Q_PROPERTY(QAbstractItemModel* proxiesRows READ proxiesRows CONSTANT FINAL)

 public:
  explicit HotKeyViewModel(QObject* parent = nullptr);
  explicit HotKeyViewModel(state::Container* container, QObject* parent = nullptr);

  static constexpr int kSections = 4;

  QAbstractItemModel* generalRows() { return &models_[0]; }
  QAbstractItemModel* outboundRows() { return &models_[1]; }
  QAbstractItemModel* networkRows() { return &models_[2]; }
  QAbstractItemModel* proxiesRows() { return &models_[3]; }
  const views::ValueRowsModel& section(int i) const { return models_[static_cast<size_t>(i)]; }

  // Drops the action's binding; asks nothing first.
  Q_INVOKABLE void remove(const QString& action);

 private:
  void rebuild();

  std::array<views::ValueRowsModel, kSections> models_{
      views::ValueRowsModel{kRoles}, views::ValueRowsModel{kRoles}, views::ValueRowsModel{kRoles},
      views::ValueRowsModel{kRoles}};
  std::vector<HotKeyAction> bindings_;
  std::map<HotAction, std::string> failures_;
  bool developerMode_ = false;
};

}  // namespace tw::hotkeys
