// IconSetsViewModel: the stored icon sets: import from a URL (the name-and-URL form) or a file,
// sync a remote set, rename or re-point it, delete after asking, reorder, and open a set's
// preview. Every change goes to the store and comes back through the watched list; long tasks
// show the page's busy mark and alert their failure.
#pragma once

#include <QString>
#include <QtQml/qqmlregistration.h>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "models/app/icon_set.h"
#include "platform/async/future.h"
#include "ui/kit/typed_list_model.h"
#include "viewkit/view_model.h"

namespace tw::resources {

struct IconSetRow {
  int64_t id = 0;
  std::string name;
  std::string cover;      // "" for a set without icons
  std::string iconCount;  // the number of icons, compact
  bool remote = false;
  bool operator==(const IconSetRow&) const = default;
  static constexpr std::string_view recordName = "IconSetRow";
  template <class Self = IconSetRow>
  static const auto& fields() {
    static const auto table = std::make_tuple(
        field("id", &Self::id), field("name", &Self::name), field("cover", &Self::cover),
        field("iconCount", &Self::iconCount), field("remote", &Self::remote));
    return table;
  }
};

class IconSetsViewModel : public ui::ViewModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(State state READ state NOTIFY changed FINAL)
  Q_PROPERTY(QAbstractItemModel* rows READ rowsModel CONSTANT FINAL)
  // Sorting is offered from two sets on.
  Q_PROPERTY(bool sortOffered READ sortOffered NOTIFY changed FINAL)
  Q_PROPERTY(bool sorting READ sorting NOTIFY changed FINAL)

 public:
  enum class State { Loading, Empty, Ready };
  Q_ENUM(State)

  explicit IconSetsViewModel(state::Container* container = nullptr, QObject* parent = nullptr);

  State state() const { return state_; }
  QAbstractItemModel* rowsModel() const { return rows_; }
  const std::vector<IconSetRow>& rows() const { return rows_->rows(); }
  bool sortOffered() const { return rows().size() >= 2 || sorting_; }
  bool sorting() const { return sorting_; }
  Q_INVOKABLE void toggleSorting() {
    sorting_ = !sorting_;
    emit changed();
  }

  Q_INVOKABLE void importFromUrl();
  Q_INVOKABLE void importFromFile();
  Q_INVOKABLE void sync(const QString& key);
  Q_INVOKABLE void editOptions(const QString& key);
  Q_INVOKABLE void remove(const QString& key);
  Q_INVOKABLE void move(int from, int to);
  Q_INVOKABLE void preview(const QString& key);

  // The tasks behind them, for tests to wait on.
  async::Future<void> importUrlTask();
  async::Future<void> importFileTask();
  async::Future<void> optionsTask(int64_t id);

 signals:
  void changed();

 private:
  std::optional<IconSet> setOf(const QString& key) const;
  // Runs the task with the busy mark; a failure is alerted under `title` ("Tip" when none).
  async::Future<bool> runTask(std::function<async::Future<void>()> task,
                              std::optional<std::string> title = std::nullopt);

  State state_ = State::Loading;
  bool sorting_ = false;
  std::vector<IconSet> sets_;
  ui::TypedListModel<IconSetRow>* rows_ = new ui::TypedListModel<IconSetRow>(&IconSetRow::id, this);
};

}  // namespace tw::resources
