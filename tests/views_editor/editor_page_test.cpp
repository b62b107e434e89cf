// The editor page in QML: loading (newest wins, late loads disposed), the bar (a read-only
// preview has no Save, a second Save while one runs is ignored), leaving a changed page, the
// missing native library, and a 10 MB document scrolled to its end, wrapped and resized, with
// review screenshots (light, dark, right-to-left).
#include <gtest/gtest.h>

#include <QAccessible>
#include <QQmlContext>
#include <QQmlProperty>
#include <QtQml/qqmlextensionplugin.h>

#include "editor_fixture.h"
#include "l10n/app_localizations.h"
#include "penwright/code_area/code_area.h"
#include "penwright/document.h"
#include "platform/async/promise.h"
#include "providers/config/settings_providers.h"
#include "quor_api/binding/quor_lib.h"
#include "support/view_fixture.h"
#include "ui/popup/popup_layer.h"
#include "views/editor/editor_page_view_model.h"
#include "views/shared/editor_requests.h"

#include "views/view_plugins.h"
Q_IMPORT_QML_PLUGIN(TarnwickUiPlugin)

namespace tw::test {
namespace {

using namespace std::chrono_literals;
using penwright::PenwrightDocument;
using views::EditorRequest;

constexpr const char* kHost = kEditorHost;
QString yaml(int lines) { return yamlProfile(lines); }

struct EditorPageTest : ::testing::Test {
  ProfilesBench bench;
  std::unique_ptr<ViewFixture> f;

