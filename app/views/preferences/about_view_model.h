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
#include "record/record.h"
#include "ui/kit/typed_list_model.h"

namespace tw::preferences {

// One link row: its glyph, title, address without the scheme, and the whole address.
struct AboutLink {
  std::string id;  // the row's key
  std::string glyph;
  std::string title;
  std::string shown;
  std::string url;
  bool operator==(const AboutLink&) const = default;

  static constexpr std::string_view recordName = "AboutLink";
  template <class Self = AboutLink>
  static const auto& fields() {
    static const auto table =
        std::make_tuple(field("glyph", &Self::glyph), field("title", &Self::title),
                        field("shown", &Self::shown), field("url", &Self::url));
    return table;
  }
};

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
  const ui::TypedListModel<AboutLink>& linkRows() const { return links_; }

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
  ui::TypedListModel<AboutLink> links_{&AboutLink::id};
};

}  // namespace tw::preferences
