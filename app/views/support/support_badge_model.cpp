/*
 * Copies the reply flag of a watched provider into the badge property, which is false until a
 * value arrives.
 */
#include "views/support/support_badge_model.h"

#include "views/shared/home_actions.h"

namespace tw::support {

SupportBadgeModel::SupportBadgeModel(state::Container* c, QObject* parent) : ViewModel(c, parent) {
  watch(home::hasSupportReplyProvider,
        [this](bool reply) { assign(badge_, reply, &SupportBadgeModel::changed); });
}

}  // namespace tw::support

#include "moc_support_badge_model.cpp"
