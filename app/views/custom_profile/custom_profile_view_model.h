// CustomProfileViewModel: the page of one profile built in the client: its title and rename, the
// overview rows with their counts, the problem banner, and on leaving a changed page the stamp
// and the re-apply.
#pragma once

#include <QAbstractItemModel>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <optional>
#include <vector>

#include "models/app/profile.h"
#include "models/clash/custom_profile_data.h"
#include "providers/custom_profile/referenced_providers.h"
#include "providers/database/rules_providers.h"
#include "ui/kit/typed_list_model.h"
#include "viewkit/view_model.h"
#include "views/custom_profile/custom_profile_overview.h"

namespace tw::views {

class CustomProfileViewModel : public ui::ViewModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString profileId READ profileId WRITE setProfileId NOTIFY profileIdChanged FINAL)
  Q_PROPERTY(QString title READ title NOTIFY titleChanged FINAL)
  Q_PROPERTY(bool exists READ exists NOTIFY titleChanged FINAL)
  Q_PROPERTY(bool ready READ ready NOTIFY readyChanged FINAL)
  Q_PROPERTY(QString banner READ banner NOTIFY bannerChanged FINAL)
  // Rules, external resources, DNS, More; roles as OverviewRow's fields.
  Q_PROPERTY(QAbstractItemModel* overview READ overview CONSTANT FINAL)
  // Import is offered once the page is ready and while no import runs.
  Q_PROPERTY(bool importing READ importing NOTIFY importingChanged FINAL)

 public:
  using OverviewModel = ui::TypedListModel<OverviewRow>;

  explicit CustomProfileViewModel(state::Container* container = nullptr, QObject* parent = nullptr);
  // A page whose inputs changed stamps the profile and re-applies the current one.
  ~CustomProfileViewModel() override;

  QString profileId() const { return id_ ? QString::number(*id_) : QString(); }
  // Taken once; a page shows one profile for its whole life.
  void setProfileId(const QString& id);
  QString title() const { return title_; }
  bool exists() const { return exists_; }
  bool ready() const { return ready_; }
  QString banner() const { return banner_; }
  QAbstractItemModel* overview() { return &overview_; }
  const OverviewModel& overviewModel() const { return overview_; }
  bool touched() const;

  // The rename dialog over the stored label, with its check; a changed label is stored.
  Q_INVOKABLE void askRename();
  // The import's URL dialog; a URL given is imported.
  Q_INVOKABLE void askImportUrl();
  Q_INVOKABLE QString storedLabel() const;
  Q_INVOKABLE QString validateName(const QString& text) const;
  Q_INVOKABLE void rename(const QString& text);
  // The page of an openable overview row, by its id; a row whose page is not built opens none.
  Q_INVOKABLE void openRow(const QString& key);
  // The profile's runtime configuration (the preview).
  Q_INVOKABLE void openRuntime();
  // The custom proxy pool every custom profile draws from.
  Q_INVOKABLE void openProxies();

  bool importing() const { return importing_; }
  // Nothing the import would replace: no groups, rules, dialer links or overrides (all loaded).
  bool isEmpty() const;
  // The URL through the download client (http and https only); the file size-checked first.
  Q_INVOKABLE void importFromUrl(const QString& url);
  Q_INVOKABLE void importFromFile();
  // The URL field's complaint, or empty.
  Q_INVOKABLE QString urlIssue(const QString& text) const;

  using Loader = std::function<async::Future<std::string>()>;
  // Reads, asks before replacing a profile that is not empty, imports and shows the notes.
  async::Future<void> runImport(Loader load);

 signals:
  void profileIdChanged();
  void titleChanged();
  void readyChanged();
  void bannerChanged();
  void importingChanged();

 private:
  // What a change of the page is judged by: the profile, its data and its rules.
  struct Inputs {
    std::optional<Profile> profile;
    std::optional<CustomProfileData> data;
    std::optional<RuleRecords> rules;
    bool operator==(const Inputs&) const = default;
  };
  void bind(int64_t id);
  void rebuild();
  void setImporting(bool on);
  async::Future<bool> askReplace();
  void showAlert(const QString& title, const QString& text);

  std::optional<int64_t> id_;
  std::optional<Profile> initial_;
  Inputs inputs_;
  std::optional<Inputs> start_;
  std::optional<CustomProfileIssues> issues_;
  int64_t dialers_ = 0;
  ReferencedProviders referenced_;
  QString title_;
  bool exists_ = false;
  bool ready_ = false;
  QString banner_;
  OverviewModel overview_{&OverviewRow::key};
  bool importing_ = false;
  std::shared_ptr<char> life_ = std::make_shared<char>();
};

}  // namespace tw::views
