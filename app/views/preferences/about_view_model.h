// AboutViewModel: the About page: the version, the release check the user starts, the three
// links, and the icon's five-tap unlock of developer mode.
#pragma once

#include <QAbstractItemModel>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>

#include "platform/async/future.h"
#include "platform/state/provider.h"
#include "viewkit/view_model.h"
#include "views/preferences/developer_mode_detector.h"
#include "views/shared/value_rows_model.h"

namespace tw::preferences {

// What the page hands to neighbours. An empty checkUpdate is not built: the page then offers no
// check button.
struct AboutActions {
  std::function<async::Future<void>(state::Container&)> checkUpdate;
  // Opens an address with the system's handler; true when it did.
  std::function<bool(const QUrl&)> openUrl;
};
extern const state::Provider<std::shared_ptr<const AboutActions>> aboutActionsProvider;

class AboutViewModel : public ui::ViewModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString version READ version CONSTANT FINAL)
  Q_PROPERTY(bool checking READ checking NOTIFY changed FINAL)
  Q_PROPERTY(bool checkOffered READ checkOffered NOTIFY changed FINAL)
  Q_PROPERTY(int tapCount READ tapCount NOTIFY tapCountChanged FINAL)
  // Roles: key, glyph, title, shown (the address without its scheme), url.
  Q_PROPERTY(QAbstractItemModel* links READ links CONSTANT FINAL)

 public:
  explicit AboutViewModel(QObject* parent = nullptr);
  explicit AboutViewModel(state::Container* container, QObject* parent = nullptr);

  QString version() const;
  bool checking() const { return checking_; }
  bool checkOffered() const { return checkOffered_; }
  int tapCount() const { return detector_->count(); }
  QAbstractItemModel* links() { return &links_; }
  const views::ValueRowsModel& linkRows() const { return links_; }

  // One tap on the icon; the fifth quick one switches developer mode on and says so.
  Q_INVOKABLE void tapIcon();
  // Starts the user's release check unless one runs.
  Q_INVOKABLE void checkUpdate();
  // After the external-link question was confirmed.
  Q_INVOKABLE void openLink(const QString& url);

 signals:
  void changed();
  void tapCountChanged();

 private:
  void unlock();

  bool checking_ = false;
  bool checkOffered_ = false;  // only where the shell has an updater
  std::unique_ptr<DeveloperModeDetector> detector_;
  views::ValueRowsModel links_{{"glyph", "title", "shown", "url"}};
};

}  // namespace tw::preferences
