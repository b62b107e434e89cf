#include "views/monitoring/logs_view_model.h"

#include <QStandardPaths>
#include <QUrl>
#include <cmath>
#include <filesystem>

#include "base/display_format.h"
#include "l10n/app_localizations.h"
#include "platform/async/promise.h"
#include "providers/app/list_holders.h"
#include "providers/app/log_secrets.h"
#include "providers/global_state.h"
#include "views/monitoring/monitoring_texts.h"
#include "views/monitoring/keyword_texts.h"
#include "views/monitoring/scroll_label.h"

namespace tw::monitoring {

const state::Provider<std::shared_ptr<SaveFilePicker>> logSavePickerProvider(
    "logSavePickerProvider", state::Lifetime::keepAlive,
    [](state::Ref&) { return std::shared_ptr<SaveFilePicker>(); });

// Asks the page for a place through saveRequested and copies the offered file there.
class LogsViewModel::DialogPicker final : public SaveFilePicker {
 public:
  explicit DialogPicker(LogsViewModel& owner) : owner_(owner) {}
  async::Future<std::optional<std::filesystem::path>> saveFileWithPath(
      const std::string& suggestedName, const std::filesystem::path& file) override {
    // A second request replaces a first the page never answered.
    if (pending_) pending_->setValue(std::nullopt);
    pending_.emplace();
    file_ = file;
    auto future = pending_->future();
    emit owner_.saveRequested(QString::fromStdString(suggestedName));
    return future;
  }
  void answer(const QString& path) {
    if (!pending_) return;
    auto promise = std::move(*pending_);
    pending_.reset();
    if (path.isEmpty()) {
      promise.setValue(std::nullopt);
      return;
    }
    const std::filesystem::path target =
        QUrl(path).isLocalFile() ? QUrl(path).toLocalFile().toStdString() : path.toStdString();
    std::error_code error;
    std::filesystem::copy_file(file_, target, std::filesystem::copy_options::overwrite_existing,
                               error);
    if (error)
      promise.setError(std::make_exception_ptr(
          std::filesystem::filesystem_error("cannot save the log", target, error)));
    else
      promise.setValue(target);
  }

