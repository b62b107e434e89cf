// RuleEditorViewModel: the editor of one rule of a custom profile: type, payload (content or
// rule set), target and the two switches of the types that take them, each row marked when the
// profile does not know what it names; the save with its checks (a new rule goes to the top of
// the list, an edited one keeps its place) and the delete.
#pragma once

#include <QString>
#include <QtQml/qqmlregistration.h>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "models/clash/rule.h"
#include "viewkit/view_model.h"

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

 public:
  explicit RuleEditorViewModel(state::Container* container = nullptr, QObject* parent = nullptr);

  QString profileId() const { return id_ ? QString::number(*id_) : QString(); }
  void setProfileId(const QString& id);
  bool loaded() const { return rule_.has_value(); }
  bool isNew() const { return rule_ && rule_->id == -1; }
  QString title() const;
  QString typeName() const;
  bool isMatch() const { return rule_ && rule_->ruleAction == RuleAction::MATCH; }
  bool isRuleSet() const { return rule_ && rule_->ruleAction == RuleAction::RULE_SET; }
  bool hasParams() const { return rule_ && ruleActionHasParams(rule_->ruleAction); }
  QString content() const;
  QString contentError() const;
  QString ruleSet() const;
  QString ruleSetError() const;
  QString target() const;
  bool targetInvalid() const;
  QString targetError() const;
  bool noResolveShown() const { return rule_ && (rule_->noResolve || rule_->src); }
  bool src() const { return rule_ && rule_->src; }
  const std::optional<Rule>& rule() const { return rule_; }

  // The types the editor offers: every one but SUB-RULE, in declared order.
  static std::vector<RuleAction> offeredTypes();
  // The targets offered, in sections' order: the built-in ones a group does not shadow, the
  // profile's groups, the custom proxies its groups name.
  std::vector<std::string> offeredTargets() const;

  Q_INVOKABLE void setContent(const QString& text);
  Q_INVOKABLE void setNoResolve(bool on);
  Q_INVOKABLE void setSrc(bool on);
  Q_INVOKABLE void chooseType();
  Q_INVOKABLE void chooseRuleSet();
  Q_INVOKABLE void chooseTarget();
  void setType(RuleAction action);
  void setRuleSet(const std::string& name);
  void setTarget(const std::string& name);
  // A refused save shows "Can't save" with the one problem; a stored rule emits closed().
  Q_INVOKABLE void save();
  Q_INVOKABLE void askDelete();

 signals:
  void changed();
  // Saved or deleted: the editor closes.
  void closed();

 private:
  void update(Rule next);
  void choose(const QString& title, std::vector<std::string> options,
              std::function<void(const std::string&)> picked);

  std::optional<int64_t> id_;
  QString ruleId_;
  std::optional<Rule> rule_;
  std::shared_ptr<const CustomProfileContext> context_;
};

}  // namespace tw::views
