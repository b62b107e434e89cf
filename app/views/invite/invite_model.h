// InviteModel: the invitation page: the user's code and link, copying either, and the
// commission earned from invited friends with its rules.
#pragma once

#include <QAbstractItemModel>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gateway/gateway_content_records.h"
#include "record/record.h"
#include "ui/kit/typed_list_model.h"
#include "viewkit/view_model.h"

namespace tw {
class AppLocalizations;
}

namespace tw::invite {

// One row of the commission section: a glyph, the label and the value at the trailing end.
struct CommissionRow {
  std::string key;
  std::string glyph;
  std::string label;
  std::string value;
  bool operator==(const CommissionRow&) const = default;

  static constexpr std::string_view recordName = "CommissionRow";
  template <class Self = CommissionRow>
  static const auto& fields() {
    static const auto table =
        std::make_tuple(field("key", &Self::key), field("glyph", &Self::glyph),
                        field("label", &Self::label), field("value", &Self::value));
    return table;
  }
};

struct InvitePage {
  std::string code;
  std::string link;  // empty: no link, so no QR code and no copy-link button
  std::vector<CommissionRow> rows;
  std::string footer;  // empty: no rules footer
  bool operator==(const InvitePage&) const = default;
};

// The loaded page of a summary with at least one code.
InvitePage invitePageOf(const gateway::InviteSummary& summary, const AppLocalizations& l10n);

class InviteModel : public ui::ViewModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(State state READ state NOTIFY changed FINAL)
  Q_PROPERTY(QString failureText READ failureText NOTIFY changed FINAL)
  Q_PROPERTY(QString code READ code NOTIFY changed FINAL)
  Q_PROPERTY(QString link READ link NOTIFY changed FINAL)
  Q_PROPERTY(bool hasLink READ hasLink NOTIFY changed FINAL)
  // Keyed by row; roles as CommissionRow's fields.
  Q_PROPERTY(QAbstractItemModel* commission READ commission CONSTANT FINAL)
  Q_PROPERTY(QString footer READ footer NOTIFY changed FINAL)

 public:
  enum class State { Loading, Empty, Loaded, Failed };
  Q_ENUM(State)
  using RowModel = ui::TypedListModel<CommissionRow>;

  explicit InviteModel(QObject* parent = nullptr) : InviteModel(nullptr, parent) {}
  explicit InviteModel(state::Container* container, QObject* parent = nullptr);

  State state() const { return state_; }
  QString failureText() const { return failureText_; }
  QString code() const { return QString::fromStdString(page_.code); }
  QString link() const { return QString::fromStdString(page_.link); }
  bool hasLink() const { return !page_.link.empty(); }
  QAbstractItemModel* commission() { return &rows_; }
  const RowModel& rowModel() const { return rows_; }
  QString footer() const { return QString::fromStdString(page_.footer); }

  Q_INVOKABLE void retry();
  // On the clipboard as plain text, then the brief "Copied" notice; a failed write shows nothing.
  Q_INVOKABLE void copyCode();
  Q_INVOKABLE void copyLink();

 signals:
  void changed();

 private:
  void copy(const std::string& text);

  State state_ = State::Loading;
  QString failureText_;
  InvitePage page_;
  RowModel rows_{&CommissionRow::key};
};

}  // namespace tw::invite
