// LogsViewModel: the logs page: follows the in-memory log (one update per 300 ms, up to 10000
// held while reading older entries), filters by level chips and search, shows the client's own
// secrets masked, and exports the whole log to a file the user picks.
#pragma once

#include <QAbstractItemModel>
#include <QStringList>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <memory>

#include "common/held_log_list.h"
#include "common/monitor_list.h"
#include "platform/state/provider.h"
#include "platform/state/subscription.h"
#include "providers/app/log_export.h"
#include "views/monitoring/log_rows_model.h"
#include "views/monitoring/route_held_view_model.h"
#include "views/monitoring/throttled_update.h"

namespace tw::monitoring {

inline constexpr size_t kHeldLogs = 10000;
// The list's estimate of a card, and of the gap after it.
inline constexpr double kLogCardEstimate = 100 + 8;
// The least a card and its gap take on screen (a one-line card), and the rows kept beyond a
// screenful: the tail always covers the list.
inline constexpr double kLogCardLeast = 56;
inline constexpr std::size_t kTailMargin = 8;

// The save dialog of the export; the page's own QML dialog unless a test puts its own here.
extern const state::Provider<std::shared_ptr<SaveFilePicker>> logSavePickerProvider;

class LogsViewModel : public RouteHeldViewModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QAbstractItemModel* rows READ rows CONSTANT FINAL)
  Q_PROPERTY(bool searching READ searching NOTIFY listChanged FINAL)
  Q_PROPERTY(int count READ count NOTIFY listChanged FINAL)
  Q_PROPERTY(bool following READ following NOTIFY listChanged FINAL)
  Q_PROPERTY(QStringList keywords READ keywords NOTIFY listChanged FINAL)
  // Where the save dialog starts.
  Q_PROPERTY(QUrl downloadFolder READ downloadFolder CONSTANT FINAL)
  // The list's height: while following, the rows show only as many entries as fit in it.
  Q_PROPERTY(double viewportHeight READ viewportHeight WRITE setViewportHeight NOTIFY
                 viewportHeightChanged FINAL)
  // The estimated extent of the entries above the tail, which the list keeps as space so that
  // its scrollbar stands as over all of them.
  Q_PROPERTY(double hiddenExtent READ hiddenExtent NOTIFY hiddenExtentChanged FINAL)

 public:
  explicit LogsViewModel(QObject* parent = nullptr);
  LogsViewModel(state::Container* container, QObject* parent);
  ~LogsViewModel() override;

  QAbstractItemModel* rows() { return &rows_; }
  const LogRowsModel& rowModel() const { return rows_; }
  bool searching() const { return list_.searching(); }
  int count() const { return rows_.count(); }
  bool following() const { return list_.following(); }
  QStringList keywords() const;
  QUrl downloadFolder() const;
  double viewportHeight() const { return viewportHeight_; }
  void setViewportHeight(double height);
  double hiddenExtent() const { return rows_.hidden() * kLogCardEstimate; }
  // How many times the rows were rebuilt, for the throttle's checks.
  int updates() const { return updates_; }

  Q_INVOKABLE void search(const QString& query);
  Q_INVOKABLE void setKeywords(const QStringList& keywords);
  Q_INVOKABLE void addKeyword(const QString& keyword);
  Q_INVOKABLE void stopFollowing();
  Q_INVOKABLE void resumeFollowing();
  // The user starts moving the list (a drag, a flick, the wheel, the scrollbar's thumb): every
  // entry becomes a row.
  Q_INVOKABLE void beginBrowsing();
  // The move ended: at the end the page follows again, elsewhere it stops following.
  Q_INVOKABLE void endBrowsing(bool atEnd);
  // Exports the whole log; "Export successful" once the user chose a place.
  Q_INVOKABLE void exportLogs();
  // The page's dialog answered the request of saveRequested: a local path, or "" for cancel.
  Q_INVOKABLE void saveDialogDone(const QString& path);
  // The time of the shown entry a floating scrollbar's thumb at `fraction` (0..1) names.
  Q_INVOKABLE QString timeAt(double fraction) const;

 signals:
  void listChanged();
  void viewportHeightChanged();
  void hiddenExtentChanged();
  // The page shows its save dialog proposing this name; it answers with saveDialogDone.
  void saveRequested(const QString& suggestedName);

 private:
  class DialogPicker;
  void update();
  void republish();
  void retail();

  LogRowsModel rows_;
  MonitorList<Log, HeldLogList> list_{kHeldLogs};
  ThrottledUpdate throttle_;
  state::Subscription subscription_;
  std::shared_ptr<DialogPicker> dialog_;
  int updates_ = 0;
  double viewportHeight_ = 0;
  bool browsing_ = false;
  bool maskReady_ = false;
  std::shared_ptr<char> life_ = std::make_shared<char>();
};

}  // namespace tw::monitoring
