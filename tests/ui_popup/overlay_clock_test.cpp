// The overlays' scheduler: the thread's own, and a logged soft assert (file and line) where a
// program made none, instead of a quiet scheduler of its own.
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include "platform/async/virtual_scheduler.h"
#include "ui/popup/overlay_clock.h"

namespace tw::ui {
namespace {

QStringList& caught() {
  static QStringList lines;
  return lines;
}

void catchLine(QtMsgType, const QMessageLogContext&, const QString& text) { caught() << text; }

struct CaughtWarnings {
  CaughtWarnings() : previous(qInstallMessageHandler(catchLine)) { caught().clear(); }
  ~CaughtWarnings() { qInstallMessageHandler(previous); }
  QtMessageHandler previous;
};

TEST(OverlayClock, IsTheThreadsSchedulerWithoutAWord) {
  async::VirtualScheduler scheduler;
  CaughtWarnings warnings;
  EXPECT_EQ(&overlayScheduler(), &scheduler);
  EXPECT_TRUE(caught().isEmpty()) << caught().join('\n').toStdString();
}

TEST(OverlayClock, WithoutASchedulerASoftAssertNamesTheFileAndLine) {
  ASSERT_EQ(async::Scheduler::current(), nullptr);
  CaughtWarnings warnings;
  async::Scheduler& fallback = overlayScheduler();
  ASSERT_EQ(caught().size(), 1);
  EXPECT_TRUE(caught().front().contains("soft assert \"current\" failed"))
      << caught().front().toStdString();
  EXPECT_TRUE(caught().front().contains(QStringLiteral("overlay_clock.cpp:")))
      << caught().front().toStdString();
  // It still recovers, with the same scheduler each time.
  EXPECT_EQ(&overlayScheduler(), &fallback);
}

}  // namespace
}  // namespace tw::ui
