// RequestListModel: the recent requests (requestsProvider) as a QML list, oldest first, updated
// once per frame; traffic updates arrive as changed rows.
#pragma once

#include <QtQml/qqmlregistration.h>

#include "base/fixed_list.h"
#include "models/app/tracker_info.h"
#include "platform/state/container.h"
#include "platform/state/subscription.h"
#include "viewkit/ring_list_model.h"

namespace tw::ui {

class RequestListModel : public RingListModel {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by its page's view model")

 public:
  enum Role {
    IdRole = Qt::UserRole + 1,  // [requestId] the core's connection id
    HostRole,                   // [host] host, or the destination address without one
    NetworkRole,                // [network] "tcp" or "udp"
    RuleRole,                   // [rule] the rule that matched
    RulePayloadRole,            // [rulePayload] its payload
    ChainsRole,                 // [chains] list of proxy names, outermost first
    UploadRole,                 // [upload] bytes (double: totals pass 2^31)
    DownloadRole,               // [download] bytes
    ProcessRole,                // [process] the local process name, empty when unknown
  };
  Q_ENUM(Role)

  // The container must outlive the model.
  explicit RequestListModel(state::Container& container, QObject* parent = nullptr);

  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

 private:
  FixedList<TrackerInfo> held_;
  state::Subscription subscription_;
};

}  // namespace tw::ui
