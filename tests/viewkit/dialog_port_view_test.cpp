// The dialog port in QML: the window's port opens the toolkit's dialogs over the page and their
// answers reach the futures; a page's question confirms only on its confirm button; a recording
// port in the container takes the questions instead of the window.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include <QInputMethodEvent>

#include <QFont>

#include <QQuickItem>
#include <QStandardItemModel>
#include <memory>
#include <optional>

#include "l10n/app_localizations.h"
#include "support/recording_dialogs.h"
#include "support/view_fixture.h"
#include "viewkit/dialog_question.h"
#include "viewkit/window_dialogs.h"

namespace tw::ui {
namespace {

// The page holds a question item that counts its confirmations and a popup layer that covers it.
// Tests open a fresh view on it, then raise dialogs through the question or through a
// WindowDialogs port built on the page item. Popup items are looked up by object name once time
// has been moved on, then tapped. Answers travel through the scheduler, so it is run until idle
// before a future or the count is read. The last test puts a recorder in the container, and the
// same question goes there with no dialog in the window.
constexpr char kPage[] =
    "import QtQuick\n"
    "import Tarnwick.Ui\n"
    "import Tarnwick.ViewKit\n"
    "Item {\n"
    "  property int confirmations: 0\n"
    "  property alias question: question\n"
    "  Item { objectName: 'page'; anchors.fill: parent\n"
    "    DialogQuestion { id: question; title: 'Delete'; message: '<b>x</b> goes';\n"
    "                     confirmText: 'Delete'; destructive: true\n"
    "                     onConfirmed: confirmations++ } }\n"
    "  PopupLayer { objectName: 'layer'; anchors.fill: parent }\n"
    "}\n";

struct PortViews : ::testing::Test {
  std::unique_ptr<test::ViewFixture> f;