  void SetUp() override {
    f = editorFixture(bench);
    ASSERT_NE(f->load(kHost), nullptr);
  }
  void TearDown() override {
    views::editorNativeReady() = [] { return quor::isQuorLibInitialized(); };
    f->unload();
    f->scheduler().runUntilIdle();
    f.reset();
  }
  // Opens the page for a request and lets its push settle.
  QQuickItem* open(EditorRequest* request) {
    auto opened = f->container().read(views::viewRequestsProvider)->open(request);
    EXPECT_FALSE(opened.hasError());
    opened.ignore();
    f->advance(600ms);
    return f->find("editorPage");
  }
  views::EditorPageViewModel* model(QQuickItem* page) {
    return qobject_cast<views::EditorPageViewModel*>(
        QQmlProperty::read(page, "model").value<QObject*>());
  }
  bool waitShown(views::EditorPageViewModel* vm) {
    return f->pumpUntil([&] { return vm->documentShown(); }, 20s);
  }
};

TEST_F(EditorPageTest, AReadOnlyPreviewOffersNoSave) {
  auto* request = new EditorRequest;
  request->title = QStringLiteral("Preview");
  request->loadDocument = [] { return PenwrightDocument::fromText(QStringLiteral("a: 1\n")); };
  QQuickItem* page = open(request);
  ASSERT_NE(page, nullptr);
  auto* vm = model(page);
  ASSERT_TRUE(waitShown(vm));
  EXPECT_TRUE(vm->readOnly());
  EXPECT_FALSE(vm->hasSave());
  EXPECT_EQ(QQmlProperty::read(page, "confirmAction").value<QObject*>(), nullptr);
}

TEST_F(EditorPageTest, ASecondSaveWhileOneRunsIsIgnored) {
  int saves = 0;
  auto pending = std::make_shared<async::Promise<void>>();
  auto* request = new EditorRequest;
  request->title = QStringLiteral("Profile");
  request->text = QStringLiteral("key: \U0001F600\n");
  request->onSave = [&saves, pending](const QString&, views::EditorContent) {
    ++saves;
    return std::optional<async::Future<void>>(pending->future());
  };
  auto* vm = model(open(request));
  ASSERT_TRUE(waitShown(vm));
  EXPECT_FALSE(vm->readOnly());
  vm->save();
  EXPECT_EQ(saves, 0);  // nothing changed yet
  auto& c = vm->controller()->controller();
  c.handleInsertion(0, QStringLiteral("x"), penwright::TextSelection::collapsed(1));
  EXPECT_TRUE(vm->isDirty());
  vm->save();
  vm->save();
  EXPECT_EQ(saves, 1);
  EXPECT_TRUE(vm->saving());
  pending->setValue();
  f->advance(16ms);
  EXPECT_FALSE(vm->saving());
  EXPECT_TRUE(vm->isDirty());  // no saved mark of its own
}

// Undo and Redo in the menu act only when there is something to undo or redo, and a row that
// cannot act is dimmed, takes no press and reads as disabled; a save while the menu is open
// closes the menu first.
TEST_F(EditorPageTest, UndoAndRedoActOnlyWithSomethingToDoAndSavingClosesTheMenu) {
  int saves = 0;
  ui::PopupLayer* layer = nullptr;
  bool menuOpenAtSave = true;
  auto* request = new EditorRequest;
  request->title = QStringLiteral("Profile");
  request->text = QStringLiteral("key: 1\n");
  request->onSave = [&](const QString&, views::EditorContent) {
    ++saves;
    auto* menu = qobject_cast<ui::CommonPopupRoute*>(layer->current());
    menuOpenAtSave = menu && !menu->closing();
    return std::optional<async::Future<void>>();
  };
  QQuickItem* page = open(request);
  auto* vm = model(page);
  ASSERT_TRUE(waitShown(vm));
  auto openMenu = [&] {
    f->click(f->find("scaffoldMore"));
    f->advance(500ms);
  };
  // The menu's row view (what draws and takes presses) inside the entry that holds its item.
  auto rowView = [&](const QString& label) -> QQuickItem* {
    std::function<QQuickItem*(QQuickItem*)> walk = [&](QQuickItem* i) -> QQuickItem* {
      if (!i || i->property("acts").isValid()) return i;
      for (QQuickItem* c : i->childItems())
        if (QQuickItem* found = walk(c)) return found;
      return nullptr;
    };
    return walk(f->menuRow(label));
  };
  auto rowActs = [&](const QString& label) {
    QQuickItem* row = rowView(label);
    EXPECT_TRUE(row) << label.toStdString();
    return row && row->isEnabled() && QQmlProperty::read(row, "acts").toBool();
  };
  layer = qobject_cast<ui::PopupLayer*>(f->find("layer"));
  ASSERT_TRUE(layer);
  openMenu();
  EXPECT_FALSE(rowActs(QStringLiteral("Undo")));
  EXPECT_FALSE(rowActs(QStringLiteral("Redo")));
  // A press on the dimmed row leaves the menu open and the document as it was.
  QQuickItem* undo = rowView(QStringLiteral("Undo"));
  ASSERT_TRUE(undo);
  const QPointF at = undo->mapToScene(QPointF(undo->width() / 2, undo->height() / 2));
  f->press(at);
  f->release(at);
  f->advance(600ms);
  EXPECT_TRUE(f->menuRow(QStringLiteral("Undo")));
  layer->closeAll();
  f->advance(700ms);
  EXPECT_EQ(layer->count(), 0);

  auto& c = vm->controller()->controller();
  c.handleInsertion(0, QStringLiteral("x"), penwright::TextSelection::collapsed(1));
  f->advance(16ms);
  ASSERT_TRUE(vm->canUndo());
  openMenu();
  EXPECT_TRUE(rowActs(QStringLiteral("Undo")));
  EXPECT_FALSE(rowActs(QStringLiteral("Redo")));

  // Saving with the menu open: the menu goes first, then the caller saves.
  ASSERT_EQ(layer->count(), 1);
  vm->save();
  EXPECT_EQ(saves, 1);
  EXPECT_FALSE(menuOpenAtSave);
  f->advance(700ms);
  EXPECT_EQ(layer->count(), 0);
  EXPECT_FALSE(f->menuRow(QStringLiteral("Undo")));
}

// A click that focuses the text shows the caret at once; it then blinks at 500 ms on the
// animation clock, shows solid again after a change, and is never drawn unfocused or read-only.
// The pointer is the text cursor over the text and the region's own over the gutter; wrapped,
// the content is the viewport wide.
TEST_F(EditorPageTest, TheCaretBlinksWhileFocusedAndThePointerReadsText) {
  auto* request = new EditorRequest;
  request->title = QStringLiteral("Profile");
  request->text = QStringLiteral("key: value\nother: 2\n");
  request->onSave = [](const QString&, views::EditorContent) {
    return std::optional<async::Future<void>>();
  };
  auto* vm = model(open(request));
  ASSERT_TRUE(waitShown(vm));
  f->advance(100ms);
  auto* area = qobject_cast<penwright::CodeArea*>(f->find("codeArea"));
  ASSERT_TRUE(area);
  EXPECT_FALSE(area->caretPainted());
  const QPointF text = area->mapToScene(QPointF(area->gutterWidth() + 40, area->height() / 2));
  f->press(text);
  f->release(text);
  ASSERT_TRUE(area->hasActiveFocus());
  EXPECT_TRUE(area->caretPainted());  // the frame of the click, before any blink
  const auto painted = area->paintCounts();
  struct Step {
    std::chrono::milliseconds by;
    bool shown;
  };
  // From the focus: shown to 250 ms, hidden to 750 ms, shown to 1250 ms, hidden to 1750 ms.
  for (const Step s : {Step{200ms, true}, Step{200ms, false}, Step{300ms, false}, Step{200ms, true},
                       Step{200ms, true}, Step{400ms, false}}) {
    f->advance(s.by);
    EXPECT_EQ(area->caretPainted(), s.shown);
  }
  // The blink is a layer of its own: no text or line number was drawn again for it.
  EXPECT_GT(area->paintCounts().frames, painted.frames);
  EXPECT_EQ(area->paintCounts().text, painted.text);
  EXPECT_EQ(area->paintCounts().gutter, painted.gutter);
  vm->controller()->controller().handleInsertion(0, QStringLiteral("x"),
                                                 penwright::TextSelection::collapsed(1));
  f->advance(16ms);
  EXPECT_TRUE(area->caretPainted());  // typing shows it solid
  area->setReadOnly(true);
  f->advance(16ms);
  EXPECT_FALSE(area->caretPainted());
  f->advance(600ms);
  EXPECT_FALSE(area->caretPainted());
  area->setReadOnly(false);
  f->advance(16ms);
  EXPECT_TRUE(area->caretPainted());
  area->setFocus(false);
  f->advance(16ms);
  EXPECT_FALSE(area->hasActiveFocus());
  EXPECT_FALSE(area->caretPainted());

  EXPECT_EQ(area->cursorAt(QPointF(area->gutterWidth() + 4, 10)), Qt::IBeamCursor);
  EXPECT_EQ(area->cursorAt(QPointF(area->gutterWidth() / 2, 10)), Qt::ArrowCursor);
  f->move(text);
  EXPECT_EQ(area->cursor().shape(), Qt::IBeamCursor);

  vm->toggleLineWrap();
  f->advance(300ms);
  EXPECT_DOUBLE_EQ(area->contentWidth(), area->width());
  QQuickItem* flick = f->find("codeEditorFlickable");
  EXPECT_DOUBLE_EQ(QQmlProperty::read(flick, "contentWidth").toDouble(), flick->width());
}

// A screen reader reads the editor's whole text and its caret in UTF-16, as it counts, beyond
// the plane's first characters too, and follows a typed character.
TEST_F(EditorPageTest, AScreenReaderReadsTheTextAndTheCaret) {
  const QString text = QStringLiteral("clé: 🚀 v\nother: 2\n");
  auto* request = new EditorRequest;
  request->title = QStringLiteral("Profile");
  request->text = text;
  request->onSave = [](const QString&, views::EditorContent) {
    return std::optional<async::Future<void>>();
  };
  auto* vm = model(open(request));
  ASSERT_TRUE(waitShown(vm));
  f->advance(100ms);
  auto* area = qobject_cast<penwright::CodeArea*>(f->find("codeArea"));
  ASSERT_TRUE(area);
  QAccessibleInterface* access = QAccessible::queryAccessibleInterface(area);
  ASSERT_TRUE(access);
  EXPECT_EQ(access->role(), QAccessible::EditableText);
  QAccessibleTextInterface* read = access->textInterface();
  ASSERT_TRUE(read);
  EXPECT_EQ(read->characterCount(), text.size());
  EXPECT_EQ(read->text(0, read->characterCount()), text);
  EXPECT_EQ(read->cursorPosition(), 0);
  // An x typed after the rocket: six scalars in, seven in UTF-16, where the rocket takes two.
  vm->controller()->controller().handleInsertion(6, QStringLiteral("x"),
                                                 penwright::TextSelection::collapsed(7));
  f->advance(16ms);
  EXPECT_EQ(read->characterCount(), text.size() + 1);
  EXPECT_EQ(read->cursorPosition(), 8);
}

// The text's own menu: a secondary click on the text opens Cut, Copy, Paste and Select all,
// each doing what its shortcut does; a copy or a paste the clipboard refused says so.
TEST_F(EditorPageTest, TheTextMenuOffersTheClipboardAndSelectAll) {
  auto* request = new EditorRequest;
  request->title = QStringLiteral("Profile");
  request->text = QStringLiteral("key: value\nother: 2\n");
  request->onSave = [](const QString&, views::EditorContent) {
    return std::optional<async::Future<void>>();
  };
  auto* vm = model(open(request));
  ASSERT_TRUE(waitShown(vm));
  f->advance(100ms);
  auto* area = qobject_cast<penwright::CodeArea*>(f->find("codeArea"));
  ASSERT_TRUE(area);
  const QPointF at(area->width() / 2, area->height() / 2);
  emit area->contextMenuRequested(at);
  f->advance(300ms);
  const auto l10n = currentAppLocalizations();
  for (const QString& label : {l10n->cut(), l10n->copy(), l10n->paste(), l10n->selectAll()})
    EXPECT_NE(f->menuRow(label), nullptr) << label.toStdString();
  f->screenshot(QStringLiteral("editor-text-menu"));
  QQuickItem* selectAll = f->menuRow(l10n->selectAll());
  ASSERT_NE(selectAll, nullptr);
  // It opens where it was asked for, not at a corner of the page.
  const QPointF row = selectAll->mapToScene(QPointF(0, 0));
  EXPECT_LT(std::abs(row.x() - area->mapToScene(at).x()), 200);
  f->click(selectAll);
  f->advance(300ms);
  auto& c = vm->controller()->controller();
  EXPECT_EQ(c.selection().start(), 0);
  EXPECT_EQ(c.selection().end(), c.length());
  EXPECT_EQ(f->menuRow(l10n->selectAll()), nullptr);
  EXPECT_TRUE(area->hasActiveFocus());

  ASSERT_TRUE(c.onClipboardWriteFailed && c.onClipboardReadFailed);
  c.onClipboardWriteFailed();
  c.onClipboardReadFailed();
  const auto& shown = bench.messenger.infos;
  ASSERT_GE(shown.size(), 2u);
  EXPECT_EQ(shown[shown.size() - 2],
            "Couldn't copy to the clipboard. The selection may be too large");
  EXPECT_EQ(shown.back(), l10n->clipboardReadTooLarge().toStdString());
}

TEST_F(EditorPageTest, TheNewestLoadWinsAndLateLoadsAreDisposed) {
  auto first = std::make_shared<async::Promise<std::shared_ptr<PenwrightDocument>>>();
  auto* request = new EditorRequest;
  request->loadDocument = [first] { return first->future(); };
  auto* vm = model(open(request));
  ASSERT_NE(vm, nullptr);
  EXPECT_TRUE(vm->loading());
  vm->open([] { return PenwrightDocument::fromText(QStringLiteral("second")); });
  ASSERT_TRUE(waitShown(vm));
  auto late = std::make_shared<PenwrightDocument>(penwright::Rope::create("first"), std::nullopt);
  first->setValue(late);
  f->advance(16ms);
  EXPECT_TRUE(late->rope->disposed());
  EXPECT_EQ(vm->controller()->controller().text(), QStringLiteral("second"));

  // After the page is gone a load disposes its document and shows nothing, even a failure.
  auto after = std::make_shared<async::Promise<std::shared_ptr<PenwrightDocument>>>();
  vm->open([after] { return after->future(); });
  f->unload();
  auto gone = std::make_shared<PenwrightDocument>(penwright::Rope::create("gone"), std::nullopt);
  after->setValue(gone);
  f->scheduler().runUntilIdle();
  EXPECT_TRUE(gone->rope->disposed());
  EXPECT_TRUE(bench.messenger.notifiers.empty());
}

TEST_F(EditorPageTest, WithoutTheNativeLibraryTheEditorIsUnavailable) {
  views::editorNativeReady() = [] { return false; };
  auto* request = new EditorRequest;
  request->text = QStringLiteral("a");
  QQuickItem* page = open(request);
  auto* vm = model(page);
  EXPECT_EQ(vm->unavailable(), QStringLiteral("Bad state: QuorLib is not initialized"));
  EXPECT_EQ(vm->controller(), nullptr);
  EXPECT_FALSE(vm->loading());
  f->advance(1s);
  QQuickItem* status = f->find("editorUnavailable");
  ASSERT_TRUE(status);
  EXPECT_TRUE(status->isVisible());
  EXPECT_EQ(status->property("title").toString(), QStringLiteral("Editor unavailable"));
  f->screenshot(QStringLiteral("unavailable"));
}

// Back on a changed page asks in a real dialog: Save saves first and then closes, Cancel closes
// without saving; either way the page is still there while the question is open.
TEST_F(EditorPageTest, LeavingAChangedPageAsksToSave) {
  struct Case {
    const char* button;
    QString saved;
  };
  const Case cases[] = {{"portQuestionConfirm", QStringLiteral("a: 12")},
                        {"portQuestionCancel", QString()}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.button);
    auto* request = new EditorRequest;
    request->text = QStringLiteral("a: 1");
    request->askSaveOnLeave = true;
    QString saved;
    request->onSave = [&saved, request](const QString&, views::EditorContent content) {
      return std::optional<async::Future<void>>(
          content.readText().then([&saved, request](const QString& t) {
            saved = t;
            emit request->finished();
          }));
    };
    auto* vm = model(open(request));
    ASSERT_TRUE(waitShown(vm));
    vm->controller()->controller().handleInsertion(4, QStringLiteral("2"),
                                                   penwright::TextSelection::collapsed(5));
    QQuickItem* nav = f->find("nav");
    QMetaObject::invokeMethod(nav, "handleBack");
    f->advance(600ms);
    ASSERT_NE(f->find("editorPage"), nullptr);  // still open: the question decides
    QQuickItem* question = f->find("portQuestionText");
    ASSERT_TRUE(question);
    EXPECT_EQ(question->property("text").toString(), QStringLiteral("Save the changes?"));
    f->click(f->find(k.button));
    f->advance(600ms);
    f->scheduler().runUntilIdle();
    f->advance(600ms);
    EXPECT_EQ(saved, k.saved);
    EXPECT_EQ(f->find("editorPage"), nullptr);
  }
}

TEST_F(EditorPageTest, ATenMegabyteProfileScrollsWrapsAndResizes) {
  const QString text = yaml(250000);
  ASSERT_GT(text.toUtf8().size(), 9'500'000);  // bench/rope's "10 MB"
  auto* request = new EditorRequest;
  request->title = QStringLiteral("Large profile");
  request->loadDocument = [text] { return PenwrightDocument::fromText(text); };
  request->onSave = [](const QString&, views::EditorContent) {
    return std::optional<async::Future<void>>();
  };
  QQuickItem* page = open(request);
  auto* vm = model(page);
  ASSERT_TRUE(waitShown(vm));
  f->advance(100ms);
  auto* area = qobject_cast<penwright::CodeArea*>(f->find("codeArea"));
  ASSERT_NE(area, nullptr);
  EXPECT_EQ(area->lineCount(), 250001);
  // The area is the viewport's size, and only the lines in view are painted.
  EXPECT_LE(area->height(), 640);
  EXPECT_GT(area->paintedLineCount(), 10);
  EXPECT_LT(area->paintedLineCount(), 60);
  f->screenshot(QStringLiteral("large-top"));

  QQuickItem* flick = f->find("codeEditorFlickable");
  QQmlProperty::write(flick, "contentY", area->contentHeight() - flick->height());
  f->advance(100ms);
  EXPECT_EQ(area->firstPaintedLine() + area->paintedLineCount(), 250001);
  EXPECT_GT(area->lineIndicator(), 249900);
  f->screenshot(QStringLiteral("large-end"));

  vm->toggleLineWrap();
  f->advance(300ms);
  EXPECT_TRUE(area->lineWrap());
  EXPECT_LT(area->paintedLineCount(), 60);
  vm->setFontSize(2);
  f->advance(300ms);
  EXPECT_EQ(area->fontPixelSize(), 20);
  EXPECT_EQ(f->container().read(appSettingProvider).editorFontSize, EditorFontSize::extraLarge);
  EXPECT_TRUE(f->container().read(appSettingProvider).editorLineWrap);
  f->screenshot(QStringLiteral("large-wrapped"));
  vm->toggleLineWrap();
  vm->setFontSize(0);
  f->advance(100ms);
}

TEST_F(EditorPageTest, ReviewShots) {
  auto* request = new EditorRequest;
  request->title = QStringLiteral("config.yaml");
  request->titleEditable = true;
  request->text = yaml(60);
  request->onSave = [](const QString&, views::EditorContent) {
    return std::optional<async::Future<void>>();
  };
  auto* vm = model(open(request));
  ASSERT_TRUE(waitShown(vm));
  f->advance(100ms);
  f->screenshot(QStringLiteral("page"));
  f->setDark(true);
  f->advance(100ms);
  f->screenshot(QStringLiteral("page"));
  f->setRightToLeft(true);
  f->advance(100ms);
  f->screenshot(QStringLiteral("page"));
  // The code stays left to right inside the mirrored page: not mirrored, numbers on the left.
  auto* area = qobject_cast<penwright::CodeArea*>(f->find("codeArea"));
  EXPECT_FALSE(QQmlProperty(area, "LayoutMirroring.enabled", qmlContext(area)).read().toBool());
  EXPECT_TRUE(QQmlProperty(f->find("editorTitleField"), "LayoutMirroring.enabled",
                           qmlContext(f->find("editorTitleField")))
                  .read()
                  .toBool());
  // The window as drawn: the numbers sit in the area's leftmost gutter-wide strip.
  const QImage frame = f->window().grabWindow();
  const QPointF origin = area->mapToScene(QPointF(0, area->topPadding()));
  const qreal dpr = frame.devicePixelRatio();
  const QColor background = frame.pixelColor(int((origin.x() + 1) * dpr), int(origin.y() * dpr));
  bool numberOnTheLeft = false;
  for (int x = int(origin.x() * dpr);
       x < int((origin.x() + area->gutterWidth()) * dpr) && !numberOnTheLeft; ++x)
    for (int y = int(origin.y() * dpr); y < frame.height() && !numberOnTheLeft; ++y)
      numberOnTheLeft = frame.pixelColor(x, y) != background;
  EXPECT_TRUE(numberOnTheLeft);
  f->resize({420, 640});
  f->advance(300ms);
  f->screenshot(QStringLiteral("page-compact"));
}

// From the profile page: a 10 MB file profile opened from its edit view, scrolled to the end,
// wrapped, resized and left.
struct EditorFromProfiles : ::testing::Test {
  ProfilesBench bench;
  std::unique_ptr<ViewFixture> f;
  state::Subscription keep;

