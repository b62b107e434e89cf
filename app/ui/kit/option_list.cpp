/*
 * Serves a list of labels as a flat model, telling views of new labels either as changed texts or
 * as a reset, depending on whether the number of options stays.
 */
#include "ui/kit/option_list.h"

namespace tw::ui {

void OptionList::setLabels(const QStringList& labels) {
  if (labels == labels_) return;
  // Values are row numbers, so with three labels replaced by three others only the label role
  // changes and views keep their rows; going from three to four resets them.
  if (labels.size() == labels_.size()) {
    // Another language: the same options with new texts.
    labels_ = labels;
    if (!labels_.isEmpty()) emit dataChanged(index(0), index(labels_.size() - 1), {LabelRole});
  } else {
    beginResetModel();
    labels_ = labels;
    endResetModel();
  }
  emit labelsChanged();
}

int OptionList::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(labels_.size());
}

QVariant OptionList::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= labels_.size()) return {};
  if (role == ValueRole) return index.row();
  if (role == LabelRole) return labels_.at(index.row());
  return {};
}

QHash<int, QByteArray> OptionList::roleNames() const {
  return {{ValueRole, "value"}, {LabelRole, "label"}};
}

}  // namespace tw::ui

#include "moc_option_list.cpp"
