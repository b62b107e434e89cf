// ProfilesViewModel: the profile library page: its cards, update all, the sort order, each
// card's menu operations and adding a profile from a URL or a file.
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariantList>
#include <QVariantMap>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "models/app/profile.h"
#include "platform/async/timer.h"
#include "platform/state/subscription.h"
#include "viewkit/view_model.h"

namespace tw::views {

class ProfilesViewModel : public ui::ViewModel {
  Q_OBJECT
  QML_ELEMENT
  // One map per profile, in display order: id, label, subtitle, type, selected, updating,
  // expiry, age, groupsCount (-1 while unknown), groupsTip, url.
  Q_PROPERTY(QVariantList profiles READ profiles NOTIFY profilesChanged)
  Q_PROPERTY(QString currentId READ currentId NOTIFY profilesChanged)
  Q_PROPERTY(int currentIndex READ currentIndex NOTIFY profilesChanged)
  Q_PROPERTY(bool empty READ empty NOTIFY profilesChanged)
  Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
  Q_PROPERTY(bool updatingAll READ updatingAll NOTIFY updatingAllChanged)
  Q_PROPERTY(bool adding READ adding NOTIFY addingChanged)
  // The add-from-URL dialog's complaint about the text it was given.
  Q_PROPERTY(QString addError READ addError NOTIFY addErrorChanged)

 public:
  explicit ProfilesViewModel(QObject* parent = nullptr);
  ~ProfilesViewModel() override;

  QVariantList profiles() const { return cards_; }
  QString currentId() const;
  int currentIndex() const;
  bool empty() const { return profiles_.empty(); }
  bool loading() const { return loading_; }
  bool updatingAll() const { return updatingAll_; }
  bool adding() const { return adding_; }
  QString addError() const { return addError_; }

  // Grid measures for the page's width and text scale.
  Q_INVOKABLE int columnsFor(double width, double textScale) const;
  Q_INVOKABLE double spacingFor(double textScale) const;
  // The scroll offset that shows the card at `index`, or undefined when it is in view already.
  Q_INVOKABLE QVariant revealOffset(const QVariantMap& input) const;

  Q_INVOKABLE void select(const QString& id);
  Q_INVOKABLE void updateAll();
  Q_INVOKABLE void sync(const QString& id);
  // The new order from the sort sheet's ids, merged into the profiles as stored now.
  Q_INVOKABLE void saveOrder(const QStringList& ids);
  // Asks who uses the profile as a provider, then emits deleteQuestion.
  Q_INVOKABLE void askDelete(const QString& id);
  Q_INVOKABLE void deleteProfile(const QString& id);
  Q_INVOKABLE void copyLink(const QString& id);
  Q_INVOKABLE void exportFile(const QString& id);
  Q_INVOKABLE QVariantMap card(const QString& id) const;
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
  void profilesChanged();
  void loadingChanged();
  void updatingAllChanged();
  void addingChanged();
  void addErrorChanged();
  void deleteQuestion(const QString& id, const QString& text);
  // A URL import ended; ok is false when it failed (the failure was shown).
  void addFinished(bool ok);

 private:
  std::optional<Profile> find(int64_t id) const;
  void rebuild();
  void watchGroupCounts();
  void setAdding(bool on);

  std::vector<Profile> profiles_;
  std::optional<int64_t> currentId_;
  std::vector<std::string> busyKeys_;
  std::map<int64_t, int64_t> groupCounts_;
  std::map<int64_t, state::Subscription> groupWatches_;
  QVariantList cards_;
  bool loading_ = false;
  bool updatingAll_ = false;
  bool adding_ = false;
  QString addError_;
  async::Timer ageTicker_;
};

}  // namespace tw::views