  void open(std::vector<state::Override> overrides = {}) {
    // English is loaded before the page is built, so localized texts don't follow the language of
    // the machine.
    AppLocalizations::load(l10n::Locale{"en", "", ""});
    // One fixture at a time: each holds the process's message handler.
    f.reset();
    f = std::make_unique<test::ViewFixture>(std::move(overrides));
    ASSERT_TRUE(f->load(kPage));
    f->settle();
  }
  // Work still queued is run while the view is alive, since the fixture's members go only after
  // this. The view is null when a test ends before open() has made it.
  void TearDown() override {
    if (f) f->scheduler().runUntilIdle();
  }
  QQuickItem* page() { return f->find("page"); }
  // Reads the question through the alias on the root item. The cast gives null if the property
  // holds another type.
  DialogQuestion* question() {
    return qobject_cast<DialogQuestion*>(f->view()->property("question").value<QObject*>());
  }
  // Moves the fixture's time on by 600 ms. It is used after opening and after closing, so items
  // are looked up once a dialog has come or gone.
  void shown() { f->advance(std::chrono::milliseconds(600)); }
  // Clicks the item with this object name and lets the dialog react. It doesn't run the scheduler
  // until idle: a caller that reads a future or the count does that itself.
  void tap(const char* name) {
    QQuickItem* item = f->find(name);
    ASSERT_TRUE(item) << name;
    f->click(item);
    shown();
  }
  int confirmations() { return f->view()->property("confirmations").toInt(); }
};

TEST_F(PortViews, AQuestionConfirmsOnlyOnItsConfirmButton) {
  struct Case {
    const char* what;
    const char* press;  // null: the veil is tapped
    int confirmations;
  };
  const Case cases[] = {
      {"confirm", "portQuestionConfirm", 1},
      {"cancel", "portQuestionCancel", 0},
      {"dismissed", nullptr, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // Each case gets a new page, so the count starts at 0 and a confirm in one case can't add to
    // the next.
    open();
    question()->ask();
    shown();
    QQuickItem* text = f->find("portQuestionText");
    ASSERT_TRUE(text);
    // Text from outside stays text.
    EXPECT_EQ(text->property("textFormat").toInt(), Qt::PlainText);
    // The tags must come through as typed. Together with the plain text format this means the user
    // reads the angle brackets instead of a bold x.
    EXPECT_EQ(text->property("text").toString(), "<b>x</b> goes");
    ASSERT_TRUE(f->find("portQuestionConfirm"));
    EXPECT_EQ(f->find("portQuestionConfirm")->property("text").toString(), "Delete");
    EXPECT_TRUE(f->find("portQuestionConfirm")->property("destructive").toBool());
    if (k.press) {
      tap(k.press);
    } else {
      // The point 5,5 is close to the top left corner, on the veil and outside the dialog, so this
      // press dismisses the question.
      f->press({5, 5});
      f->release({5, 5});
      shown();
    }
    // The answer gets back to the page through the scheduler. Reading the count before this run
    // could miss a confirmation.
    f->scheduler().runUntilIdle();
    EXPECT_EQ(confirmations(), k.confirmations);
    EXPECT_EQ(f->find("portQuestionConfirm"), nullptr);
  }
}

// An empty field with only its hint, as "Log in a TV" opens it: a field a line of text tall, and
// what is typed shows in it.
TEST_F(PortViews, AnEmptyInputFieldIsTallEnoughToShowWhatIsTyped) {
  open();
  // The port is given the page item, so it is built after open() and, as a local, goes before the
  // view does.
  WindowDialogs port(page());
  InputRequest request;
  request.title = "Log in a TV";
  request.hint = "TV code";
  request.maxLength = 16;
  request.inputMethodHints = Qt::ImhPreferUppercase | Qt::ImhNoPredictiveText;
  auto input = port.input(request);
  shown();
  QQuickItem* field = f->find("inputField");
  ASSERT_TRUE(field);
  // The font's pixel size serves as a rough line height. The check below asks for more than 0.8 of
  // it: with a 16 px font the content has to be taller than 12.8.
  const double lineHeight = field->property("font").value<QFont>().pixelSize();
  EXPECT_GE(field->height(), 40) << "the field's own height";
  field->forceActiveFocus(Qt::MouseFocusReason);
  QInputMethodEvent typed;
  // The text arrives as one commit, as an input method sends it, with no key presses. Its 8
  // characters are within the limit of 16.
  typed.setCommitString(QStringLiteral("ABCD2345"));
  QCoreApplication::sendEvent(field, &typed);
  shown();
  EXPECT_EQ(field->property("text").toString(), "ABCD2345");
  // Content taller than its field would be cut off, so the field must be at least as high as the
  // text laid out in it.
  EXPECT_GE(field->height(), field->property("contentHeight").toDouble());
  EXPECT_GT(field->property("contentHeight").toDouble(), lineHeight * 0.8);
  f->screenshot("tv-code");
  tap("firstAction");
  f->scheduler().runUntilIdle();
  // This test is about the field's size, so the answer given by closing the dialog isn't looked
  // at.
  input.ignore();
}

TEST_F(PortViews, TheWindowsInputAndChoiceAnswerTheirFutures) {
  open();
  WindowDialogs port(page());

  // Options are numbered from 0, both in the object names and in the answer: portChoice1 is the
  // second one, "All data", and the future gets 1.
  auto choice = port.choose({"Restore", {"Profiles only", "All data"}});
  shown();
  ASSERT_TRUE(f->find("portChoice1"));
  EXPECT_EQ(f->find("portChoice1")->property("title").toString(), "All data");
  tap("portChoice1");
  f->scheduler().runUntilIdle();
  ASSERT_TRUE(choice.hasValue());
  EXPECT_EQ(choice.value(), std::optional<int>(1));

  InputRequest request;
  request.title = "File";
  request.value = "a.zip";
  // An empty string accepts the text and any other string is the message to show: "b.zip" gives an
  // empty one, "b.txt" gives "No zip".
  request.validator = [](const QString& t) { return t.endsWith(".zip") ? QString() : "No zip"; };
  auto input = port.input(request);
  shown();
  QQuickItem* field = f->find("inputField");
  ASSERT_TRUE(field);
  EXPECT_EQ(field->property("text").toString(), "a.zip");
  // A text the check refuses stays in the dialog with its message.
  field->setProperty("text", "b.txt");
  tap("submitAction");
  f->scheduler().runUntilIdle();
  // A refused submit leaves the future open, so the same dialog and the same field pointer are
  // used for the second try.
  EXPECT_FALSE(input.isReady());
  ASSERT_TRUE(f->find("errorText"));
  EXPECT_EQ(f->find("errorText")->property("text").toString(), "No zip");
  field->setProperty("text", "b.zip");
  tap("submitAction");
  f->scheduler().runUntilIdle();
  ASSERT_TRUE(input.hasValue());
  EXPECT_EQ(input.value(), std::optional<QString>("b.zip"));

  InputRequest again;
  again.title = "File";
  again.value = "c.zip";
  // The dialog starts with a value, which shows that cancelling answers with no value rather than
  // with the "c.zip" in the field.
  auto cancelled = port.input(again);
  shown();
  tap("firstAction");
  f->scheduler().runUntilIdle();
  ASSERT_TRUE(cancelled.hasValue());
  EXPECT_EQ(cancelled.value(), std::nullopt);

  auto alert = port.alert("Tip", "Saved");
  shown();
  // An alert offers its confirm only.
  QQuickItem* cancel = f->find("portQuestionCancel");
  // Either form is accepted: no cancel button at all, or one that exists but is hidden.
  EXPECT_TRUE(cancel == nullptr || !cancel->isVisible());
  tap("portQuestionConfirm");
  f->scheduler().runUntilIdle();
  EXPECT_TRUE(alert.hasValue());
}

// The QR code shows its footnote as text and is done however it closes; a row pick shows its rows
// and answers with the tapped row's key, or with none when dismissed.
TEST_F(PortViews, TheWindowsQrCodeAndRowPickAnswerTheirFutures) {
  open();
  WindowDialogs port(page());
  auto code = port.qrCode({"Office", "https://sub.example/2", "<i>Scan</i> it"});
  shown();
  QQuickItem* footnote = f->find("portQrFootnote");
  ASSERT_TRUE(footnote);
  EXPECT_EQ(footnote->property("textFormat").toInt(), Qt::PlainText);
  EXPECT_EQ(footnote->property("text").toString(), "<i>Scan</i> it");
  f->press({5, 5});
  f->release({5, 5});
  shown();
  f->scheduler().runUntilIdle();
  EXPECT_TRUE(code.hasValue());
  EXPECT_EQ(f->find("portQrFootnote"), nullptr);

  // The request takes the model by address, so the model must outlive the dialogs opened on it. It
  // is declared outside the loop and serves both passes.
  QStandardItemModel devices;
  // The dialog's rows are told apart by these role names: "key" is what a pick answers with, and
  // "name" is the row's title.
  devices.setItemRoleNames(
      {{Qt::UserRole + 1, "key"}, {Qt::UserRole + 2, "name"}, {Qt::UserRole + 3, "details"}});
  for (const char* key : {"d-1", "d-2"}) {
    auto* row = new QStandardItem;
    row->setData(QString(key), Qt::UserRole + 1);
    row->setData(QString("Laptop ") + key, Qt::UserRole + 2);
    row->setData(QString("Linux"), Qt::UserRole + 3);
    // The model takes ownership of the row here, so nothing deletes it by hand.
    devices.appendRow(row);
  }
  // The second pass reuses the port and the model, so a dismissal right after a pick must give no
  // key, not the "d-2" of the pass before.
  for (const bool pick : {true, false}) {
    SCOPED_TRACE(pick ? "picked" : "dismissed");
    auto picked = port.pickRow({"Full", "Replace one", &devices, "Replace"});
    shown();
    ASSERT_TRUE(f->find("portRowPickText"));
    EXPECT_EQ(f->find("portRowPickText")->property("text").toString(), "Replace one");
    ASSERT_TRUE(f->find("pickRow_d-1"));
    EXPECT_EQ(f->find("pickRow_d-1")->property("title").toString(), "Laptop d-1");
    if (pick) {
      tap("pickRow_d-2");
    } else {
      f->press({5, 5});
      f->release({5, 5});
      shown();
    }
    f->scheduler().runUntilIdle();
    ASSERT_TRUE(picked.hasValue());
    EXPECT_EQ(picked.value(), pick ? std::optional<QString>("d-2") : std::nullopt);
  }
}

TEST_F(PortViews, APortInTheContainerTakesThePagesQuestions) {
  auto dialogs = test::RecordingDialogs::make();
  // The recorder is put in the container as the view is built, before the page can ask anything.
  open({test::RecordingDialogs::in(dialogs)});
  question()->ask();
  shown();
  EXPECT_EQ(f->find("portQuestionConfirm"), nullptr);
  ASSERT_EQ(dialogs->shown.size(), 1u);
  EXPECT_EQ(dialogs->shown[0].title, "Delete");
  EXPECT_TRUE(dialogs->shown[0].destructive);
  // The order matters, as the count goes on over both passes. The first pass answers the question
  // already asked above with no and leaves 0; the second asks again, answers yes and reaches 1.
  for (const bool yes : {false, true}) {
    if (!yes) {
      dialogs->answer(false);
    } else {
      question()->ask();
      dialogs->answer(true);
    }
    f->scheduler().runUntilIdle();
    EXPECT_EQ(confirmations(), yes ? 1 : 0);
  }
}

}  // namespace
}  // namespace tw::ui