 private:
  LogsViewModel& owner_;
  std::optional<async::Promise<std::optional<std::filesystem::path>>> pending_;
  std::filesystem::path file_;
};

LogsViewModel::LogsViewModel(QObject* parent) : LogsViewModel(nullptr, parent) {}

LogsViewModel::LogsViewModel(state::Container* container, QObject* parent)
    : RouteHeldViewModel(container, parent),
      throttle_([this] { update(); }),
      dialog_(std::make_shared<DialogPicker>(*this)) {
  connect(&rows_, &LogRowsModel::hiddenChanged, this, &LogsViewModel::hiddenExtentChanged);
  republish();
  // A line can quote a proxy's definition: what the export masks, the page masks too.
  // Until the mask is loaded (its profiles are parsed on a worker) the rows wait: a line shown
  // before would show its secrets.
  watch(logSecretsProvider, [this](const state::AsyncValue<SecretMask>& value) {
    maskReady_ = !value.isLoading() && !value.hasError() && value.hasValue();
    if (!maskReady_) return;
    const SecretMask& mask = value.value();
    rows_.setMask(mask);
    // The search matches the lines as shown, so a typed secret confirms nothing.
    list_.setShownText([mask](const std::string& text) { return mask.apply(text); });
    republish();
  });
  // The lists are the container's: a page made in QML knows it once its scope does.
  whenBound([this](state::Container& c) {
    list_.setList(c.read(logsProvider));
    republish();
    subscription_ =
        c.listen(logsProvider, [this](const FixedList<Log>*, const FixedList<Log>& logs) {
          // Copied now, a line at a time: an update of a flood then copies nothing.
          list_.take(logs);
          throttle_.changed();
        });
  });
}

LogsViewModel::~LogsViewModel() {
  life_.reset();
  dialog_->answer(QString());
}

QStringList LogsViewModel::keywords() const { return keywordTexts(list_.keywords()); }

QUrl LogsViewModel::downloadFolder() const {
  return QUrl::fromLocalFile(QStandardPaths::writableLocation(QStandardPaths::DownloadLocation));
}

void LogsViewModel::search(const QString& query) {
  list_.search(query.toStdString());
  republish();
}

void LogsViewModel::setKeywords(const QStringList& keywords) {
  list_.setKeywords(keywordsFrom(keywords));
  republish();
}

void LogsViewModel::addKeyword(const QString& keyword) {
  auto next = withKeyword(list_.keywords(), keyword);
  if (!next) return;
  list_.setKeywords(std::move(*next));
  republish();
}

void LogsViewModel::stopFollowing() {
  if (!list_.following()) return;
  list_.stopFollowing();
  retail();
  emit listChanged();
}

void LogsViewModel::resumeFollowing() {
  if (list_.following()) return;
  list_.resumeFollowing(container().read(logsProvider));
  // The whole list first, then the tail: the rows above the end go in one removal.
  republish();
  retail();
}

void LogsViewModel::beginBrowsing() {
  browsing_ = true;
  retail();
}

void LogsViewModel::endBrowsing(bool atEnd) {
  browsing_ = false;
  if (atEnd && !list_.following())
    resumeFollowing();
  else if (!atEnd)
    stopFollowing();
  retail();
}

void LogsViewModel::setViewportHeight(double height) {
  if (height == viewportHeight_) return;
  viewportHeight_ = height;
  retail();
  emit viewportHeightChanged();
}

void LogsViewModel::retail() {
  std::size_t rows = 0;
  if (list_.following() && !browsing_ && viewportHeight_ > 0)
    rows = static_cast<std::size_t>(std::ceil(viewportHeight_ / kLogCardLeast)) + kTailMargin;
  rows_.setTail(rows);
}

void LogsViewModel::update() {
  // The list is read when the update runs, so a held one shows everything that came meanwhile.
  runHeld([this] {
    list_.setList(container().read(logsProvider));
    republish();
  });
}

QString LogsViewModel::timeAt(double fraction) const {
  const int row = scrollLabelRow(fraction, rows_.count());
  return row < 0 ? QString() : QString::fromStdString(rows_.logAt(row).dateTime);
}

void LogsViewModel::exportLogs() {
  std::shared_ptr<SaveFilePicker> picker = container().read(logSavePickerProvider);
  if (!picker) picker = dialog_;
  auto* c = &container();
  std::weak_ptr<char> alive = life_;
  auto done = std::make_shared<bool>(false);
  const auto l = currentAppLocalizations();
  run(
      [c, picker, done] {
        return c->notifier(logsProvider).exportLogs(*picker).then([picker, done](bool chosen) {
          *done = chosen;
        });
      },
      // A failure is an error message under the page, never an alert.
      l ? std::optional<std::string>(l->exportLogs().toStdString()) : std::nullopt, true)
      .then([alive, done](bool ok) {
        const auto l = currentAppLocalizations();
        if (!ok || !*done || alive.expired() || !l || !globalState().messenger) return;
        globalState().messenger->showAlert(l->tip().toStdString(),
                                           l->exportSuccess().toStdString());
      })
      .ignore();
}

void LogsViewModel::saveDialogDone(const QString& path) { dialog_->answer(path); }

void LogsViewModel::republish() {
  if (!maskReady_) return;
  std::vector<LogRowsModel::Entry> next;
  next.reserve(list_.shown().size());
  for (const auto& s : list_.shown()) next.push_back({s.sequence, s.record});
  rows_.show(std::move(next), list_.held().items());
  ++updates_;
  emit listChanged();
}

}  // namespace tw::monitoring

#include "moc_logs_view_model.cpp"
