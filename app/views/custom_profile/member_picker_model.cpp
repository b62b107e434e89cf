#include "views/custom_profile/member_picker_model.h"

#include <algorithm>

#include "l10n/app_localizations.h"

namespace tw::views {

void MemberPickerModel::setEditor(GroupEditorViewModel* editor) {
  if (editor_ == editor) return;
  if (editor_) disconnect(editor_, nullptr, this, nullptr);
  editor_ = editor;
  origin_.reset();
  selection_.clear();
  if (editor_) {
    origin_ = editor_->copy();
    connect(editor_, &GroupEditorViewModel::changed, this, &MemberPickerModel::rebuild);
  }
  rebuild();
}

void MemberPickerModel::setSearch(const QString& text) {
  if (search_ == text) return;
  search_ = text;
  rebuild();
}

void MemberPickerModel::rebuild() {
  const auto l10n = currentAppLocalizations();
  if (!l10n) return;
  if (!origin_ && editor_) origin_ = editor_->copy();
  entries_.set(origin_ && editor_ ? pickerEntries(*origin_, editor_->facts(), selection_,
                                                  search_.toStdString(), *l10n)
                                  : std::vector<PickerEntry>{});
  emit changed();
}

void MemberPickerModel::toggle(const QString& key) {
  if (!editor_ || !origin_) return;
  const PickerEntry* entry = entries_.find(key.toStdString());
  if (!entry) return;
  Member m;
  for (MemberKind k : {MemberKind::proxy, MemberKind::provider, MemberKind::allProxies,
                       MemberKind::allProviders, MemberKind::filter, MemberKind::excludeFilter})
    if (memberKindName(k) == entry->kind) m.kind = k;
  m.name = entry->name;
  auto it = std::find(selection_.begin(), selection_.end(), m);
  if (it != selection_.end())
    selection_.erase(it);
  else
    selection_.push_back(m);
  editor_->replace(withPicked(*origin_, selection_));
  rebuild();
}

}  // namespace tw::views
