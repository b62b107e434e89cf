// A regular expression that backtracks without end, typed key by key into the find bar of the
// editor page over files of lines of "a" that it backtracks over: no key holds the window, the
// window answers and a SIGTERM reaches the event loop while the search runs, a new query is
// served at once, and the search ends with the find bar's message. Review shots of the message
// light, dark, compact and Arabic.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QQmlProperty>
#include <QSignalSpy>
#include <QTest>
#include <chrono>
#include <csignal>
#include <thread>
#include <unistd.h>

#include "../../linux/runner/signal_bridge.h"
#include "editor_walk_fixture.h"
#include "penwright/find/search_engine.h"
#include "penwright/thresholds.h"
#include "providers/app/runtime_providers.h"
#include "views/editor/find_panel_view_model.h"

namespace tw::test {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using Ms = std::chrono::milliseconds;

// Lines of twenty "a" and a "!": "(a|a)+$" backtracks over every start of them.
QString runawayLines(int lines) {
  QString out;
  out.reserve(lines * 22);
  for (int i = 0; i < lines; ++i) out += QString(20, QLatin1Char('a')) + QStringLiteral("!\n");
  return out;
}

struct EditorRunaway : EditorPageWalk {
  void openText(const QString& text) {
    auto* request = new views::EditorRequest;
    request->title = QStringLiteral("runaway.yaml");
    request->text = text;
    request->language = Language::yaml;
    request->readOnly = false;
    open(request);
  }
  views::FindPanelViewModel* panel() {
    return qobject_cast<views::FindPanelViewModel*>(
        QQmlProperty::read(f->find("findPanel"), "model").value<QObject*>());
  }
  QString itemText(const char* name) {
    QQuickItem* item = f->find(QString::fromLatin1(name));
    return item && item->isVisible() ? item->property("text").toString() : QString();
  }
  // Ctrl+F, the expression toggle clicked, the focus back in the field.
  void openFindAsExpression() {
    keys(Qt::Key_F, Qt::ControlModifier);
    f->advance(50ms);
    ASSERT_TRUE(panel()->active());
    f->click(f->find("findRegex"));
    f->advance(50ms);
    ASSERT_TRUE(panel()->regex());
    f->click(f->find("findQuery"));
    f->advance(16ms);
    ASSERT_TRUE(f->find("findQuery")->hasActiveFocus());
  }
  // Types key by key; the longest time one key held the GUI thread.
  Ms typeTimed(const QString& text) {
    Ms longest{0};
    for (const QChar ch : text) {
      const auto began = Clock::now();
      QTest::keyClick(&f->window(), ch.toLatin1());
      longest = std::max(longest, std::chrono::duration_cast<Ms>(Clock::now() - began));
    }
    return longest;
  }
  // The whole walk over a file of `lines` lines; `shots` takes the message's review shots.
  void walk(const char* name, int lines, bool shots);
  // Frames until `done` holds or `limit` of wall time passed; the longest frame's turn (which
  // includes the virtual clock's waits for workers).
  bool frameUntil(const std::function<bool()>& done, Ms limit, Ms& longestTurn) {
    const auto until = Clock::now() + limit;
    while (!done()) {
      if (Clock::now() > until) return false;
      const auto turn = Clock::now();
      f->advance(16ms);
      longestTurn = std::max(longestTurn, std::chrono::duration_cast<Ms>(Clock::now() - turn));
      std::this_thread::sleep_for(2ms);
    }
    return true;
  }
};

void EditorRunaway::walk(const char* name, int lines, bool shots) {
  {
    openText(runawayLines(lines));
    ASSERT_FALSE(HasFatalFailure());
    openFindAsExpression();
    ASSERT_FALSE(HasFatalFailure());

    // No key holds the GUI thread past a few frames, the one that makes the runaway included.
    const Ms longestKey = typeTimed(QStringLiteral("(a|a)+$"));
    EXPECT_LT(longestKey, 100ms);
    ASSERT_TRUE(panel()->searching());

    // While it runs the window answers: the event loop turns as the client's does (the test's
    // virtual clock, which waits for workers, stays still), every turn short, and a SIGTERM
    // reaches it through the client's own bridge before the search's result is taken.
    SignalBridge bridge;
    QSignalSpy terminated(&bridge, &SignalBridge::terminateRequested);
    Ms longestTurn{0};
    const auto signalled = Clock::now();
    ::kill(::getpid(), SIGTERM);
    while (terminated.count() == 0 && Clock::now() - signalled < 5s) {
      const auto turn = Clock::now();
      QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
      longestTurn = std::max(longestTurn, std::chrono::duration_cast<Ms>(Clock::now() - turn));
    }
    EXPECT_EQ(terminated.count(), 1);
    EXPECT_LT(Clock::now() - signalled, 5s);
    EXPECT_LT(longestTurn, 2s);
    EXPECT_TRUE(panel()->searching());

    // The search ends within its budget with the find bar's message, not a hang.
    Ms turn{0};
    EXPECT_TRUE(frameUntil([&] { return !panel()->searching(); },
                           penwright::find::kSearchBudget + 2s, turn));
    EXPECT_EQ(itemText("findProblem"), currentAppLocalizations()->regexTooComplex());
    EXPECT_EQ(itemText("findCounter"), QStringLiteral("None"));
    std::printf("[ figures ] %s: longest key %lld ms, longest event-loop turn %lld ms\n", name,
                static_cast<long long>(longestKey.count()),
                static_cast<long long>(longestTurn.count()));

    // A new query while the runaway runs is served within a moment, not behind it: the frames
    // below wait for the running search, so they end only once it stopped.
    QTest::keyClick(&f->window(), Qt::Key_A, Qt::ControlModifier);
    typeTimed(QStringLiteral("(a|a)+$"));
    ASSERT_TRUE(panel()->searching());
    QTest::keyClick(&f->window(), Qt::Key_A, Qt::ControlModifier);
    const auto asked = Clock::now();
    typeTimed(QStringLiteral("a!"));
    EXPECT_TRUE(
        frameUntil([&] { return !panel()->searching() && panel()->hasMatches(); }, 2s, turn));
    EXPECT_LT(Clock::now() - asked, 2s);
    EXPECT_EQ(itemText("findProblem"), QString());
    EXPECT_TRUE(itemText("findCounter").endsWith(QStringLiteral("/%1").arg(lines)))
        << itemText("findCounter").toStdString();

    if (shots) {
      keys(Qt::Key_A, Qt::ControlModifier);
      typeTimed(QStringLiteral("(a|a)+$"));
      ASSERT_TRUE(frameUntil([&] { return !panel()->searching(); }, 10s, turn));
      f->advance(100ms);
      f->screenshot(QStringLiteral("find-runaway"));
      f->setDark(true);
      f->advance(50ms);
      f->screenshot(QStringLiteral("find-runaway"));
      f->resize({420, 640});
      f->advance(300ms);
      f->screenshot(QStringLiteral("find-runaway-compact"));
      AppLocalizations::load(l10n::Locale{"ar", "", ""});
      f->container().notifier(loadedLocaleProvider).setValue(std::string("ar"));
      f->setRightToLeft(true);
      f->setDark(false);
      f->advance(300ms);
      f->screenshot(QStringLiteral("find-runaway-compact"));
      f->resize({900, 640});
      f->advance(300ms);
      f->screenshot(QStringLiteral("find-runaway-arabic"));
      EXPECT_EQ(itemText("findProblem"), currentAppLocalizations()->regexTooComplex());
      AppLocalizations::load(l10n::Locale{"en", "", ""});
      f->container().notifier(loadedLocaleProvider).setValue(std::string("en"));
      f->setRightToLeft(false);
    }
  }
}

// Searched in place until its frame's budget runs out, then on a worker.
TEST_F(EditorRunaway, InASmallFileTheRunawayNeverHoldsTheWindow) {
  static_assert(5600 * 22 < penwright::kBackgroundTextSize);
  walk("a 0.12 MB file", 5600, true);
}

TEST_F(EditorRunaway, InATenMegabyteFileTheRunawayNeverHoldsTheWindow) {
  walk("a 10 MB file", 460000, false);
}

}  // namespace
}  // namespace tw::test
