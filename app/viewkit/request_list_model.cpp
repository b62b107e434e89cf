#include "viewkit/request_list_model.h"

#include <QStringList>

#include "providers/app/list_holders.h"

namespace tw::ui {

namespace {
QString q(const std::string& s) { return QString::fromStdString(s); }
}  // namespace

RequestListModel::RequestListModel(state::Container& container, QObject* parent)
    : RingListModel(container.scheduler(), parent) {
  applyRing(held_, container.read(requestsProvider));
  subscription_ = container.listen(
      requestsProvider, [this](const FixedList<TrackerInfo>*, const FixedList<TrackerInfo>& next) {
        requestFrame([this, next] { applyRing(held_, next); });
      });
}

QVariant RequestListModel::data(const QModelIndex& index, int role) const {
  const TrackerInfo* r = entryAt(held_, index);
  if (!r) return {};
  switch (role) {
    case IdRole:
      return q(r->id);
    case Qt::DisplayRole:
    case HostRole:
      return q(r->metadata.host.empty() ? r->metadata.destinationIP : r->metadata.host);
    case NetworkRole:
      return q(r->metadata.network);
    case RuleRole:
      return q(r->rule);
    case RulePayloadRole:
      return q(r->rulePayload);
    case ChainsRole: {
      QStringList chains;
      for (const auto& c : r->chains) chains << q(c);
      return chains;
    }
    case UploadRole:
      return static_cast<double>(r->upload);
    case DownloadRole:
      return static_cast<double>(r->download);
    case ProcessRole:
      return q(r->metadata.process);
    default:
      return {};
  }
}

QHash<int, QByteArray> RequestListModel::roleNames() const {
  return {{IdRole, "requestId"},
          {HostRole, "host"},
          {NetworkRole, "network"},
          {RuleRole, "rule"},
          {RulePayloadRole, "rulePayload"},
          {ChainsRole, "chains"},
          {UploadRole, "upload"},
          {DownloadRole, "download"},
          {ProcessRole, "process"}};
}

}  // namespace tw::ui

#include "moc_request_list_model.cpp"
