// ProfileExtendViewModel: the extend view of a file or subscription profile: its mode, its script,
// and the "Apply now" button that shows while the running configuration lags behind the edits.
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QAbstractItemModel>
#include <QString>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "enum/profile_enums.h"
#include "models/app/profile.h"
#include "models/app/script.h"
#include "models/clash/rule.h"
#include "platform/state/subscription.h"
#include "record/record.h"
#include "ui/kit/typed_list_model.h"
#include "viewkit/operation.h"
#include "viewkit/view_model.h"

namespace tw::views {

// What the running configuration of the profile depends on from this view.
struct ExtendInputs {
  struct Triple {
    ExtendType extendType = ExtendType::standard;
    std::optional<int64_t> scriptId;
    std::optional<std::string> matchTarget;
    bool operator==(const Triple&) const = default;
  };
  std::optional<Triple> triple;  // none for a profile that no longer exists
  std::vector<Rule> rules;
  std::vector<int64_t> disabledRuleIds;
  bool operator==(const ExtendInputs&) const = default;
};

// Whether "Apply now" shows: for the current profile once the inputs are known and they differ
// from the baseline (or were unapplied at opening), and always while an apply runs.
bool applyNowShown(bool isCurrent, const std::optional<ExtendInputs>& inputs,
                   const std::optional<ExtendInputs>& baseline, bool unappliedOnOpen,
                   bool applying);

// One stored script as the extend view's list shows it.
struct ExtendScriptRow {
  int64_t id = 0;
  std::string label;
  bool selected = false;

  bool operator==(const ExtendScriptRow&) const = default;
  static constexpr std::string_view recordName = "ExtendScriptRow";
  template <class Self = ExtendScriptRow>
  static const auto& fields() {
    static const auto table = std::make_tuple(field("id", &Self::id), field("label", &Self::label),
                                              field("selected", &Self::selected));
    return table;
  }
};

class ProfileExtendViewModel : public ui::ViewModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString profileId READ profileId WRITE setProfileId NOTIFY profileChanged FINAL)
  Q_PROPERTY(QString extendType READ extendType NOTIFY stateChanged FINAL)
  // The stored scripts, keyed by id: ExtendScriptRow's roles.
  Q_PROPERTY(QAbstractItemModel* scripts READ scriptsModel CONSTANT FINAL)
  Q_PROPERTY(bool applyShown READ applyShown NOTIFY stateChanged FINAL)
  Q_PROPERTY(bool applyEnabled READ applyEnabled NOTIFY stateChanged FINAL)
  // Apply now running; it stays at least kMinimumApply, so a quick apply still shows.
  Q_PROPERTY(tw::ui::Operation* applyOperation READ applyOperation CONSTANT FINAL)

 public:
  static constexpr std::chrono::milliseconds kMinimumApply{600};

  explicit ProfileExtendViewModel(state::Container* container = nullptr, QObject* parent = nullptr);
  ~ProfileExtendViewModel() override;

  QString profileId() const;
  void setProfileId(const QString& id);
  QString extendType() const;
  QAbstractItemModel* scriptsModel() const { return scripts_; }
  const std::vector<ExtendScriptRow>& scripts() const { return scripts_->rows(); }
  bool applyShown() const;
  bool applyEnabled() const { return inputs_.has_value() && !applying(); }
  ui::Operation* applyOperation() { return &apply_; }
  bool applying() const { return apply_.running(); }
  // The scripts page, where scripts are written, imported and synced.
  Q_INVOKABLE void openScripts();

  Q_INVOKABLE void setExtendType(const QString& type);
  // Choosing the profile's own script again clears the choice.
  Q_INVOKABLE void chooseScript(const QString& id);
  Q_INVOKABLE void applyNow();

 signals:
  void profileChanged();
  void stateChanged();

 private:
  // The profile's inputs on `c`, and whether they were applied when the view opened.
  void listen(state::Container& c);
  void recompute();
  bool isCurrent() const;
  void updateProfile(std::function<Profile(const Profile&)> change);

  std::optional<int64_t> id_;
  std::optional<ExtendInputs::Triple> triple_;
  std::optional<std::vector<Rule>> rules_;
  std::optional<std::vector<int64_t>> disabled_;
  std::vector<Script> scriptList_;
  ui::TypedListModel<ExtendScriptRow>* scripts_;
  std::optional<int64_t> currentId_;
  std::optional<ExtendInputs> inputs_;
  std::optional<ExtendInputs> baseline_;
  bool unappliedOnOpen_ = false;
  ui::Operation apply_;
  std::vector<state::Subscription> watches_;
};

}  // namespace tw::views
