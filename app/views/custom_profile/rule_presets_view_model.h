// RulePresetsViewModel: the quick actions' sheet: the seven presets as rows the user ticks, and
// the confirm that puts the ticked presets' rules, in declared order, at the top of the
// profile's rule list, or of the global added rules.
#pragma once

#include <QAbstractItemModel>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "record/record.h"
#include "ui/kit/typed_list_model.h"
#include "viewkit/view_model.h"
#include "views/custom_profile/rule_presets.h"

namespace tw::views {

struct PresetRow {
  std::string key;  // the preset's name: blockQuic
  std::string label;
  std::string glyph;
  std::vector<std::string> lines;  // its rule lines, in stored order
  std::string linesText;           // the same, one a line, for a screen reader
  bool chosen = false;
  bool operator==(const PresetRow&) const = default;

  static constexpr std::string_view recordName = "PresetRow";
  template <class Self = PresetRow>
  static const auto& fields() {
    static const auto table = std::make_tuple(
        field("label", &Self::label), field("glyph", &Self::glyph), field("lines", &Self::lines),
        field("linesText", &Self::linesText), field("chosen", &Self::chosen));
    return table;
  }
};

class RulePresetsViewModel : public ui::ViewModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString profileId READ profileId WRITE setProfileId NOTIFY changed FINAL)
  // The global added rules take the presets, not a profile's.
  Q_PROPERTY(bool global MEMBER global_ NOTIFY changed FINAL)
  Q_PROPERTY(QAbstractItemModel* rows READ rows CONSTANT FINAL)
  // The confirm action: from the first tick on.
  Q_PROPERTY(bool confirmOffered READ confirmOffered NOTIFY changed FINAL)

 public:
  explicit RulePresetsViewModel(state::Container* container = nullptr, QObject* parent = nullptr);

  QString profileId() const { return id_ ? QString::number(*id_) : QString(); }
  void setProfileId(const QString& id);
  QAbstractItemModel* rows() { return &rows_; }
  const ui::TypedListModel<PresetRow>& rowModel() const { return rows_; }
  bool confirmOffered() const { return !chosen_.empty(); }

  Q_INVOKABLE void toggle(const QString& key);
  // Puts the rules and emits closed(); nothing while nothing is ticked.
  Q_INVOKABLE void confirm();

 signals:
  void changed();
  void closed();

 private:
  void rebuild();

  std::optional<int64_t> id_;
  bool global_ = false;
  std::set<RulePreset> chosen_;
  ui::TypedListModel<PresetRow> rows_{&PresetRow::key};
};

}  // namespace tw::views
