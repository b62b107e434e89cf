// LinesViewModel: the lines page: the picker group's automatic row and candidate lines with their
// labels, the column count, "Test all" and picking a line.
#pragma once

#include <QAbstractItemModel>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>
#include <set>
#include <vector>

#include "gateway/gateway_content_records.h"
#include "platform/state/subscription.h"
#include "record/record.h"
#include "ui/kit/typed_list_model.h"
#include "views/shared/line_choice_model.h"
#include "views/shared/node_picker.h"

namespace tw::lines {

// One row of the page; its fields are the roles QML reads.
struct LineRow {
  std::string name;
  std::string type;  // empty when the group does not list the name
  std::string title;
  std::string subtitle;
  std::string flag;  // the leading flag; empty: the glyph tile (when a leading tile shows)
  bool automatic = false;
  bool selected = false;
  bool compact = false;
  bool operator==(const LineRow&) const = default;

  static constexpr std::string_view recordName = "LineRow";
  template <class Self = LineRow>
  static const auto& fields() {
    static const auto table =
        std::make_tuple(field("name", &Self::name), field("type", &Self::type),
                        field("title", &Self::title), field("subtitle", &Self::subtitle),
                        field("flag", &Self::flag), field("automatic", &Self::automatic),
                        field("selected", &Self::selected), field("compact", &Self::compact));
    return table;
  }
};

struct LinesPage {
  bool hasPicker = false;
  std::string group;
  std::string testUrl;
  std::optional<LineRow> automatic;
  std::vector<LineRow> lines;
  bool operator==(const LinesPage&) const = default;
};

// The page for a column count; `locale` for the labels.
LinesPage linesPageOf(const std::vector<Group>& groups,
                      const std::optional<std::string>& matchTarget, const SelectedMap& selections,
                      const std::optional<gateway::LineList>& lines, int columns, bool isTv,
                      const std::string& locale);

// 1 or 2: the setting, or by the window's width when it is 0.
int lineColumnsOf(std::int64_t setting, double windowWidth);

class LinesViewModel : public LineChoiceModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(
      double windowWidth READ windowWidth WRITE setWindowWidth NOTIFY windowWidthChanged FINAL)
  Q_PROPERTY(bool hasPicker READ hasPicker NOTIFY changed FINAL)
  // Whether there is any line to show: without one the page is only its empty state.
  Q_PROPERTY(bool hasLines READ hasLines NOTIFY changed FINAL)
  Q_PROPERTY(QString groupName READ groupName NOTIFY changed FINAL)
  Q_PROPERTY(QString testUrl READ testUrl NOTIFY changed FINAL)
  Q_PROPERTY(State state READ state NOTIFY changed FINAL)
  // The automatic choice (none or one row) and the candidate lines, keyed by proxy name; roles
  // as LineRow's fields.
  Q_PROPERTY(QAbstractItemModel* automatic READ automatic CONSTANT FINAL)
  Q_PROPERTY(bool hasAutomatic READ hasAutomatic NOTIFY changed FINAL)
  Q_PROPERTY(QAbstractItemModel* lines READ lines CONSTANT FINAL)
  Q_PROPERTY(int columns READ columns NOTIFY changed FINAL)
  Q_PROPERTY(bool testingAll READ testingAll NOTIFY testingChanged FINAL)
  Q_PROPERTY(bool isTv READ isTv NOTIFY changed FINAL)

 public:
  // No picker group, or a picker without a line: only the empty state shows.
  enum class State { Empty, Lines };
  Q_ENUM(State)
  using RowModel = ui::TypedListModel<LineRow>;

  explicit LinesViewModel(state::Container* container = nullptr, QObject* parent = nullptr);

  double windowWidth() const { return windowWidth_; }
  void setWindowWidth(double width);
  bool hasPicker() const { return page_.hasPicker; }
  bool hasLines() const { return page_.hasPicker && !page_.lines.empty(); }
  QString groupName() const { return QString::fromStdString(page_.group); }
  QString testUrl() const { return QString::fromStdString(page_.testUrl); }
  State state() const { return hasLines() ? State::Lines : State::Empty; }
  QAbstractItemModel* automatic() { return &automatic_; }
  QAbstractItemModel* lines() { return &lines_; }
  const RowModel& automaticModel() const { return automatic_; }
  const RowModel& lineModel() const { return lines_; }
  bool hasAutomatic() const { return page_.automatic.has_value(); }
  int columns() const { return columns_; }
  bool testingAll() const { return !testing_.empty(); }
  bool isTv() const { return isTv_; }

  Q_INVOKABLE void testAll();
  Q_INVOKABLE void toggleColumns();
  Q_INVOKABLE void pickLine(const QString& name);

 signals:
  void windowWidthChanged();
  void changed();
  void testingChanged();

 private:
  void recompute() override;
  void watchTests();

  std::int64_t setting_ = 0;
  double windowWidth_ = 0;
  bool isTv_ = false;
  int columns_ = 1;
  LinesPage page_;
  RowModel automatic_{&LineRow::name};
  RowModel lines_{&LineRow::name};
  std::vector<std::string> watchedTests_;
  std::vector<state::Subscription> testSubs_;
  std::set<std::string> testing_;
};

// Selects the proxy in the group (and in "GLOBAL" when that follows), then shows the home page.
void pickLine(state::Container& container, const std::string& groupName,
              const std::string& proxyName);

}  // namespace tw::lines
