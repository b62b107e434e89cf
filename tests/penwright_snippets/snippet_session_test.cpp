// A snippet inserted into a real controller: the first stop selected, stops following typing,
// Tab and Shift+Tab between stops, and every way a snippet ends.

#include "penwright/controller.h"
#include "penwright/editing/input_method.h"
#include "penwright/snippets/snippet_session.h"
#include "penwright/undo_redo.h"
#include "../penwright/penwright_fixture.h"

namespace tw::penwright {
namespace {

// Drives a SnippetSession against a live controller that has an undo controller attached. A test
// opens a text, places the caret, inserts a snippet body, then checks the text, the selection and
// the tracked stops. Stops are document offsets in the order Tab visits them, with the final one
// last. Typing goes through the controller rather than the session, so these tests also show the
// session following edits it did not make itself. The members are public because the table of
// endings further down reaches them from plain lambdas.
class SnippetSessionTest : public test::NativeTest {
 public:
  using test::NativeTest::await;
  SnippetSessionTest() { controller.setUndoController(&undo); }
  // Loading ends an active snippet, so a test calls this before insert().
  void open(const QString& text) {
    auto doc = await(PenwrightDocument::fromText(text));
    controller.load(*doc);
    doc->dispose();
  }
  // Types over the selection as the key handling does.
  void type(const QString& text) {
    const TextSelection sel = controller.selection();
    // The caret lands behind the new text: "abc" over {6, 7} puts it at 9. size() counts UTF-16
    // units while offsets count scalars, so the text passed in must hold no surrogate pairs.
    controller.edit(sel.start(), sel.end(), text,
                    TextSelection::collapsed(sel.start() + int(text.size())));
    controller.notifyListeners();
  }
  // A collapsed caret gives an empty range such as {13, 13}, which compares directly with an empty
  // stop.
  SnippetRange selected() const {
    return {controller.selection().start(), controller.selection().end()};
  }

