// A user's walk through the editor page over a 10 MB, 250,000-line profile, with keys and the
// mouse through the window as a person gives them: typing at line 125,000, Shift+arrows, a
// mouse drag, copying and pasting a selection of about 1 MB, undo and redo, moving and
// duplicating lines, Ctrl+S, and Escape leaving with the unsaved-changes question asked through
// the dialog port. Screenshots light and dark along the way.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QQmlProperty>
#include <QTest>

#include "editor_walk_fixture.h"
#include "penwright/code_area/code_area.h"
#include "penwright/document.h"
#include "support/recording_dialogs.h"
#include "views/editor/completion_popup_model.h"
#include "views/editor/editor_page_view_model.h"
#include "views/editor/find_panel_view_model.h"
#include "views/shared/editor_requests.h"

namespace tw::test {
namespace {

using namespace std::chrono_literals;
using penwright::PenwrightDocument;
using penwright::TextSelection;
using views::EditorRequest;

struct EditorWalk : EditorPageWalk {
  // Typed as key strokes through the window (no input method runs here).
  void type(const char* text) {
    for (const char* ch = text; *ch; ++ch) QTest::keyClick(&f->window(), *ch);
    f->advance(16ms);
  }
  // Scrolls a line to the upper part of the view, as a user's wheel would.
  void scrollTo(int line) {
    QQuickItem* flick = f->find("codeEditorFlickable");
    const double y = area->layoutForTests()->lineTop(line) - 120;
    QQmlProperty::write(flick, "contentY", std::max(y, 0.0));
    f->advance(50ms);
  }
  // The scene point just right of a column (UTF-16) of a line in view, mid-row.
  QPointF at(int line, int column) {
    auto* layout = area->layoutForTests();
    const double x = layout->paragraphFor(line).layout->lineAt(0).cursorToX(column);
    const double y =
        area->topPadding() + layout->lineTop(line) - area->contentY() + layout->lineHeight() / 2;
    return area->mapToScene(QPointF(area->gutterWidth() + x + 1, y));
  }
  void waitFor(const std::function<bool()>& done) {
    ASSERT_TRUE(f->pumpUntil(done, 30s));
    f->advance(16ms);
  }
};

TEST_F(EditorWalk, TypeSelectCopyPasteUndoMoveLinesSaveAndLeave) {
  const QString text = yamlProfile(250000);
  QString saved;
  int saves = 0;
  auto* request = new EditorRequest;
  request->title = QStringLiteral("Large profile");
  request->loadDocument = [text] { return PenwrightDocument::fromText(text); };
  request->askSaveOnLeave = true;
  request->onSave = [&](const QString&, views::EditorContent content) {
    ++saves;
    return std::optional<async::Future<void>>(
        content.readText().then([&saved](const QString& t) { saved = t; }));
  };
  open(request);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_EQ(c().lineCount(), 250001);

  // Line 125,000 ("    cipher: …", 0-based 124,999): a click after "cipher", then typing.
  const int line = 124999;
  scrollTo(line);
  const QPointF where = at(line, 10);
  f->press(where);
  f->release(where);
  ASSERT_TRUE(area->hasActiveFocus());
  const int start = c().getLineStartOffset(line);
  ASSERT_EQ(sel(), TextSelection::collapsed(start + 10));
  const auto before = area->paintCounts();
  type("_x");
  EXPECT_EQ(c().getLineText(line), QStringLiteral("    cipher_x: { a: [1, 2] }  # comment"));
  // Typing drew the line's band, not the whole text (two strokes may share one frame).
  EXPECT_EQ(area->paintCounts().text, before.text);
  EXPECT_GE(area->paintCounts().textBands, before.textBands + 1);

  // Shift+Left twice selects what was typed; the selection is its own layer.
  keys(Qt::Key_Left, Qt::ShiftModifier, 2);
  EXPECT_EQ(sel(), (TextSelection{start + 12, start + 10, false}));
  EXPECT_EQ(c().documentSubstring(sel().start(), sel().end()), QStringLiteral("_x"));
  EXPECT_FALSE(area->overlays().selection.empty());
  f->screenshot(QStringLiteral("walk-selection"));
  f->setDark(true);
  f->advance(50ms);
  f->screenshot(QStringLiteral("walk-selection"));
  f->setDark(false);
  f->advance(50ms);

  // A mouse drag from line 125,000 to three lines below.
  const QPointF from = at(line, 4), to = at(line + 3, 8);
  f->press(from);
  f->move(QPointF((from.x() + to.x()) / 2, (from.y() + to.y()) / 2));
  f->move(to);
  f->release(to);
  EXPECT_EQ(sel(), (TextSelection{start + 4, c().getLineStartOffset(line + 3) + 8, false}));

  // Ctrl+C copies it; Ctrl+End and Ctrl+V paste it at the end.
  const QString dragged = c().documentSubstring(sel().start(), sel().end());
  keys(Qt::Key_C, Qt::ControlModifier);
  waitFor([&] { return QGuiApplication::clipboard()->text() == dragged; });

  // About 1 MB: from line 125,000 to line 150,000 with Shift+click.
  const int end = c().getLineStartOffset(150000);
  c().setSelection(TextSelection::collapsed(start));
  f->advance(16ms);  // the caret's line comes into view first
  scrollTo(150000);
  const QPointF far = at(150000, 0);
  QTest::mouseClick(&f->window(), Qt::LeftButton, Qt::ShiftModifier, far.toPoint());
  f->advance(16ms);
  ASSERT_EQ(sel(), (TextSelection{start, end, false}));
  const QString large = c().documentSubstring(start, end);
  ASSERT_GT(large.toUtf8().size(), 900'000);
  keys(Qt::Key_C, Qt::ControlModifier);
  waitFor([&] { return QGuiApplication::clipboard()->text().size() == large.size(); });
  keys(Qt::Key_End, Qt::ControlModifier);
  const int length = c().length();
  EXPECT_EQ(sel(), TextSelection::collapsed(length));
  keys(Qt::Key_V, Qt::ControlModifier);
  waitFor([&] { return c().length() == length + (end - start); });
  EXPECT_EQ(c().documentSubstring(length, c().length()), large);
  EXPECT_EQ(c().lineCount(), 250001 + 25001);
  f->screenshot(QStringLiteral("walk-pasted"));

  // Undo takes the paste away, redo brings it back.
  keys(Qt::Key_Z, Qt::ControlModifier);
  waitFor([&] { return c().length() == length; });
  keys(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  waitFor([&] { return c().length() == length + (end - start); });
  keys(Qt::Key_Z, Qt::ControlModifier);
  waitFor([&] { return c().length() == length; });

  // Alt+Down moves line 125,000 below its neighbour; Ctrl+D duplicates it there.
  scrollTo(line);
  f->press(at(line, 2));
  f->release(at(line, 2));
  const QString moved = c().getLineText(line), next = c().getLineText(line + 1);
  keys(Qt::Key_Down, Qt::AltModifier);
  EXPECT_EQ(c().getLineText(line), next);
  EXPECT_EQ(c().getLineText(line + 1), moved);
  EXPECT_EQ(c().getLineAtOffset(sel().extent), line + 1);
  keys(Qt::Key_D, Qt::ControlModifier);
  EXPECT_EQ(c().getLineText(line + 1), moved);
  EXPECT_EQ(c().getLineText(line + 2), moved);
  EXPECT_EQ(c().lineCount(), 250002);
  f->screenshot(QStringLiteral("walk-lines"));

  // Ctrl+S hands the text to the caller.
  keys(Qt::Key_S, Qt::ControlModifier);
  waitFor([&] { return !saved.isEmpty(); });
  EXPECT_EQ(saves, 1);
  EXPECT_EQ(saved, c().text());

  // Escape in the editor has nothing to close: the page is left, asking first.
  keys(Qt::Key_Escape);
  f->advance(300ms);
  ASSERT_EQ(dialogs->texts(), QStringList{QStringLiteral("Save the changes?")});
  ASSERT_TRUE(f->find("editorPage"));  // the question decides
  dialogs->answer(false);
  f->advance(800ms);
  EXPECT_FALSE(f->find("editorPage"));
}

// Ctrl+F in the editor opens the find bar, whose matches the text area paints under the text;
// Escape closes the bar first and only then leaves. Typing a word's start opens the completion
// list after its pause; Down moves in the list, not the caret, and Escape closes it.
TEST_F(EditorWalk, FindBarAndCompletionListTakeTheirKeysFromTheText) {
  auto* request = new EditorRequest;
  request->title = QStringLiteral("config.yaml");
  request->text = yamlProfile(40);
  request->askSaveOnLeave = true;
  request->onSave = [](const QString&, views::EditorContent) {
    return std::optional<async::Future<void>>();
  };
  open(request);
  ASSERT_FALSE(HasFatalFailure());
  f->press(at(3, 4));
  f->release(at(3, 4));
  ASSERT_TRUE(area->hasActiveFocus());

  keys(Qt::Key_F, Qt::ControlModifier);
  f->advance(100ms);
  auto* panel = qobject_cast<views::FindPanelViewModel*>(
      QQmlProperty::read(f->find("findPanel"), "model").value<QObject*>());
  ASSERT_TRUE(panel);
  EXPECT_TRUE(panel->active());
  panel->setQuery(QStringLiteral("server"));
  f->advance(400ms);
  EXPECT_TRUE(panel->hasMatches());
  ASSERT_FALSE(area->overlays().matches.empty());
  // The first match, "server" on line 4, is filled on that line's row.
  const auto first = panel->findController()->highlightsForLines(0, 10).at(0);
  EXPECT_EQ(c().documentSubstring(first.start, first.end), QStringLiteral("server"));
  const double lineTop = area->topPadding() + area->layoutForTests()->lineTop(3) - area->contentY();
  EXPECT_NEAR(area->overlays().matches[0].rect.top(), lineTop, 0.01);
  EXPECT_EQ(area->topPadding(), 8);
  f->screenshot(QStringLiteral("walk-find"));
  f->setDark(true);
  f->advance(50ms);
  f->screenshot(QStringLiteral("walk-find"));
  f->setDark(false);
  f->advance(50ms);
  area->forceActiveFocus();
  keys(Qt::Key_Escape);
  f->advance(300ms);
  EXPECT_FALSE(panel->active());
  EXPECT_TRUE(area->overlays().matches.empty());
  EXPECT_TRUE(f->find("editorPage"));  // the first Escape only closed the bar
  EXPECT_TRUE(dialogs->shown.empty());

  // A new line, and the start of a word the document knows.
  keys(Qt::Key_End);
  keys(Qt::Key_Return);
  type("pro");
  f->advance(300ms);
  auto* completion = qobject_cast<views::CompletionPopupModel*>(
      f->findWhere([](QQuickItem* i) { return i->objectName() == "completionPopup"; })
          ->property("model")
          .value<QObject*>());
  ASSERT_TRUE(completion);
  ASSERT_TRUE(completion->active());
  const TextSelection caret = sel();
  const int highlighted = completion->selectedIndex();
  keys(Qt::Key_Down);
  EXPECT_EQ(sel(), caret);  // the list moved, not the caret
  EXPECT_NE(completion->selectedIndex(), highlighted);
  f->screenshot(QStringLiteral("walk-completion"));
  keys(Qt::Key_Escape);
  f->advance(50ms);
  EXPECT_FALSE(completion->active());
  EXPECT_TRUE(f->find("editorPage"));
}

// The page's own question goes through the port: Save first saves and the caller closes the
// page; a page without changes leaves without asking.
TEST_F(EditorWalk, LeavingAsksThroughTheDialogPortOnlyWhenChanged) {
  for (const bool change : {false, true}) {
    SCOPED_TRACE(change ? "changed" : "unchanged");
    dialogs->shown.clear();
    QString saved;
    auto* request = new EditorRequest;
    request->text = QStringLiteral("a: 1\n");
    request->askSaveOnLeave = true;
    request->onSave = [&saved, request](const QString&, views::EditorContent content) {
      return std::optional<async::Future<void>>(
          content.readText().then([&saved, request](const QString& t) {
            saved = t;
            emit request->finished();
          }));
    };
    open(request);
    ASSERT_FALSE(HasFatalFailure());
    if (change) {
      f->click(area);
      keys(Qt::Key_Home, Qt::ControlModifier);
      keys(Qt::Key_End);
      type("2");
    }
    keys(Qt::Key_Escape);
    f->advance(300ms);
    if (!change) {
      EXPECT_TRUE(dialogs->shown.empty());
      EXPECT_FALSE(f->find("editorPage"));
      continue;
    }
    ASSERT_EQ(dialogs->texts(), QStringList{QStringLiteral("Save the changes?")});
    dialogs->answer(true);
    f->advance(300ms);
    f->scheduler().runUntilIdle();
    f->advance(800ms);
    EXPECT_EQ(saved, QStringLiteral("a: 12\n"));
    EXPECT_FALSE(f->find("editorPage"));
  }
}

}  // namespace
}  // namespace tw::test
