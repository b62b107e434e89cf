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
#include "record/record.h"
#include "ui/kit/typed_list_model.h"
#include "viewkit/view_model.h"
#include "views/hotkeys/hotkey_rows.h"

namespace tw::hotkeys {

// One action's row of a section; its fields are the delegate's roles.
struct HotKeyItemRow {
  std::string key;  // the action's name
  std::string title;
  std::string glyph;
  std::vector<std::string> keyParts;  // the key caps; empty without a binding
  bool bound = false;
  bool failed = false;  // the system refused the binding
  std::string failure;  // why, in the system's words
  bool operator==(const HotKeyItemRow&) const = default;

  static constexpr std::string_view recordName = "HotKeyItemRow";
  template <class Self = HotKeyItemRow>
  static const auto& fields() {
    static const auto table = std::make_tuple(
        field("key", &Self::key), field("title", &Self::title), field("glyph", &Self::glyph),
        field("keyParts", &Self::keyParts), field("bound", &Self::bound),
        field("failed", &Self::failed), field("failure", &Self::failure));
    return table;
  }
};

// The row of an action as the page shows it.
HotKeyItemRow itemRowOf(const HotKeyRow& row);

class HotKeyViewModel : public ui::ViewModel {
  Q_OBJECT
  QML_ELEMENT
  // One model a section; roles as HotKeyItemRow's fields.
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
  using SectionModel = ui::TypedListModel<HotKeyItemRow>;
  const SectionModel& section(int i) const { return models_[static_cast<size_t>(i)]; }

  // Drops the action's binding; asks nothing first.
  Q_INVOKABLE void remove(const QString& action);

 private:
  void rebuild();

  std::array<SectionModel, kSections> models_{
      SectionModel{&HotKeyItemRow::key}, SectionModel{&HotKeyItemRow::key},
      SectionModel{&HotKeyItemRow::key}, SectionModel{&HotKeyItemRow::key}};
  std::vector<HotKeyAction> bindings_;
  std::map<HotAction, std::string> failures_;
  bool developerMode_ = false;
};

}  // namespace tw::hotkeys
