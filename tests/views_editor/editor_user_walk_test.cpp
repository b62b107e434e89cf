// Walks a user makes through the editor page, every step a key or a click through the window on
// the painted positions: the colours of YAML, JavaScript and JSON read back from the drawn
// pixels; a 10 MB single-line file walked with End, Home, Ctrl+End and the arrows; find with its
// counter, a regular expression, replace all with "$1" taken literally and its undo; completion
// picked by a click on its row and by Enter, a call snippet filled; a DNS quick edit written
// with a full-width colon that the caller's relaxed reading repairs in the editor as one
// undoable step. Screenshots light, dark, compact and Arabic mirrored along the way.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QQmlProperty>
#include <QSignalSpy>
#include <QTest>

#include "editor_walk_fixture.h"
#include "models/editor/relaxed_editor_context.h"
#include "penwright/code_area/code_area.h"
#include "penwright/document.h"
#include "penwright/syntax/highlight_theme.h"
#include "providers/app/runtime_providers.h"
#include "support/recording_dialogs.h"
#include "views/editor/completion_popup_model.h"
#include "views/editor/editor_page_view_model.h"
#include "views/editor/find_panel_view_model.h"
#include "views/shared/editor_requests.h"
#include "yaml/relaxed_yaml.h"
#include "yaml/yaml_reader.h"

