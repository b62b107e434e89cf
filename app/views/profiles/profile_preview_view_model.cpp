#include "views/profiles/profile_preview_view_model.h"

#include <QPointer>

#include "actions/setup_action.h"
#include "providers/database/profiles_provider.h"

namespace tw::views {

ProfilePreviewViewModel::ProfilePreviewViewModel(state::Container* container, QObject* parent)
    : ui::ViewModel(container, parent) {
  // The page's binding gives the profile while the view is built: it loads once the view has its
  // container.
  whenBound([this](state::Container& c) { load(c); });
}

void ProfilePreviewViewModel::setProfileId(const QString& id) {
  bool ok = false;
  id.toLongLong(&ok);
  if (!ok || id == id_) return;
  id_ = id;
  emit profileChanged();
  if (bound()) load(container());
}

void ProfilePreviewViewModel::load(state::Container& c) {
  if (id_.isEmpty()) return;
  const qlonglong value = id_.toLongLong();
  const auto& profiles = c.read(profilesProvider);
  const Profile* p = getProfile(profiles, value);
  title_ = p ? QString::fromStdString(p->realLabel()) : QString();
  emit profileChanged();
  QPointer<ProfilePreviewViewModel> self(this);
  const QString asked = id_;
  // A failure is shown by the set-up action and yields the empty text.
  c.notifier(setupActionProvider)
      .getProfileWithId(value)
      .then([self, asked](const std::string& text) {
        if (!self || self->id_ != asked) return;
        self->text_ = QString::fromStdString(text);
        self->loaded_ = true;
        emit self->textChanged();
      })
      .ignore();
}

}  // namespace tw::views

#include "moc_profile_preview_view_model.cpp"