  void SetUp() override {
    AppLocalizations::load(l10n::Locale{"en", "", ""});
    f = std::make_unique<ViewFixture>(bench.overrides(), QSize{900, 640});
    keep = f->container().listen(configProvider, [](const Config*, const Config&) {});
    if (!quor::isQuorLibInitialized()) {
      auto init = quor::QuorLib::init();
      f->pumpUntil([&] { return init.isReady(); }, 10s);
    }
  }
  void TearDown() override {
    f->unload();
    f->scheduler().runUntilIdle();
    keep = {};
    f.reset();
  }
};

TEST_F(EditorFromProfiles, ATenMegabyteProfileFromItsEditView) {
  Profile p;
  p.id = 1;
  p.type = ProfileType::file;
  p.label = "Large";
  bench.putProfile(f->container(), p);
  bench.writeFile(1, yaml(250000).toStdString());
  f->scheduler().runUntilIdle();
  ASSERT_TRUE(f->load(
      "import QtQuick\nimport Tarnwick.Ui\nimport Tarnwick.Views.Editor\nimport "
      "Tarnwick.Views.Profiles\nimport Tarnwick.Views.Shared\nItem {\n"
      "  Rectangle { anchors.fill: parent; color: Theme.colors.surfaceColor(SurfaceLevel.Page) }\n"
      "  ProfilesView {}\n  PopupLayer { objectName: 'layer'; anchors.fill: parent }\n}\n"));
  f->advance(600ms);
  QQuickItem* card = f->find("profileCard_1");
  ASSERT_TRUE(card);
  QMetaObject::invokeMethod(card, "openAt", Q_ARG(QPointF, QPointF(20, 20)), Q_ARG(bool, false));
  f->advance(500ms);
  QQuickItem* row = f->menuRow("Edit");
  ASSERT_TRUE(row);
  const QPointF at = row->mapToScene(QPointF(row->width() / 2, row->height() / 2));
  f->press(at);
  f->release(at);
  f->advance(700ms);
  ASSERT_TRUE(f->find("profileEditView"));

  f->click(f->find("profileFileRow"));
  f->advance(600ms);
  QQuickItem* page = f->find("editorPage");
  ASSERT_TRUE(page);
  auto* vm = qobject_cast<views::EditorPageViewModel*>(
      QQmlProperty::read(page, "model").value<QObject*>());
  ASSERT_TRUE(f->pumpUntil([&] { return vm->documentShown(); }, 30s));
  f->advance(100ms);
  auto* area = qobject_cast<penwright::CodeArea*>(f->find("codeArea"));
  ASSERT_TRUE(area);
  EXPECT_EQ(area->lineCount(), 250001);
  EXPECT_FALSE(vm->readOnly());
  EXPECT_TRUE(vm->hasSave());

  QQuickItem* flick = f->find("codeEditorFlickable");
  QQmlProperty::write(flick, "contentY", area->contentHeight() - flick->height());
  f->advance(100ms);
  EXPECT_EQ(area->firstPaintedLine() + area->paintedLineCount(), 250001);
  vm->toggleLineWrap();
  f->advance(300ms);
  vm->setFontSize(1);
  f->advance(300ms);
  EXPECT_EQ(area->fontPixelSize(), 18);
  EXPECT_LT(area->paintedLineCount(), 60);
  f->screenshot(QStringLiteral("from-profile"));

  // Unchanged: leaving asks nothing and the edit view is back.
  QMetaObject::invokeMethod(f->find("profilesNavigator"), "handleBack");
  f->advance(800ms);
  EXPECT_FALSE(f->find("editorPage"));
  EXPECT_TRUE(f->find("profileEditView"));
}

}  // namespace
}  // namespace tw::test
