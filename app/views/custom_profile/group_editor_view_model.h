// GroupEditorViewModel: the editor of one proxy group of a custom profile: the edited group
// (name, type, icon, members), the issues it shows, the save with its refusals and the delete.
// The group lives in proxyGroupProvider, seeded in the editor's own scope; the member picker
// works on the same group.
#pragma once

#include <QAbstractItemModel>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "models/clash/custom_issue.h"
#include "models/clash/proxy_group.h"
#include "providers/custom_profile/editor_providers.h"
#include "providers/custom_profile/filter_check.h"
#include "providers/custom_profile/profile_context.h"
#include "ui/kit/typed_list_model.h"
#include "viewkit/edited_record.h"
#include "viewkit/view_model.h"
#include "views/custom_profile/member_rows.h"
#include "views/shared/relaxed_quick_edit.h"

namespace tw::views {

class GroupEditorViewModel : public ui::ViewModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString profileId READ profileId WRITE setProfileId NOTIFY changed FINAL)
  // The group to edit; empty for a new one. Set before the profile id.
  Q_PROPERTY(QString groupId MEMBER groupId_ NOTIFY changed FINAL)
  Q_PROPERTY(bool loaded READ loaded NOTIFY changed FINAL)
  Q_PROPERTY(bool isNew READ isNew NOTIFY changed FINAL)
  Q_PROPERTY(QString title READ title NOTIFY changed FINAL)
  Q_PROPERTY(QString name READ name NOTIFY changed FINAL)
  Q_PROPERTY(QString typeName READ typeName NOTIFY changed FINAL)
  Q_PROPERTY(QString icon READ icon NOTIFY changed FINAL)
  Q_PROPERTY(QString issues READ issues NOTIFY changed FINAL)
  Q_PROPERTY(bool nameInvalid READ nameInvalid NOTIFY changed FINAL)
  Q_PROPERTY(bool saving READ saving NOTIFY changed FINAL)
  // The form is built anew when this changes (a quick edit replaced the copy).
  Q_PROPERTY(int formGeneration READ formGeneration NOTIFY changed FINAL)
  Q_PROPERTY(QStringList typeChoices READ typeChoices CONSTANT FINAL)
  Q_PROPERTY(QAbstractItemModel* members READ members CONSTANT FINAL)
  // The editor's scope, for the pages it opens.
  Q_PROPERTY(tw::ui::ScopedContainer* scope READ scope NOTIFY changed FINAL)

 public:
  using MemberModel = ui::TypedListModel<MemberRow>;

  explicit GroupEditorViewModel(state::Container* container = nullptr, QObject* parent = nullptr);

  QString profileId() const { return id_ ? QString::number(*id_) : QString(); }
  void setProfileId(const QString& id);
  bool loaded() const { return record_.seeded(); }
  bool isNew() const { return isNew_; }
  QString title() const;
  QString name() const;
  QString typeName() const;
  QString icon() const;
  QString issues() const;
  bool nameInvalid() const;
  bool saving() const { return saving_; }
  int formGeneration() const { return generation_; }
  QStringList typeChoices() const;
  QAbstractItemModel* members() { return &members_; }
  const MemberModel& memberModel() const { return members_; }
  // The edited group, null until loaded. Valid until the next change.
  const ProxyGroup* copy() const { return record_.seeded() ? &record_.value() : nullptr; }
  ui::ScopedContainer* scope() const { return record_.scope(); }
  const MemberFacts& facts() const { return facts_; }
  // Found once per change and shared by every property that reads them.
  const std::vector<CustomIssue>& shownIssues() const;

  // Commas dropped, at most 64 characters: the text the field keeps.
  Q_INVOKABLE static QString policyName(const QString& text);
  Q_INVOKABLE void setName(const QString& text);
  Q_INVOKABLE void setType(const QString& name);
  // An empty text removes the icon.
  Q_INVOKABLE void setIcon(const QString& text);
  // The icon picker with the icon and the name; its answer becomes the icon, a dismissal
  // changes nothing.
  Q_INVOKABLE void openIconPicker();
  Q_INVOKABLE void removeMember(int index);
  Q_INVOKABLE void moveMember(int from, int to);
  // Refused saves show "Can't save" with the issues; a saved group emits saved().
  Q_INVOKABLE void save();
  Q_INVOKABLE void askDelete();
  // The group's definition in the configuration editor; a changed text is merged back when the
  // editor is left, or the user is asked whether to drop it.
  Q_INVOKABLE void quickEdit();
  // The node picker over this editor, whose picks join the members.
  Q_INVOKABLE void openNodePicker();
  // What leaving the quick edit with `text` does: true closes the editor. A text that reads
  // only once repaired is put back into the editor through `replaceText` and not applied.
  async::Future<bool> applyQuickEdit(const std::string& start, const std::string& text,
                                     ReplaceEditorText replaceText = {});
  void replace(ProxyGroup group);
  // The picker's road for one proxy, in place: appended to the copy's proxies, or the one at
  // `index` taken out, with its one row. Any other change goes through replace().
  void appendProxy(const std::string& name);
  void removeProxyAt(size_t index);
  // Counts the copy's changes: a caller that saw it unchanged knows the copy as it left it.
  uint64_t revision() const { return revision_; }

 signals:
  void changed();
  // The group was stored, or deleted; closeRequested() follows: the page goes.
  void saved();
  void deleted();
  void closeRequested();

 private:
  // `rowsShown`: the member rows already show the copy.
  void rebuild(bool rowsShown = false);
  // Every change is announced here, never by a bare emit.
  void announce();
  std::vector<CustomIssue> findIssues() const;
  // One pass of the save: the filters checked afresh, then the checks on the copy as it is then.
  void saveRun();
  void finishSave(const ProxyGroup& checked, const std::optional<GroupFilterErrors>& filters);
  void showAlert(const QString& title, const QString& text);
  void seed(ProxyGroup group);
  // The editor's own writes; a write from elsewhere in the scope rebuilds through the listener.
  void write(ProxyGroup group);

  std::optional<int64_t> id_;
  QString groupId_;
  ui::EditedRecord<ProxyGroupProvider> record_{proxyGroupProvider};
  state::Subscription heldSub_;
  bool writing_ = false;
  bool isNew_ = false;
  bool submitted_ = false;
  bool saving_ = false;
  int generation_ = 0;
  uint64_t revision_ = 0;
  std::shared_ptr<const CustomProfileContext> context_;
  MemberFacts facts_;
  MemberModel members_{&MemberRow::key};
  MemberRowsSync memberRows_{members_};
  bool factsChanged_ = true;
  // Asks the core about the two filters 400 ms after their last change.
  std::unique_ptr<GroupFilterCheck> filterCheck_;
  // Until the next change.
  mutable std::optional<std::vector<CustomIssue>> shownIssues_;
};

}  // namespace tw::views
