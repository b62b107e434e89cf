// ProfileEditViewModel: the edit view of a file or subscription profile: its fields and their
// checks, the pending profile file, and the save that stores, re-checks or downloads again.
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QString>
#include <optional>
#include <string>

#include "models/app/file_info.h"
#include "models/app/profile.h"
#include "viewkit/view_model.h"

namespace tw {
class AppLocalizations;
}

namespace tw::views {

enum class ProfileField { none, label, url, autoUpdateInterval };

struct ProfileIssue {
  ProfileField field = ProfileField::none;
  QString message;
  bool operator==(const ProfileIssue&) const = default;
};

// What the fields hold; the check and the record built from them.
struct ProfileEditFields {
  std::string label;
  std::string url;
  std::string ageSecretKey;
  bool autoUpdate = false;
  std::string interval;  // minutes as typed
};

// "Please enter the profile name" for an empty name; spaces count as a name.
std::optional<QString> validateProfileName(const AppLocalizations& l10n, const QString& text);
// The first issue of the fields for this profile, or none.
std::optional<ProfileIssue> profileIssue(const AppLocalizations& l10n, const Profile& profile,
                                         const ProfileEditFields& fields);
// The base with the fields applied: the key trimmed, the interval kept unless it reads >= 1.
Profile editedProfile(const Profile& base, const ProfileEditFields& fields);

class ProfileEditViewModel : public ui::ViewModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString profileId READ profileId WRITE setProfileId NOTIFY profileChanged FINAL)
  Q_PROPERTY(QString type READ type NOTIFY profileChanged FINAL)
  Q_PROPERTY(bool showUrl READ showUrl NOTIFY profileChanged FINAL)
  Q_PROPERTY(QString label MEMBER label_ NOTIFY fieldsChanged FINAL)
  Q_PROPERTY(QString url MEMBER url_ NOTIFY fieldsChanged FINAL)
  Q_PROPERTY(QString ageSecretKey MEMBER ageSecretKey_ NOTIFY fieldsChanged FINAL)
  Q_PROPERTY(bool autoUpdate MEMBER autoUpdate_ NOTIFY fieldsChanged FINAL)
  Q_PROPERTY(QString interval MEMBER interval_ NOTIFY fieldsChanged FINAL)
  Q_PROPERTY(bool issuesShown READ issuesShown NOTIFY issueChanged FINAL)
  // "label", "url", "autoUpdateInterval" or "" (only while issues are shown).
  Q_PROPERTY(QString issueField READ issueField NOTIFY issueChanged FINAL)
  Q_PROPERTY(QString issueMessage READ issueMessage NOTIFY issueChanged FINAL)
  Q_PROPERTY(bool hasFileInfo READ hasFileInfo NOTIFY fileInfoChanged FINAL)
  Q_PROPERTY(QString fileAge READ fileAge NOTIFY fileInfoChanged FINAL)
  Q_PROPERTY(QString fileSize READ fileSize NOTIFY fileInfoChanged FINAL)
  Q_PROPERTY(bool hasPendingFile READ hasPendingFile NOTIFY fileInfoChanged FINAL)
  // The configuration editor failed, said in the view.
  Q_PROPERTY(QString notice READ notice NOTIFY noticeChanged FINAL)

 public:
  explicit ProfileEditViewModel(state::Container* container = nullptr, QObject* parent = nullptr);
  ~ProfileEditViewModel() override;

  QString profileId() const;
  void setProfileId(const QString& id);
  QString type() const;
  bool showUrl() const;
  bool issuesShown() const { return issuesShown_; }
  QString issueField() const;
  QString issueMessage() const;
  bool hasFileInfo() const { return fileInfo_.has_value(); }
  QString fileAge() const;
  QString fileSize() const;
  bool hasPendingFile() const { return pending_.has_value(); }
  QString notice() const { return notice_; }

  // Save: blocked by an issue (then shown), or stores and emits closeRequested. A new file for
  // a subscription that updates itself first asks whether to turn auto update off.
  Q_INVOKABLE void save();
  // Back: true when the view may close now. With a file not yet saved it asks whether to save
  // it: yes saves (the view closes once stored), no closes without it.
  Q_INVOKABLE bool leave();
  Q_INVOKABLE void uploadFile();
  Q_INVOKABLE void editFile();

  ProfileEditFields fields() const;
  const std::optional<std::string>& pendingFile() const { return pending_; }

 signals:
  // The built pages are those of the container the view model runs on.
  void profileChanged();
  void fieldsChanged();
  void issueChanged();
  void fileInfoChanged();
  void noticeChanged();
  void closeRequested();

 private:
  // The asked-for profile into the fields, from the container's list.
  void open(state::Container& c);
  void savePending(bool turnOffAutoUpdate);
  Profile base() const;
  void readFileInfo();
  void setPending(std::string bytes);
  void storePending(Profile record);
  void storePending(Profile record, std::string bytes);

  std::optional<int64_t> requested_;
  std::optional<Profile> opened_;
  QString label_, url_, ageSecretKey_, interval_;
  bool autoUpdate_ = false;
  bool issuesShown_ = false;
  std::optional<FileInfo> fileInfo_;
  std::optional<std::string> lastEdited_;
  std::optional<std::string> pending_;
  std::optional<Profile> waitingRecord_;
  QString notice_;
  bool closed_ = false;
};

}  // namespace tw::views
