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
    if (const ProxyGroup* group = editor_->copy()) origin_ = *group;
    revision_ = editor_->revision();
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
  // A tap's own write changes one entry, which the tap updates itself.
  if (toggling_) return;
  const auto l10n = currentAppLocalizations();
  if (!l10n) return;
  if (!origin_ && editor_ && editor_->copy()) {
    origin_ = *editor_->copy();
    revision_ = editor_->revision();
  }
  entries_.set(origin_ && editor_ ? pickerEntries(*origin_, editor_->facts(), selection_,
                                                  search_.toStdString(), *l10n)
                                  : std::vector<PickerEntry>{});
  emit changed();
}

void MemberPickerModel::toggle(const QString& key) {
  if (!editor_ || !origin_) return;
  const int row = entries_.rowOf(key.toStdString());
  if (row < 0) return;
  PickerEntry entry = entries_.at(row);
  Member m;
  for (MemberKind k : {MemberKind::proxy, MemberKind::provider, MemberKind::allProxies,
                       MemberKind::allProviders, MemberKind::filter, MemberKind::excludeFilter})
    if (memberKindName(k) == entry.kind) m.kind = k;
  m.name = entry.name;
  auto it = std::find(selection_.begin(), selection_.end(), m);
  entry.selected = it == selection_.end();
  if (it != selection_.end())
    selection_.erase(it);
  else
    selection_.push_back(m);
  toggling_ = true;
  if (!pickProxy(m, entry.selected)) editor_->replace(withPicked(*origin_, selection_));
  revision_ = editor_->revision();
  toggling_ = false;
  // Every entry that adds this member (two saved filters of one pattern) ticks with it; any
  // other member has its one entry, so a toggle among thousands of proxies touches one row.
  const bool selected = entry.selected;
  if (m.kind != MemberKind::filter && m.kind != MemberKind::excludeFilter) {
    entry.selected = selected;
    entries_.updateAt(row, std::move(entry));
    emit changed();
    return;
  }
  for (int i = 0; i < entries_.rowCount(); ++i) {
    if (entries_.at(i).kind != entry.kind || entries_.at(i).name != entry.name) continue;
    PickerEntry same = entries_.at(i);
    same.selected = selected;
    entries_.updateAt(i, std::move(same));
  }
  emit changed();
}

// withPicked adds the selected proxies behind the origin's in the order picked, and an offered
// proxy is never one of the origin's: so one more goes on the end, and one less comes off where
// it stands, without a copy of the others.
bool MemberPickerModel::pickProxy(const Member& m, bool adding) {
  if (m.kind != MemberKind::proxy || editor_->revision() != revision_ || !editor_->copy())
    return false;
  const auto& proxies = editor_->copy()->proxies;
  if (adding) {
    editor_->appendProxy(m.name);
    return true;
  }
  // The last one taken off leaves the origin's own list, absent or not: the whole pick says.
  if (!proxies || proxies->size() < 2) return false;
  for (size_t i = proxies->size(); i-- > 0;) {
    if ((*proxies)[i] != m.name) continue;
    editor_->removeProxyAt(i);
    return true;
  }
  return false;
}

}  // namespace tw::views

#include "moc_member_picker_model.cpp"
