// ProxyDialersViewModel: the dialer of each pool proxy that this profile's groups list, with its
// link problems; a tap opens the choice of a dialer that makes no loop, and the chosen name is
// stored for this profile only.
#pragma once

#include <QString>
#include <QtQml/qqmlregistration.h>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "models/clash/custom_proxy.h"
#include "platform/async/future.h"
#include "providers/custom_profile/profile_context.h"
#include "ui/kit/typed_list_model.h"
#include "viewkit/view_model.h"
#include "views/custom_profile/dialer_choices.h"

namespace tw::views {

struct ProxyDialerRow {
  int64_t id = 0;
  std::string name;
  std::string dialer;  // empty: none
  std::string issues;  // the link's problems as one text; empty: none

  bool operator==(const ProxyDialerRow&) const = default;
  static constexpr std::string_view recordName = "ProxyDialerRow";
  template <class Self = ProxyDialerRow>
  static const auto& fields() {
    static const auto table =
        std::make_tuple(field("id", &Self::id), field("name", &Self::name),
                        field("dialer", &Self::dialer), field("issues", &Self::issues));
    return table;
  }
};

class ProxyDialersViewModel : public ui::ViewModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString profileId READ profileId WRITE setProfileId NOTIFY profileIdChanged FINAL)
  Q_PROPERTY(State state READ state NOTIFY stateChanged FINAL)
  Q_PROPERTY(QAbstractItemModel* rows READ rowsModel CONSTANT FINAL)
  // The open choice's entries (ChoiceRow's roles) and its current value.
  Q_PROPERTY(QAbstractItemModel* choices READ choicesModel CONSTANT FINAL)
  Q_PROPERTY(QString choiceValue READ choiceValue NOTIFY choiceChanged FINAL)

 public:
  enum class State { Loading, Empty, Ready };
  Q_ENUM(State)

  explicit ProxyDialersViewModel(state::Container* container = nullptr, QObject* parent = nullptr);

  QString profileId() const { return id_ ? QString::number(*id_) : QString(); }
  void setProfileId(const QString& text);
  State state() const { return state_; }
  QAbstractItemModel* rowsModel() const { return rows_; }
  const std::vector<ProxyDialerRow>& rows() const { return rows_->rows(); }
  QAbstractItemModel* choicesModel() const { return choices_; }
  const std::vector<ChoiceRow>& choices() const { return choices_->rows(); }
  QString choiceValue() const { return QString::fromStdString(choiceValue_); }

  // Opens the choice for one proxy; the sheet's answer is stored: the empty name removes the
  // link, a dismissal changes nothing.
  Q_INVOKABLE void choose(const QString& key);
  async::Future<void> chooseFor(int64_t proxyId);
  // Stores one proxy's dialer in this profile; empty removes it.
  void setDialer(int64_t proxyId, const std::string& name);

 signals:
  void profileIdChanged();
  void stateChanged();
  void choiceChanged();

 private:
  void bind(int64_t id);
  void rebuild();
  void rebuildChoices();
  const CustomProxy* proxyOf(int64_t id) const;

  std::optional<int64_t> id_;
  State state_ = State::Loading;
  std::shared_ptr<const std::vector<CustomProxy>> pool_;
  std::shared_ptr<const CustomProfileContext> profile_;
  std::map<int64_t, std::string> dialers_;
  std::map<int64_t, std::string> issues_;
  std::optional<int64_t> choosing_;
  std::string choiceValue_;
  ui::TypedListModel<ProxyDialerRow>* rows_ =
      new ui::TypedListModel<ProxyDialerRow>(&ProxyDialerRow::id, this);
  ui::TypedListModel<ChoiceRow>* choices_ =
      new ui::TypedListModel<ChoiceRow>(ChoiceRow::keyOf, this);
};

}  // namespace tw::views
