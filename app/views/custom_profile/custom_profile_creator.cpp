#include "views/custom_profile/custom_profile_creator.h"

#include <QPointer>

#include "actions/profiles_action.h"
#include "base/snowflake.h"
#include "l10n/app_localizations.h"
#include "models/app/profile.h"

namespace tw::views {

void CustomProfileCreator::create() {
  Profile p;
  p.id = snowflake().id();
  p.type = ProfileType::custom;
  // Named by its kind, so neither the card nor the page shows the bare id; the library makes the
  // name unique beside another of the same name.
  if (const auto l10n = currentAppLocalizations()) p.label = l10n->custom().toStdString();
  // Its content is built here: nothing to fetch.
  p.autoUpdate = false;
  const QString id = QString::number(p.id);
  QPointer<CustomProfileCreator> self(this);
  run([c = &container(), p] { return c->notifier(profilesActionProvider).putProfile(p); })
      .then([self, id](bool ok) {
        if (ok && self) emit self->created(id);
      })
      .ignore();
}

}  // namespace tw::views

#include "moc_custom_profile_creator.cpp"