  // Declaration order matters: members are destroyed in reverse, so the session goes before the
  // controller it refers to, and the controller before the undo controller whose address it was
  // given.
  UndoRedoController undo;
  PenwrightController controller;
  SnippetSession snippets{controller};
};

TEST_F(SnippetSessionTest, TypingIntoAStopMovesTheLaterStopsAndTabWalksToTheEnd) {
  open(QStringLiteral("x = fo"));
  controller.setSelection(TextSelection::collapsed(6));
  // The second argument is the offset where the replacement starts, not a prefix length: [4, 6)
  // holds "fo". The new "f(" takes offsets 4 and 5, which puts "x" at 6.
  ASSERT_TRUE(snippets.insert(QStringLiteral("f(${1:x}, ${2:y})$0"), 4));  // over the prefix
  EXPECT_EQ(controller.text(), QStringLiteral("x = f(x, y)"));
  EXPECT_EQ(selected(), (SnippetRange{6, 7}));
  ASSERT_TRUE(snippets.isActive());

  type(QStringLiteral("abc"));
  EXPECT_EQ(controller.text(), QStringLiteral("x = f(abc, y)"));
  // Stop 1 grows from {6, 7} to {6, 9}. The two extra scalars push "y" from {9, 10} to {11, 12}
  // and the end from 11 to 13.
  EXPECT_EQ(snippets.stops(), (std::vector<SnippetRange>{{6, 9}, {11, 12}, {13, 13}}));

  EXPECT_TRUE(snippets.next());
  EXPECT_EQ(selected(), (SnippetRange{11, 12}));
  EXPECT_TRUE(snippets.previous());
  EXPECT_EQ(selected(), (SnippetRange{6, 9}));
  EXPECT_TRUE(snippets.previous());  // stays on the first stop
  EXPECT_EQ(selected(), (SnippetRange{6, 9}));
  EXPECT_TRUE(snippets.next());
  EXPECT_TRUE(snippets.next());
  EXPECT_EQ(selected(), (SnippetRange{13, 13}));  // after the closing parenthesis
  // Reaching the final stop still counts as a move, so next() returned true, but it also finishes
  // the session.
  EXPECT_FALSE(snippets.isActive());
  EXPECT_FALSE(snippets.next());  // Tab is the key's own again
}

TEST_F(SnippetSessionTest, AKeySnippetLeavesTheCaretAfterTheSpaceAndStaysActive) {
  open(QStringLiteral("dns:\n  ena"));
  controller.setSelection(TextSelection::collapsed(10));
  ASSERT_TRUE(snippets.insert(QStringLiteral("enable: $1"), 7));
  EXPECT_EQ(controller.text(), QStringLiteral("dns:\n  enable: "));
  EXPECT_EQ(selected(), (SnippetRange{15, 15}));
  // The body has no $0, so an implicit end follows $1. Both stops start out at 15, and typing
  // "true" must widen the first to {15, 19} while pushing the second to 19.
  EXPECT_TRUE(snippets.isActive());
  type(QStringLiteral("true"));
  EXPECT_TRUE(snippets.next());
  EXPECT_EQ(selected(), (SnippetRange{19, 19}));
  EXPECT_FALSE(snippets.isActive());
}

TEST_F(SnippetSessionTest, NewLinesTakeTheIndentationOfTheLineAndTabsTheTabSpace) {
  open(QStringLiteral("    "));
  controller.tabSize = 2;
  controller.useSpaces = true;
  // The second line gets the four spaces of the line it was inserted on, plus two for the body's
  // tab, so "enable" starts six columns in.
  ASSERT_TRUE(snippets.insert(QStringLiteral("dns:\n\tenable: ${1:true}"), 4));
  EXPECT_EQ(controller.text(), QStringLiteral("    dns:\n      enable: true"));
  EXPECT_EQ(controller.documentSubstring(selected().start, selected().end), QStringLiteral("true"));
}

TEST_F(SnippetSessionTest, TheInsertionClosesSuggestionsAndIsOneUndoStep) {
  open(QStringLiteral("a: fo"));
  controller.setSelection(TextSelection::collapsed(5));
  int closed = 0;
  controller.onCloseCompletion = [&] { ++closed; };
  ASSERT_TRUE(snippets.insert(QStringLiteral("f(${1:x},\n${2:y})"), 3));
  EXPECT_EQ(controller.text(), QStringLiteral("a: f(x,\ny)"));
  EXPECT_GE(closed, 1);
  // One undo has to take back the whole multi-line expansion and also restore the replaced "fo".
  undo.undo();
  EXPECT_EQ(controller.text(), QStringLiteral("a: fo"));
  EXPECT_FALSE(snippets.isActive());
}

// A completion accepted while its prefix is still being composed replaces the committed prefix.
TEST_F(SnippetSessionTest, AnOpenCompositionIsCommittedFirst) {
  open(QStringLiteral("x"));
  controller.setSelection(TextSelection::collapsed(1));
  InputMethodEdit compose;
  compose.preedit = QStringLiteral("fo");
  ASSERT_TRUE(applyInputMethodEvent(controller, compose));
  ASSERT_TRUE(controller.hasComposition());
  // Offset 1 is where the composition began, so the committed "fo" is replaced along with it.
  // "foo(" then fills 1 to 4 and the stop lands on {5, 6}.
  ASSERT_TRUE(snippets.insert(QStringLiteral("foo(${1:a})"), 1));
  EXPECT_FALSE(controller.hasComposition());
  EXPECT_EQ(controller.text(), QStringLiteral("xfoo(a)"));
  EXPECT_EQ(selected(), (SnippetRange{5, 6}));
}

TEST_F(SnippetSessionTest, ASnippetWithOneStopIsNoSession) {
  open(QString());
  ASSERT_TRUE(snippets.insert(QStringLiteral("call($0)"), 0));
  // An explicit $0 gets no implicit end beside it, so the caret goes straight to the only stop and
  // Tab has nowhere left to go.
  EXPECT_EQ(selected(), (SnippetRange{5, 5}));
  EXPECT_FALSE(snippets.isActive());
}

TEST_F(SnippetSessionTest, ReadOnlyInsertsNothing) {
  open(QStringLiteral("abc"));
  controller.readOnly = true;
  EXPECT_FALSE(snippets.insert(QStringLiteral("f(${1:x})"), 0));
  EXPECT_EQ(controller.text(), QStringLiteral("abc"));
  EXPECT_FALSE(snippets.isActive());
}

// Each way out of a snippet, from the same start: stop 1 selected over "x".
struct EndCase {
  // Becomes part of the gtest name, so it must be unique and hold only letters, digits and
  // underscores.
  const char* name;
  std::function<void(SnippetSessionTest&)> act;
};

// WithParamInterface adds the parameter to a fixture that already has its own test base.
class SnippetEndTable : public SnippetSessionTest, public testing::WithParamInterface<EndCase> {};

TEST_P(SnippetEndTable, EndsTheSnippet) {
  open(QStringLiteral("a\nb"));
  controller.setSelection(TextSelection::collapsed(1));
  // Gives "a(x, y)\nb" with stops {2, 3}, {5, 6} and {7, 7}; the offsets in the cases below rely
  // on this.
  ASSERT_TRUE(snippets.insert(QStringLiteral("(${1:x}, ${2:y})"), 1));
  ASSERT_TRUE(snippets.isActive());
  int changes = 0;
  // Set after the insertion, so only notifications from the ending are counted.
  snippets.changed = [&] { ++changes; };
  GetParam().act(*this);
  EXPECT_FALSE(snippets.isActive());
  EXPECT_TRUE(snippets.stops().empty());
  EXPECT_GE(changes, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, SnippetEndTable,
    testing::Values(EndCase{"Escape", [](SnippetSessionTest& t) { EXPECT_TRUE(t.snippets.end()); }},
                    EndCase{"EditOutsideTheStop",
                            [](SnippetSessionTest& t) {
                              // The end of the text is 9, on the line after the snippet and well
                              // outside the selected stop.
                              const int end = t.controller.length();
                              t.controller.edit(end, end, QStringLiteral("z"),
                                                TextSelection::collapsed(end));
                            }},
                    EndCase{"EditAcrossTheStopsEdge",
                            [](SnippetSessionTest& t) {
                              // Removes "x,": the range starts inside stop 1 but runs past its end
                              // at 3.
                              t.controller.edit(2, 4, QString(), TextSelection::collapsed(2));
                            }},
                    EndCase{"TabAfterTheCaretLeftTheStop",
                            [](SnippetSessionTest& t) {
                              // With the caret at 0, outside {2, 3}, next() must refuse the key
                              // instead of jumping to stop 2.
                              t.controller.setSelection(TextSelection::collapsed(0));
                              EXPECT_FALSE(t.snippets.next());
                            }},
                    EndCase{"Undo", [](SnippetSessionTest& t) { t.undo.undo(); }},
                    EndCase{"ReplacingTheDocument",
                            [](SnippetSessionTest& t) {
                              auto doc =
                                  t.await(PenwrightDocument::fromText(QStringLiteral("other")));
                              t.controller.replaceDocument(*doc);
                              doc->dispose();
                            }},
                    EndCase{"LoadingADocument",
                            [](SnippetSessionTest& t) {
                              // The new text would fit inside the stop's range: only the load
                              // itself ends it.
                              auto doc = t.await(PenwrightDocument::fromText(QStringLiteral("q")));
                              t.controller.load(*doc);
                              doc->dispose();
                            }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SnippetSessionTest, LoadingADocumentEndsEvenAStopThatCoversTheWholeText) {
  open(QString());
  // Stop 1 is {0, 3}, the entire text, so offsets alone cannot tell a load from typing over the
  // stop.
  ASSERT_TRUE(snippets.insert(QStringLiteral("${1:abc}$0"), 0));
  auto doc = await(PenwrightDocument::fromText(QStringLiteral("q")));
  controller.load(*doc);  // an edit of [0, 3) to one scalar, inside the stop by its offsets
  doc->dispose();
  EXPECT_FALSE(snippets.isActive());
}

TEST_F(SnippetSessionTest, ANewSnippetReplacesTheActiveOne) {
  open(QString());
  ASSERT_TRUE(snippets.insert(QStringLiteral("a(${1:x}, ${2:y})"), 0));
  ASSERT_TRUE(snippets.insert(QStringLiteral("b(${1:p})"), 2));  // over stop 1's "x"
  EXPECT_EQ(controller.text(), QStringLiteral("a(b(p), y)"));
  // Only the new snippet's stops remain: "p" at {4, 5} and its implicit end at 6. The outer "y",
  // now at {8, 9}, is no longer visited.
  EXPECT_EQ(snippets.stops(), (std::vector<SnippetRange>{{4, 5}, {6, 6}}));
}

}  // namespace
}  // namespace tw::penwright
