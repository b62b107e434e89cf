// StatusToastModel: the toast list as a QML list model, kept in step with StatusManagerState by
// keyed row diffs.
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QAbstractListModel>
#include <QString>
#include <vector>

#include "manager/status_manager.h"
#include "platform/state/container.h"
#include "platform/state/subscription.h"
#include "ui/kit/keyed_list_model.h"

namespace tw {

class StatusToastModel : public ui::KeyedListModel {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the run")
  Q_PROPERTY(double overlayTopOffset READ overlayTopOffset WRITE setOverlayTopOffset NOTIFY
                 topMarginChanged FINAL)
  // overlayTopOffset + the top safe-area inset (none on the desktop) + 8.
  Q_PROPERTY(double topMargin READ topMargin NOTIFY topMarginChanged FINAL)

 public:
  // QML names in brackets. "id" and "visible" are taken in QML, hence messageId and entryVisible.
  enum Role {
    IdRole = Qt::UserRole + 1,  // [messageId] string, stable for the toast's life
    TextRole,                   // [text] string
    LevelRole,                  // [level] "info", "success", "warning" or "error"
    VisibleRole,                // [entryVisible] bool; false while the toast fades out
    SwipedRole,                 // [swiped] bool; hidden by a sideways swipe
    HasActionRole,              // [hasAction] bool
    ActionTextRole,             // [actionText] string, empty without an action
  };
  Q_ENUM(Role)

  static constexpr double kTopGap = 8.0;

  // The state must outlive the model.
  explicit StatusToastModel(StatusManagerState& state, QObject* parent = nullptr);
  ~StatusToastModel() override;

  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

  // Keeps overlayTopOffset equal to the container's overlayTopOffsetProvider.
  void followTopOffset(state::Container& container);

  double overlayTopOffset() const { return overlayTopOffset_; }
  void setOverlayTopOffset(double offset);
  double topMargin() const { return overlayTopOffset_ + kTopGap; }

  Q_INVOKABLE void cancel(const QString& id, bool swiped = false);
  Q_INVOKABLE void setDragging(const QString& id, bool dragging);
  Q_INVOKABLE void removeMessage(const QString& id);
  // Hides the toast first, then runs its action; an action that throws is logged.
  Q_INVOKABLE void runAction(const QString& id);

  // The drag release rules, for the card's handler.
  Q_INVOKABLE bool swipeDismisses(double offset, double width, double velocity) const;
  Q_INVOKABLE double swipeTarget(double offset, double width) const;
  Q_INVOKABLE double swipeOpacity(double offset, double width) const;

 signals:
  void topMarginChanged();

 private:
  void apply(const MessageEntries& next);

  StatusManagerState& state_;
  std::vector<MessageEntry> rows_;
  double overlayTopOffset_ = 0.0;
  state::Subscription entriesSubscription_;
  state::Subscription offsetSubscription_;
};

}  // namespace tw