namespace tw::test {
namespace {

using namespace std::chrono_literals;
using penwright::PenwrightDocument;
using penwright::TextSelection;
using views::EditorRequest;

struct EditorUserWalk : EditorPageWalk {
  EditorRequest* editable(const QString& text, Language language = Language::yaml) {
    auto* request = new EditorRequest;
    request->title = QStringLiteral("walk");
    request->text = text;
    request->language = language;
    request->readOnly = false;
    return request;
  }
  void type(const QString& text) {
    for (const QChar ch : text) QTest::keyClick(&f->window(), ch.toLatin1());
    f->advance(16ms);
  }
  // What an input method commits (a full-width colon from a Chinese keyboard).
  void commit(const QString& text) {
    QInputMethodEvent event;
    event.setCommitString(text);
    QGuiApplication::sendEvent(&f->window(), &event);
    f->advance(16ms);
  }
  void clickAt(QPointF scene) {
    f->press(scene);
    f->release(scene);
    f->advance(16ms);
  }
  void clickItem(const char* name) {
    QQuickItem* item = f->find(QString::fromLatin1(name));
    ASSERT_TRUE(item) << name;
    ASSERT_TRUE(item->isVisible()) << name;
    f->click(item);
    f->advance(50ms);
  }
  // The scene point just right of a column (UTF-16) of a line in view, mid-row.
  QPointF at(int line, int column) {
    auto* layout = area->layoutForTests();
    const double x = layout->paragraphFor(line).layout->lineAt(0).cursorToX(column);
    const double y =
        area->topPadding() + layout->lineTop(line) - area->contentY() + layout->lineHeight() / 2;
    return area->mapToScene(QPointF(area->gutterWidth() + x - area->contentX() + 1, y));
  }
  QString itemText(const char* name) {
    QQuickItem* item = f->find(QString::fromLatin1(name));
    return item && item->isVisible() ? item->property("text").toString() : QString();
  }
  views::FindPanelViewModel* panel() {
    return qobject_cast<views::FindPanelViewModel*>(
        QQmlProperty::read(f->find("findPanel"), "model").value<QObject*>());
  }
  views::CompletionPopupModel* completion() {
    return qobject_cast<views::CompletionPopupModel*>(
        QQmlProperty::read(f->find("completionPopup"), "model").value<QObject*>());
  }
};

// The colour drawn for a run of a line: of the run's pixels, the one farthest from the
// background (a glyph's solid stem, not its anti-aliased edge).
QColor inkOf(const QImage& frame, QRectF box, QColor background) {
  auto distance = [](QColor a, QColor b) {
    const int r = a.red() - b.red(), g = a.green() - b.green(), bl = a.blue() - b.blue();
    return r * r + g * g + bl * bl;
  };
  QColor ink = background;
  const qreal dpr = frame.devicePixelRatio();
  for (int y = int(box.top() * dpr); y < int(box.bottom() * dpr); ++y)
    for (int x = int(box.left() * dpr); x < int(box.right() * dpr); ++x) {
      const QColor pixel = frame.pixelColor(x, y);
      if (distance(pixel, background) > distance(ink, background)) ink = pixel;
    }
  return ink;
}

int colourDistance(QColor a, QColor b) {
  return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
         std::abs(a.blue() - b.blue());
}

// Each grammar paints its keys, keywords and strings in the theme's colours and leaves plain
// text in the text colour, as read back from the window's pixels, light and dark.
TEST_F(EditorUserWalk, EachLanguageIsPaintedInItsColours) {
  struct Run {
    int line, from, to;
    const char* scope;  // null: plain text
  };
  struct Case {
    Language language;
    penwright::SyntaxLanguage grammar;
    QString text;
    std::vector<Run> runs;
  };
  const std::vector<Case> cases{
      {Language::yaml,
       penwright::SyntaxLanguage::yaml,
       QStringLiteral("\nmode: rule\nname: \"quoted value\"\n"),
       {{1, 0, 4, "attr"}, {2, 6, 20, "string"}, {1, 6, 10, nullptr}}},
      {Language::javaScript,
       penwright::SyntaxLanguage::javaScript,
       QStringLiteral("\nconst main = \"text\";\nmain;\n"),
       {{1, 0, 5, "keyword"}, {1, 13, 19, "string"}, {2, 0, 4, nullptr}}},
      {Language::json,
       penwright::SyntaxLanguage::json,
       QStringLiteral("\n{\"key\": \"value\", \"on\": true}\n"),
       {{1, 1, 6, "attr"}, {1, 8, 15, "string"}, {1, 23, 27, "keyword"}, {1, 15, 16, nullptr}}},
  };
  for (const bool dark : {false, true}) {
    f->setDark(dark);
    for (const auto& k : cases) {
      const std::string_view name = Enum<Language>::name(k.language);
      SCOPED_TRACE(std::string(name) + (dark ? " dark" : " light"));
      open(editable(k.text, k.language));
      ASSERT_FALSE(HasFatalFailure());
      f->advance(300ms);  // spans of uncached text may come a frame later
      const QColor text = area->property("textColor").value<QColor>();
      const QColor background = area->property("backgroundColor").value<QColor>();
      const auto theme = penwright::editorHighlightTheme(dark, k.grammar, text, background);
      const QImage frame = f->window().grabWindow();
      const double rowHeight = area->layoutForTests()->lineHeight();
      for (const Run& run : k.runs) {
        SCOPED_TRACE(c().getLineText(run.line).mid(run.from, run.to - run.from).toStdString());
        const QPointF from = at(run.line, run.from), to = at(run.line, run.to);
        // The caret rests on the first, empty line, away from every run.
        const QRectF box(from.x(), from.y() - rowHeight / 2, to.x() - from.x() - 2, rowHeight);
        const QColor ink = inkOf(frame, box, background);
        ASSERT_NE(ink, background) << "nothing drawn there";
        if (!run.scope) {
          EXPECT_LT(colourDistance(ink, text), 40) << ink.name().toStdString();
          continue;
        }
        const QColor expected = theme.at(QString::fromLatin1(run.scope)).color;
        ASSERT_GT(colourDistance(expected, text), 60);  // the case tells the colours apart
        EXPECT_LT(colourDistance(ink, expected), colourDistance(ink, text))
            << ink.name().toStdString() << " for " << expected.name().toStdString();
        EXPECT_LT(colourDistance(ink, expected), 40) << ink.name().toStdString();
      }
      f->screenshot(QStringLiteral("colours-") +
                    QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
      keys(Qt::Key_Escape);  // unchanged: leaves without asking
      f->advance(800ms);
      ASSERT_FALSE(f->find("editorPage"));
    }
  }
}

// One line of 10 MB, "k0000000: v, " thirteen characters a piece, each naming its place.
struct EditorLongLineWalk : EditorUserWalk {
  QString text;
  int length = 0;

  void openLongLine() {
    const int pieces = 10'000'000 / 13;
    text.reserve(pieces * 13);
    for (int i = 0; i < pieces; ++i) text += QStringLiteral("k%1: v, ").arg(i, 7, 10, QChar('0'));
    length = static_cast<int>(text.size());
    auto* request = new EditorRequest;
    request->title = QStringLiteral("one line");
    request->loadDocument = [t = text] { return PenwrightDocument::fromText(t); };
    request->readOnly = false;
    open(request);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(c().lineCount(), 1);
    ASSERT_EQ(c().length(), length);
    clickAt(at(0, 4));
    ASSERT_TRUE(area->hasActiveFocus());
    ASSERT_EQ(sel(), TextSelection::collapsed(4));
  }
  // The paragraph the area paints for the line holds the text at the caret, as generated, and
  // never the whole line; the caret is drawn in view, with text beside it.
  void expectPaintedAround(int caret) {
    area->renderFrame();
    const auto& p = area->layoutForTests()->paragraphFor(0);
    ASSERT_TRUE(p.isSlice);
    EXPECT_LE(p.scalarStart, caret);
    EXPECT_GE(p.scalarEnd, caret);
    EXPECT_LT(p.scalarEnd - p.scalarStart, 100'000) << "laid out whole";
    EXPECT_TRUE(p.text == text.mid(p.scalarStart, p.scalarEnd - p.scalarStart));
    const QRectF caretBox = area->mapRectToScene(area->caretRect());
    EXPECT_TRUE(area->caretInView());
    EXPECT_GE(caretBox.left(), area->mapToScene(QPointF(area->gutterWidth(), 0)).x());
    EXPECT_LE(caretBox.right(), area->mapToScene(QPointF(area->width(), 0)).x());
    const QColor background = area->property("backgroundColor").value<QColor>();
    // Text left of the caret, or right of it at the line's start.
    const double textStart = area->mapToScene(QPointF(area->gutterWidth(), 0)).x();
    const QRectF near(caretBox.left() - 60 >= textStart ? caretBox.left() - 60 : caretBox.right(),
                      caretBox.top(), 60, caretBox.height());
    EXPECT_NE(inkOf(f->window().grabWindow(), near, background), background);
  }
};

// End, Home, Ctrl+End, Ctrl+Home and the arrows put the caret where they say on the 10 MB line,
// and typing lands there.
TEST_F(EditorLongLineWalk, TheKeysMoveTheCaretThroughATenMegabyteLine) {
  openLongLine();
  ASSERT_FALSE(HasFatalFailure());
  struct Step {
    int key;
    Qt::KeyboardModifiers mods;
    int times;
    int caret;
  };
  for (const Step& s : std::vector<Step>{{Qt::Key_End, {}, 1, length},
                                         {Qt::Key_Left, {}, 3, length - 3},
                                         {Qt::Key_Home, {}, 1, 0},
                                         {Qt::Key_Right, {}, 5, 5},
                                         {Qt::Key_End, Qt::ControlModifier, 1, length},
                                         {Qt::Key_Home, Qt::ControlModifier, 1, 0},
                                         {Qt::Key_Right, {}, 13, 13},
                                         {Qt::Key_End, {}, 1, length},
                                         {Qt::Key_Left, {}, 1, length - 1}}) {
    SCOPED_TRACE(s.caret);
    keys(s.key, s.mods, s.times);
    f->advance(50ms);
    EXPECT_EQ(sel(), TextSelection::collapsed(s.caret));
  }
  type(QStringLiteral("x"));
  EXPECT_EQ(c().documentSubstring(length - 13, length + 1), text.right(13).insert(12, u'x'));
  // Back at the start the painted part is the line's start, with the caret in it.
  keys(Qt::Key_Home);
  f->advance(50ms);
  EXPECT_EQ(sel(), TextSelection::collapsed(0));
  EXPECT_TRUE(area->caretInView());
  EXPECT_TRUE(text.startsWith(area->layoutForTests()->lineText(0).left(1000)));
  f->screenshot(QStringLiteral("long-line-start"));
}

// Past the cut at 10,000 characters the line shows whole and the view follows the caret to its
// end.
TEST_F(EditorLongLineWalk, TheViewFollowsTheCaretPastTheCut) {
  openLongLine();
  ASSERT_FALSE(HasFatalFailure());
  keys(Qt::Key_End);
  f->advance(400ms);
  EXPECT_TRUE(area->layoutForTests()->showsWholeLines());
  expectPaintedAround(length);
  keys(Qt::Key_Left, {}, 20);
  expectPaintedAround(length - 20);
  keys(Qt::Key_Home);
  f->advance(400ms);
  expectPaintedAround(0);
  keys(Qt::Key_End, Qt::ControlModifier);
  f->advance(400ms);
  expectPaintedAround(length);
  f->screenshot(QStringLiteral("long-line-end"));
}

// Ctrl+F, a query typed into the bar: the counter reads "1/5", Return and Shift+Return step;
// a regular expression that does not compile says so; "host(\d+)" replaced by "$1" everywhere
// puts those two characters in, literally; Ctrl+Z in the text takes the whole replace back.
TEST_F(EditorUserWalk, FindCountsStepsReplacesAllLiterallyAndUndoes) {
  QString original;
  for (int i = 1; i <= 5; ++i)
    original += QStringLiteral("- name: n%1\n  server: host%1.example.org\n").arg(i);
  open(editable(original));
  ASSERT_FALSE(HasFatalFailure());
  clickAt(at(1, 2));
  keys(Qt::Key_F, Qt::ControlModifier);
  f->advance(50ms);
  ASSERT_TRUE(panel()->active());
  ASSERT_TRUE(f->find("findQuery")->hasActiveFocus());

  type(QStringLiteral("host"));
  f->advance(100ms);
  EXPECT_EQ(itemText("findCounter"), QStringLiteral("1/5"));
  keys(Qt::Key_Return);
  EXPECT_EQ(itemText("findCounter"), QStringLiteral("2/5"));
  EXPECT_EQ(sel().start(), c().getLineStartOffset(3) + 10);  // the caret goes to the match
  keys(Qt::Key_Return, Qt::ShiftModifier);
  EXPECT_EQ(itemText("findCounter"), QStringLiteral("1/5"));
  keys(Qt::Key_A, Qt::ControlModifier);
  type(QStringLiteral("nothing"));
  EXPECT_EQ(itemText("findCounter"), QStringLiteral("None"));
  f->screenshot(QStringLiteral("find-none"));

  // The regular expression toggle, clicked; an unclosed group is named under the fields.
  clickItem("findRegex");
  EXPECT_TRUE(panel()->regex());
  f->click(f->find("findQuery"));
  keys(Qt::Key_A, Qt::ControlModifier);
  type(QStringLiteral("host("));
  f->advance(100ms);
  EXPECT_EQ(itemText("findProblem"), currentAppLocalizations()->regexInvalid());
  keys(Qt::Key_Backspace);
  type(QStringLiteral("(\\d+)"));
  f->advance(100ms);
  EXPECT_EQ(itemText("findProblem"), QString());
  EXPECT_TRUE(itemText("findCounter").endsWith(QStringLiteral("/5")));

  // Replace, clicked open; "$1" typed into the replacement and Replace all clicked.
  clickItem("findReplaceMode");
  ASSERT_TRUE(f->find("findReplacement")->isVisible());
  f->click(f->find("findReplacement"));
  type(QStringLiteral("$1"));
  f->screenshot(QStringLiteral("find-replace"));
  clickItem("findReplaceAll");
  f->advance(400ms);
  EXPECT_EQ(c().text(), QString(original).replace(QRegularExpression("host\\d+"), "$1"));
  EXPECT_EQ(c().getLineText(1), QStringLiteral("  server: $1.example.org"));
  EXPECT_EQ(itemText("findCounter"), QStringLiteral("None"));

  // Undo, from the text: the whole replace goes in one step, the matches come back.
  clickAt(at(0, 2));
  keys(Qt::Key_Z, Qt::ControlModifier);
  f->advance(400ms);
  EXPECT_EQ(c().text(), original);
  EXPECT_TRUE(panel()->hasMatches());
  keys(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(c().getLineText(1), QStringLiteral("  server: $1.example.org"));
}

// The completion list after a word's start: a click on its second row takes that row; Enter
// takes the highlighted one; in a script, a call's snippet puts the caret between its
// parentheses, where typing fills them.
TEST_F(EditorUserWalk, CompletionIsTakenByAClickOnItsRowAndByEnter) {
  open(editable(QStringLiteral("mode: rule\nlog-level: info\n")));
  ASSERT_FALSE(HasFatalFailure());
  clickAt(at(1, 15));
  keys(Qt::Key_Return);
  type(QStringLiteral("pro"));
  f->advance(300ms);
  auto* model = completion();
  ASSERT_TRUE(model && model->active());
  ASSERT_GE(model->rows()->rowCount(), 2);
  // A highlight move keeps the list: nothing is measured again, the popup stays where it is.
  {
    QSignalSpy placed(model, &views::CompletionPopupModel::layoutChanged);
    QSignalSpy rowsChanged(model->rows(), &QAbstractItemModel::dataChanged);
    const int before = model->selectedIndex();
    keys(Qt::Key_Down);
    EXPECT_NE(model->selectedIndex(), before);
    EXPECT_EQ(placed.count(), 0);
    EXPECT_EQ(rowsChanged.count(), 0);
    keys(Qt::Key_Up);
  }
  f->screenshot(QStringLiteral("completion"));
  f->setDark(true);
  f->advance(250ms);  // the surface fades to its dark colour
  f->screenshot(QStringLiteral("completion"));
  f->setDark(false);
  f->advance(50ms);

  // The row as painted: the second delegate of the list, clicked in its middle.
  QQuickItem* row = f->findWhere([](QQuickItem* i) {
    return i->objectName() == "completionRow" && i->isVisible() &&
           i->property("index").toInt() == 1;
  });
  ASSERT_TRUE(row);
  const QString label = row->property("label").toString();
  f->click(row);
  f->advance(50ms);
  EXPECT_FALSE(model->active());
  EXPECT_EQ(c().getLineText(2).left(label.size()), label);

  // Enter, on the last line (top level again), takes the highlighted row instead of breaking
  // the line.
  keys(Qt::Key_End, Qt::ControlModifier);
  type(QStringLiteral("pro"));
  f->advance(300ms);
  ASSERT_TRUE(model->active());
  const int lines = c().lineCount();
  const int highlighted = std::max(0, model->selectedIndex());
  const QString taken = f->findWhere([&](QQuickItem* i) {
                           return i->objectName() == "completionRow" && i->isVisible() &&
                                  i->property("index").toInt() == highlighted;
                         })
                            ->property("label")
                            .toString();
  keys(Qt::Key_Return);
  EXPECT_FALSE(model->active());
  EXPECT_TRUE(c().getLineText(lines - 1).startsWith(taken))
      << c().getLineText(lines - 1).toStdString();
}

TEST_F(EditorUserWalk, AScriptCallSnippetPutsTheCaretBetweenItsParentheses) {
  open(editable(QStringLiteral("const main = (config) => {\n  return config;\n};\n"),
                Language::javaScript));
  ASSERT_FALSE(HasFatalFailure());
  clickAt(at(1, 16));
  keys(Qt::Key_End);
  keys(Qt::Key_Return);
  type(QStringLiteral("Math.flo"));
  f->advance(300ms);
  auto* model = completion();
  ASSERT_TRUE(model && model->active());
  keys(Qt::Key_Return);
  EXPECT_EQ(c().getLineText(2).trimmed(), QStringLiteral("Math.floor()"));
  const int open = c().getLineStartOffset(2) + c().getLineText(2).indexOf(u'(') + 1;
  EXPECT_EQ(sel(), TextSelection::collapsed(open));
  type(QStringLiteral("2"));
  EXPECT_EQ(c().getLineText(2).trimmed(), QStringLiteral("Math.floor(2)"));
  // Only the final stop: no snippet is left to walk, so Tab indents.
  const QString filled = c().getLineText(2);
  keys(Qt::Key_Home);
  keys(Qt::Key_Tab);
  EXPECT_EQ(c().getLineText(2), QStringLiteral("  ") + filled);
}

// A DNS section edited on its own, as a settings page opens it: a key added with a full-width
// colon reads only once repaired; leaving puts the repair into the editor as one undoable
// step and stays; Ctrl+Z shows the text as written, Ctrl+Shift+Z the repair again, and leaving
// then applies it.
TEST_F(EditorUserWalk, AFullWidthColonInADnsQuickEditIsRepairedInTheEditor) {
  const QString start = QStringLiteral("enable: true\nnameserver:\n  - 223.5.5.5\n");
  std::optional<std::string> applied;
  int pops = 0;
  auto* request = editable(start);
  request->title = QStringLiteral("DNS");
  request->schema = EditorSchema::dns;
  request->onPop = [&](const QString&, views::EditorContent content) {
    ++pops;
    return content.readText().then([&applied, content](const QString& text) {
      const std::string written = text.toStdString();
      try {
        auto read =
            readRelaxed(written, relaxedContextFor(EditorSchema::dns), [](std::string_view t) {
              YamlValue v = loadYaml(t);
              if (!v.isMap()) throw std::runtime_error("not a section");
              return v;
            });
        if (read.rewrite) {
          content.replaceText(QString::fromStdString(read.rewrite->text));
          return false;
        }
      } catch (const std::exception&) {
        return false;
      }
      applied = written;
      return true;
    });
  };
  open(request);
  ASSERT_FALSE(HasFatalFailure());

  // A new key at the end, its colon from the input method: "ipv6： false".
  clickAt(at(1, 4));
  keys(Qt::Key_End, Qt::ControlModifier);
  type(QStringLiteral("ipv6"));
  commit(QStringLiteral("："));
  type(QStringLiteral(" false"));
  const QString written = c().text();
  ASSERT_EQ(written, start + QStringLiteral("ipv6： false"));

  keys(Qt::Key_Escape);
  f->advance(300ms);
  EXPECT_EQ(pops, 1);
  ASSERT_TRUE(f->find("editorPage"));  // repaired, not applied
  EXPECT_FALSE(applied);
  const QString repaired = c().text();
  EXPECT_EQ(repaired, start + QStringLiteral("ipv6: false\n"));
  f->screenshot(QStringLiteral("dns-repaired"));

  area->forceActiveFocus();
  keys(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(c().text(), written);
  keys(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(c().text(), repaired);

  keys(Qt::Key_Escape);
  f->advance(800ms);
  EXPECT_EQ(pops, 2);
  ASSERT_TRUE(applied);
  EXPECT_EQ(*applied, repaired.toStdString());
  EXPECT_FALSE(f->find("editorPage"));
}

// A block of 100,000 lines folded by a click on its gutter icon: the line after it moves up
// to the second row (a click there lands on it) and the text grows shorter; a second click
// unfolds it and everything is back where it was.
TEST_F(EditorUserWalk, AHundredThousandLineBlockFoldsAndUnfoldsFromItsGutterIcon) {
  const int block = 100'000;
  QString text = QStringLiteral("rules:\n");
  text.reserve(block * 40);
  for (int i = 0; i < block; ++i)
    text += QStringLiteral("  - DOMAIN-SUFFIX,host%1.example.org,DIRECT\n").arg(i);
  text += QStringLiteral("mode: rule\n");
  const int after = block + 1;
  auto* request = new EditorRequest;
  request->title = QStringLiteral("rules");
  request->loadDocument = [text] { return PenwrightDocument::fromText(text); };
  request->readOnly = false;
  open(request);
  ASSERT_FALSE(HasFatalFailure());
  // A large document's folds come from the native pass, off the event loop, once the area
  // has asked for them. Waited for by what the model already knows: asking the area about a
  // line before the pass has run puts the pass off again.
  auto* model = area->foldsForTests();
  ASSERT_TRUE(
      f->pumpUntil([&] { return !model->computing() && !model->knownFoldsIn(0, 0).empty(); }, 30s))
      << "computing " << model->computing();
  ASSERT_TRUE(area->lineStartsFold(0));
  f->advance(50ms);
  ASSERT_EQ(area->foldEndLine(0), block);
  const double height = area->contentHeight();
  const QRectF icon = area->foldIconRect(0);
  ASSERT_FALSE(icon.isEmpty());
  f->screenshot(QStringLiteral("fold-open"));

  clickAt(area->mapToScene(icon.center()));
  EXPECT_TRUE(area->isLineFolded(0));
  EXPECT_TRUE(area->isLineHidden(1));
  EXPECT_TRUE(area->isLineHidden(block));
  EXPECT_FALSE(area->isLineHidden(after));
  // Shorter by the hidden lines (never shorter than the view).
  EXPECT_NEAR(area->contentHeight(),
              std::max(height - block * area->layoutForTests()->lineHeight(), area->height()), 0.5);
  // The line after the block now sits on the second row: a click there lands on it.
  const double rowHeight = area->layoutForTests()->lineHeight();
  const QPointF secondRow =
      area->mapToScene(QPointF(area->gutterWidth() + 20, area->topPadding() + rowHeight * 1.5));
  clickAt(secondRow);
  EXPECT_EQ(c().getLineAtOffset(sel().extent), after);
  EXPECT_TRUE(area->isLineFolded(0));  // a click below the fold leaves it folded
  f->screenshot(QStringLiteral("fold-folded"));

  keys(Qt::Key_Home, Qt::ControlModifier);  // the caret back on the header, the view at the top
  clickAt(area->mapToScene(area->foldIconRect(0).center()));
  EXPECT_FALSE(area->isLineFolded(0));
  EXPECT_FALSE(area->isLineHidden(1));
  EXPECT_NEAR(area->contentHeight(), height, 0.5);
  clickAt(secondRow);
  EXPECT_EQ(c().getLineAtOffset(sel().extent), 1);
}

// The page as reviewed: the find bar open, light and dark, at 420 px, and in Arabic mirrored
// (the chrome mirrors, the code does not).
TEST_F(EditorUserWalk, ReviewShotsOfTheFindBarCompactAndArabic) {
  auto* request = editable(yamlProfile(40));
  request->title = QStringLiteral("config.yaml");
  request->titleEditable = true;
  request->onSave = [](const QString&, views::EditorContent) {
    return std::optional<async::Future<void>>();
  };
  open(request);
  ASSERT_FALSE(HasFatalFailure());
  clickAt(at(3, 4));
  keys(Qt::Key_F, Qt::ControlModifier | Qt::AltModifier);
  type(QStringLiteral("server"));
  f->advance(100ms);
  f->screenshot(QStringLiteral("find-bar"));
  f->setDark(true);
  f->advance(50ms);
  f->screenshot(QStringLiteral("find-bar"));
  f->resize({420, 640});
  f->advance(300ms);
  f->screenshot(QStringLiteral("find-bar-compact"));
  f->setDark(false);
  f->advance(50ms);
  f->screenshot(QStringLiteral("find-bar-compact"));
  AppLocalizations::load(l10n::Locale{"ar", "", ""});
  f->container().notifier(loadedLocaleProvider).setValue(std::string("ar"));
  f->setRightToLeft(true);
  f->resize({900, 640});
  f->advance(300ms);
  f->screenshot(QStringLiteral("find-bar-arabic"));
  EXPECT_FALSE(QQmlProperty(area, "LayoutMirroring.enabled", qmlContext(area)).read().toBool());
  EXPECT_TRUE(QQmlProperty(f->find("findPanel"), "LayoutMirroring.enabled",
                           qmlContext(f->find("findPanel")))
                  .read()
                  .toBool());
  f->resize({420, 640});
  f->advance(300ms);
  f->screenshot(QStringLiteral("find-bar-arabic-compact"));
}

}  // namespace
}  // namespace tw::test
