// ProfilesViewModel: the profile library page: its cards, update all, the sort order, each
// card's menu operations and adding a profile from a URL or a file.
#pragma once

#include <QAbstractItemModel>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "models/app/profile.h"
#include "platform/async/timer.h"
#include "platform/state/subscription.h"
#include "viewkit/operation.h"
#include "ui/kit/typed_list_model.h"
#include "viewkit/view_model.h"
#include "views/profiles/profile_card_row.h"

namespace tw::views {

class ProfilesViewModel : public ui::ViewModel {
  Q_OBJECT
  QML_ELEMENT
  // The cards in display order; roles as ProfileCardRow's fields, with "key" the id as text.
  Q_PROPERTY(QAbstractItemModel* cards READ cards CONSTANT FINAL)
  Q_PROPERTY(State state READ state NOTIFY stateChanged FINAL)
  Q_PROPERTY(QString currentId READ currentId NOTIFY currentChanged FINAL)
  Q_PROPERTY(int currentIndex READ currentIndex NOTIFY currentChanged FINAL)
  Q_PROPERTY(bool empty READ empty NOTIFY stateChanged FINAL)
  Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged FINAL)
  Q_PROPERTY(tw::ui::Operation* updateAllOperation READ updateAllOperation CONSTANT FINAL)
  Q_PROPERTY(tw::ui::Operation* addOperation READ addOperation CONSTANT FINAL)
  Q_PROPERTY(bool updatingAll READ updatingAll NOTIFY updatingAllChanged FINAL)
  Q_PROPERTY(bool adding READ adding NOTIFY addingChanged FINAL)
  // The add-from-URL dialog's complaint about the text it was given.
  Q_PROPERTY(QString addError READ addError NOTIFY addErrorChanged FINAL)

 public:
  enum class State { Empty, Library };
  Q_ENUM(State)
  using CardModel = ui::TypedListModel<ProfileCardRow>;

  explicit ProfilesViewModel(state::Container* container = nullptr, QObject* parent = nullptr);
  ~ProfilesViewModel() override;

  QAbstractItemModel* cards() { return &cards_; }
  const CardModel& cardModel() const { return cards_; }
  State state() const { return profiles_.empty() ? State::Empty : State::Library; }
  QString currentId() const;
  int currentIndex() const;
  bool empty() const { return profiles_.empty(); }
  bool loading() const { return loading_; }
  ui::Operation* updateAllOperation() { return &updateAll_; }
  ui::Operation* addOperation() { return &add_; }
  bool updatingAll() const { return updateAll_.running(); }
  bool adding() const { return add_.running(); }
  QString addError() const { return addError_; }
  // The card of a profile id, or null.
  const ProfileCardRow* card(const QString& id) const { return cards_.find(id.toStdString()); }
  // The sort sheet's rows: a copy of the cards in display order, owned by `owner`, so the sheet
  // keeps the order it opened with while the library changes.
  QAbstractItemModel* sortSnapshot(QObject* owner) const;

  // Grid measures for the page's width and text scale.
  Q_INVOKABLE int columnsFor(double width, double textScale) const;
  Q_INVOKABLE double spacingFor(double textScale) const;

  Q_INVOKABLE void select(const QString& id);
  Q_INVOKABLE void updateAll();
  Q_INVOKABLE void sync(const QString& id);
  // The new order from the sort sheet's ids, merged into the profiles as stored now.
  Q_INVOKABLE void saveOrder(const QStringList& ids);
  // Asks who uses the profile as a provider, then whether to delete it, naming them.
  Q_INVOKABLE void askDelete(const QString& id);
  Q_INVOKABLE void deleteProfile(const QString& id);
  Q_INVOKABLE void copyLink(const QString& id);
  Q_INVOKABLE void exportFile(const QString& id);
  // The rename dialog of a custom profile: its check, and the store of a changed label.
  Q_INVOKABLE QString storedLabel(const QString& id) const;
  Q_INVOKABLE QString validateName(const QString& text) const;
  Q_INVOKABLE void rename(const QString& id, const QString& text);

  // From a subscription URL: stored and downloaded; a failed download leaves nothing behind.
  // An install link only explains itself (lines come with the account).
  Q_INVOKABLE void addFromUrl(const QString& text);
  // The URL field's complaint, or empty (an install link passes: it explains itself).
  Q_INVOKABLE QString urlIssue(const QString& text) const;
  Q_INVOKABLE void addFromFile();
  Q_INVOKABLE void clearAddError();

  static std::optional<int64_t> idOf(const QString& id);

 signals:
  void stateChanged();
  void currentChanged();
  void loadingChanged();
  void updatingAllChanged();
  void addingChanged();
  void addErrorChanged();
  // A URL import ended; ok is false when it failed (the failure was shown).
  void addFinished(bool ok);

 private:
  std::optional<Profile> find(int64_t id) const;
  void rebuild();
  void watchGroupCounts();

  std::vector<Profile> profiles_;
  std::optional<int64_t> currentId_;
  int currentIndex_ = -1;
  QString lastCurrentId_;
  bool wasEmpty_ = true;
  std::vector<std::string> busyKeys_;
  std::map<int64_t, int64_t> groupCounts_;
  std::map<int64_t, state::Subscription> groupWatches_;
  CardModel cards_{&ProfileCardRow::id};
  bool loading_ = false;
  ui::Operation updateAll_;
  ui::Operation add_;
  QString addError_;
  async::Timer ageTicker_;
};

}  // namespace tw::views
