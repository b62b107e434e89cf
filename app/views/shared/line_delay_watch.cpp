/*
 * Follows the delay and test phase of one name and test URL, and exposes them to QML. A change of
 * name or URL, or the binding of a container, goes through rewatch(), which replaces both
 * subscriptions. Starting a test is separate, and its returned future is ignored.
 */
#include "views/shared/line_delay_watch.h"

#include "l10n/app_localizations.h"
#include "actions/proxies_action.h"
#include "providers/state/proxies/selection_providers.h"

namespace tw::lines {

QString delayText(std::optional<int64_t> delay) {
  const auto l = currentAppLocalizations();
  if (!delay) return l->delayTest();
  // Must come before the check below 1, which would call a timeout a failure. A delay of 0 counts
  // as failed.
  if (*delay == -1) return l->timeout();
  if (*delay < 1) return l->delayFailed();
  return QString::number(*delay) + QStringLiteral(" ms");
}

LineDelayWatch::LineDelayWatch(QObject* parent) : LineDelayWatch(nullptr, parent) {}

LineDelayWatch::LineDelayWatch(state::Container* c, QObject* parent) : ViewModel(c, parent) {
  // QML sets the name before the container is known.
  whenBound([this](state::Container&) { rewatch(); });
}

void LineDelayWatch::setName(const QString& name) {
  if (name_ == name) return;
  name_ = name;
  emit inputChanged();
  rewatch();
}

void LineDelayWatch::setTestUrl(const QString& url) {
  if (testUrl_ == url) return;
  testUrl_ = url;
  emit inputChanged();
  rewatch();
}

void LineDelayWatch::setType(const QString& type) {
  if (type_ == type) return;
  type_ = type;
  // No rewatch() here: the type is not part of the subscription key and is read in test().
  emit inputChanged();
}

QString LineDelayWatch::text() const { return delayText(delay_); }

// Drops the old subscriptions and values first, so a row given another name does not keep showing
// the former one's delay.
void LineDelayWatch::rewatch() {
  delaySub_ = {};
  phaseSub_ = {};
  delay_.reset();
  testing_ = false;
  // The setters may run before a container is bound; the values are then just kept until whenBound
  // calls this again.
  if (!name_.isEmpty() && bound()) {
    DelayArg arg{name_.toStdString(),
                 testUrl_.isEmpty() ? std::nullopt : std::optional(testUrl_.toStdString())};
    delaySub_ = container().listen(
        delayProvider(arg),
        [this](const std::optional<int64_t>*, const std::optional<int64_t>& next) {
          delay_ = next;
          emit changed();
        },
        true);
    phaseSub_ = container().listen(
        delayTestPhaseProvider(arg),
        [this](const std::optional<DelayTestPhase>*, const std::optional<DelayTestPhase>& next) {
          testing_ = next.has_value();
          emit changed();
        },
        true);
  }
  // Needed even without a subscription, so that QML rereads the cleared values.
  emit changed();
}

void LineDelayWatch::test() {
  if (name_.isEmpty()) return;
  Proxy proxy{name_.toStdString(), type_.toStdString(), std::nullopt, std::nullopt};
  std::optional<std::string> url =
      testUrl_.isEmpty() ? std::nullopt : std::optional(testUrl_.toStdString());
  auto& c = container();
  run([proxy, url, &c] {
    return c.notifier(proxiesActionProvider).proxyDelayTest(proxy, url);
  }).ignore();
}

}  // namespace tw::lines

#include "moc_line_delay_watch.cpp"
