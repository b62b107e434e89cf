// NoticesModel: the notice list page: loading, empty, the notices, or the failure with a retry.
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QAbstractItemModel>
#include <QString>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gateway/gateway_content_records.h"
#include "record/record.h"
#include "ui/kit/typed_list_model.h"
#include "viewkit/view_model.h"

namespace tw::views {

// One row of the list, keyed by the notice's id.
struct NoticeRow {
  std::string noticeId;
  std::string title;
  std::string subtitle;  // the date and the summary
  bool operator==(const NoticeRow&) const = default;

  static constexpr std::string_view recordName = "NoticeRow";
  template <class Self = NoticeRow>
  static const auto& fields() {
    static const auto table =
        std::make_tuple(field("noticeId", &Self::noticeId), field("title", &Self::title),
                        field("subtitle", &Self::subtitle));
    return table;
  }
};

class NoticesModel : public ui::ViewModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(State state READ state NOTIFY changed FINAL)
  // In the service's order; roles as NoticeRow's fields.
  Q_PROPERTY(QAbstractItemModel* items READ items CONSTANT FINAL)
  Q_PROPERTY(QString failureText READ failureText NOTIFY changed FINAL)

 public:
  // Failed only with nothing to show; the failure's text is failureText.
  enum class State { Loading, Empty, Loaded, Failed };
  Q_ENUM(State)
  using RowModel = ui::TypedListModel<NoticeRow>;

  explicit NoticesModel(QObject* parent = nullptr);

  State state() const { return state_; }
  QAbstractItemModel* items() { return &items_; }
  const RowModel& itemModel() const { return items_; }
  QString failureText() const { return failureText_; }

  Q_INVOKABLE void retry();
  // A notice's page, over this model's notices.
  Q_INVOKABLE void openNotice(const QString& id);
  // The notice of the list with the id, as the detail page opens it; none once it left the list.
  std::optional<gateway::GatewayNotice> noticeOf(const std::string& id) const;

 signals:
  void changed();

 private:
  State state_ = State::Loading;
  RowModel items_{&NoticeRow::noticeId};
  QString failureText_;
  std::vector<gateway::GatewayNotice> notices_;
};

}  // namespace tw::views
