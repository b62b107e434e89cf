#include "views/profiles/profile_preview_view_model.h"

#include <QPointer>

#include "actions/setup_action.h"
#include "providers/database/profiles_provider.h"

namespace tw::views {

ProfilePreviewViewModel::ProfilePreviewViewModel(state::Container* container, QObject* parent)
    : ui::ViewModel(container, parent) {}

void ProfilePreviewViewModel::setProfileId(const QString& id) {
  bool ok = false;
  const qlonglong value = id.toLongLong(&ok);
  if (!ok || id == id_) return;
  id_ = id;
  const Profile* p = getProfile(container().read(profilesProvider), value);
  title_ = p ? QString::fromStdString(p->realLabel()) : QString();
  emit profileChanged();
  QPointer<ProfilePreviewViewModel> self(this);
  // A failure is shown by the set-up action and yields the empty text.
  container()
      .notifier(setupActionProvider)
      .getProfileWithId(value)
      .then([self](const std::string& text) {
        if (!self) return;
        self->text_ = QString::fromStdString(text);
        self->loaded_ = true;
        emit self->textChanged();
      })
      .ignore();
}

}  // namespace tw::views
