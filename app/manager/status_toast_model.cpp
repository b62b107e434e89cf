/*
 * Mirrors the toast lists of StatusManagerState as rows for QML and passes the view's gestures
 * back to it. Cancels, drags and removals go to the state, which publishes a new list, and apply()
 * then brings the rows in line; the model does not edit rows on its own. The state is held by
 * reference and must outlive the model.
 */
#include "manager/status_toast_model.h"

#include <exception>

#include "base/common_print.h"
#include "manager/status_swipe.h"
#include "providers/state/theme/theme_providers.h"

namespace tw {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

StatusToastModel::StatusToastModel(StatusManagerState& state, QObject* parent)
    : KeyedListModel(parent), state_(state) {
  // listen() makes no first call, so the toasts already shown are taken over here.
  apply(state_.entries());
  entriesSubscription_ = state_.listen([this](const MessageEntries& next) { apply(next); });
}

StatusToastModel::~StatusToastModel() = default;

QVariant StatusToastModel::data(const QModelIndex& index, int role) const {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
    return {};
  const MessageEntry& e = rows_[static_cast<std::size_t>(index.row())];
  const CommonMessage& m = e.message;
  switch (role) {
    case IdRole:
      return q(m.id);
    case Qt::DisplayRole:
    case TextRole:
      return q(m.text);
    case LevelRole:
      return q(std::string(Enum<MessageLevel>::name(m.level)));
    case VisibleRole:
      return e.visible;
    case SwipedRole:
      return e.swiped;
    case HasActionRole:
      return m.actionState.has_value();
    case ActionTextRole:
      return m.actionState ? q(m.actionState->actionText) : QString();
    default:
      return {};
  }
}

QHash<int, QByteArray> StatusToastModel::roleNames() const {
  // QML delegates bind to these names. The id and the visible flag have longer ones because id is
  // reserved in QML and visible is already a property of every Item.
  return {
      {IdRole, "messageId"},          {TextRole, "text"},     {LevelRole, "level"},
      {VisibleRole, "entryVisible"},  {SwipedRole, "swiped"}, {HasActionRole, "hasAction"},
      {ActionTextRole, "actionText"},
  };
}

// Rows keep their delegates (and running animations) across changes.
void StatusToastModel::apply(const MessageEntries& next) {
  applyKeyed(rows_, *next,
             [](const MessageEntry& e) -> const std::string& { return e.message.id; });
}

void StatusToastModel::followTopOffset(state::Container& container) {
  // The last argument asks for an immediate first call, so the current offset applies without
  // waiting for a change.
  offsetSubscription_ = container.listen(
      overlayTopOffsetProvider,
      [this](const double*, const double& next) { setOverlayTopOffset(next); }, true);
}

void StatusToastModel::setOverlayTopOffset(double offset) {
  if (offset == overlayTopOffset_) return;
  overlayTopOffset_ = offset;
  emit topMarginChanged();
}

void StatusToastModel::cancel(const QString& id, bool swiped) {
  state_.cancelMessage(id.toStdString(), swiped);
}

void StatusToastModel::setDragging(const QString& id, bool dragging) {
  state_.setDragging(id.toStdString(), dragging);
}

void StatusToastModel::removeMessage(const QString& id) { state_.removeMessage(id.toStdString()); }

void StatusToastModel::runAction(const QString& id) {
  const int row = rowOf(id.toStdString());
  if (row < 0) return;
  const auto& entry = rows_[static_cast<std::size_t>(row)];
  // A fading toast takes no more presses.
  if (!entry.visible || !entry.message.actionState) return;
  // The action is copied out first, because cancelMessage() publishes and apply() may then change
  // the row behind entry. Cancelling before the call also means that a second press finds the
  // toast invisible and does not run the action again.
  const auto action = entry.message.actionState->action;
  state_.cancelMessage(id.toStdString(), false);
  if (!action || !*action) return;
  // Qt does not support exceptions passing through its event and signal handling, so a failing
  // action ends here.
  try {
    (*action)();
  } catch (const std::exception& e) {
    commonPrint().log(std::string("toast action failed: ") + e.what(), LogLevel::warning);
  } catch (...) {
    commonPrint().log("toast action failed", LogLevel::warning);
  }
}

// For a card 300 wide, letting go at 105 or more to either side dismisses it at any speed. At 60
// it takes a fling of at least 700 px/s in the same direction.
bool StatusToastModel::swipeDismisses(double offset, double width, double velocity) const {
  return StatusSwipe::dismisses(offset, width, velocity);
}

// A card 300 wide let go at -120 flies to -300; one already at -340 stays there.
double StatusToastModel::swipeTarget(double offset, double width) const {
  return StatusSwipe::dismissTarget(offset, width);
}

double StatusToastModel::swipeOpacity(double offset, double width) const {
  return StatusSwipe::opacity(offset, width);
}

}  // namespace tw

#include "moc_status_toast_model.cpp"
