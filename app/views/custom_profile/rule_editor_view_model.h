// RuleEditorViewModel: the editor of one rule of a custom profile: type, payload (content or
// rule set), target and the two switches of the types that take them, each row marked when the
// profile does not know what it names; the save with its checks (a new rule goes to the top of
// the list, an edited one keeps its place) and the delete. The rule lives in ruleProvider,
// seeded in the editor's own scope; the three pickers are the selection sheet over `choices`.
#pragma once

#include <QAbstractItemModel>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "models/clash/custom_proxy.h"
#include "models/clash/rule.h"
#include "providers/custom_profile/editor_providers.h"
#include "ui/kit/typed_list_model.h"
#include "viewkit/edited_record.h"
#include "viewkit/view_model.h"
#include "views/custom_profile/rule_choices.h"

namespace tw {
class CustomProfileContext;
}

namespace tw::views {

class RuleEditorViewModel : public ui::ViewModel {
  Q_OBJECT
  QML_ELEMENT
  // The rule to edit; empty for a new one. Set before the profile id.
  Q_PROPERTY(QString ruleId MEMBER ruleId_ NOTIFY changed FINAL)
  Q_PROPERTY(QString profileId READ profileId WRITE setProfileId NOTIFY changed FINAL)
  Q_PROPERTY(bool loaded READ loaded NOTIFY changed FINAL)
  Q_PROPERTY(bool isNew READ isNew NOTIFY changed FINAL)
  Q_PROPERTY(QString title READ title NOTIFY changed FINAL)
  Q_PROPERTY(QString typeName READ typeName NOTIFY changed FINAL)
  Q_PROPERTY(bool isMatch READ isMatch NOTIFY changed FINAL)
  Q_PROPERTY(bool isRuleSet READ isRuleSet NOTIFY changed FINAL)
  Q_PROPERTY(bool hasParams READ hasParams NOTIFY changed FINAL)
  Q_PROPERTY(QString content READ content NOTIFY changed FINAL)
  // The payload check's message while the content fails it.
  Q_PROPERTY(QString contentError READ contentError NOTIFY changed FINAL)
  Q_PROPERTY(QString ruleSet READ ruleSet NOTIFY changed FINAL)
  Q_PROPERTY(QString ruleSetError READ ruleSetError NOTIFY changed FINAL)
  Q_PROPERTY(QString target READ target NOTIFY changed FINAL)
  Q_PROPERTY(bool targetInvalid READ targetInvalid NOTIFY changed FINAL)
  Q_PROPERTY(QString targetError READ targetError NOTIFY changed FINAL)
  // No-resolve shows on, and locked, while the source-IP switch is on.
  Q_PROPERTY(bool noResolveShown READ noResolveShown NOTIFY changed FINAL)
  Q_PROPERTY(bool src READ src NOTIFY changed FINAL)
  // The open picker's entries (ChoiceRow's roles), title, current value and empty text.
  Q_PROPERTY(QAbstractItemModel* choices READ choices CONSTANT FINAL)
  Q_PROPERTY(QString choiceTitle READ choiceTitle NOTIFY choiceChanged FINAL)
  Q_PROPERTY(QString choiceValue READ choiceValue NOTIFY changed FINAL)
  Q_PROPERTY(QString choiceEmptyText READ choiceEmptyText NOTIFY choiceChanged FINAL)
  // The editor's scope, for the pages it opens.
  Q_PROPERTY(tw::ui::ScopedContainer* scope READ scope NOTIFY changed FINAL)

 public:
  explicit RuleEditorViewModel(state::Container* container = nullptr, QObject* parent = nullptr);

  QString profileId() const { return id_ ? QString::number(*id_) : QString(); }
  void setProfileId(const QString& id);
  bool loaded() const { return record_.seeded(); }
  bool isNew() const { return rule() && rule()->id == -1; }
  QString title() const;
  QString typeName() const;
  bool isMatch() const { return rule() && rule()->ruleAction == RuleAction::MATCH; }
  bool isRuleSet() const { return rule() && rule()->ruleAction == RuleAction::RULE_SET; }
  bool hasParams() const { return rule() && ruleActionHasParams(rule()->ruleAction); }
  QString content() const;
  QString contentError() const;
  QString ruleSet() const;
  QString ruleSetError() const;
  QString target() const;
  bool targetInvalid() const;
  QString targetError() const;
  bool noResolveShown() const { return rule() && (rule()->noResolve || rule()->src); }
  bool src() const { return rule() && rule()->src; }
  // The edited rule, null until loaded. Valid until the next change.
  const Rule* rule() const { return record_.seeded() ? &record_.value() : nullptr; }
  ui::ScopedContainer* scope() const { return record_.scope(); }
  QAbstractItemModel* choices() { return &choices_; }
  const std::vector<ChoiceRow>& choiceRows() const { return choices_.rows(); }
  QString choiceTitle() const;
  QString choiceValue() const;
  QString choiceEmptyText() const;

  Q_INVOKABLE void setContent(const QString& text);
  Q_INVOKABLE void setNoResolve(bool on);
  Q_INVOKABLE void setSrc(bool on);
  Q_INVOKABLE void chooseType();
  Q_INVOKABLE void chooseRuleSet();
  Q_INVOKABLE void chooseTarget();
  void setType(RuleAction action);
  void setRuleSet(const std::string& name);
  void setTarget(const std::string& name);
  // Opens the picker of `kind` on the selection sheet; its pick changes only that field.
  void choose(RuleChoiceKind kind);
  // A refused save shows "Can't save" with the one problem; a stored rule emits closed().
  Q_INVOKABLE void save();
  Q_INVOKABLE void askDelete();

 signals:
  void changed();
  void choiceChanged();
  // Saved or deleted: the editor closes.
  void closed();

 private:
  void update(Rule next);
  void seed(Rule rule);
  void refreshChoices();
  void pick(RuleChoiceKind kind, const std::string& value);

  std::optional<int64_t> id_;
  QString ruleId_;
  ui::EditedRecord<RuleProvider> record_{ruleProvider};
  state::Subscription heldSub_;
  std::shared_ptr<const CustomProfileContext> context_;
  std::vector<CustomProxy> pool_;
  std::optional<RuleChoiceKind> choosing_;
  ui::TypedListModel<ChoiceRow> choices_{ChoiceRow::keyOf};
};

}  // namespace tw::views
