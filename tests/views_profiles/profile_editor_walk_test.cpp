// A profile's file in the configuration editor over the stand-in core, walked as a user walks it:
// the profile's edit page opens the file; Ctrl+S on text the core cannot read shows the core's own
// words with the editor kept open and its edits in it; leaving with edits asks whether to keep
// them, where kept edits the core refuses stay in the editor, dropped ones leave the file as it
// was, and kept ones the core reads reach the file once the profile is saved.
#include <gtest/gtest.h>

#include <QDir>
#include <QKeyEvent>
#include <QPointer>

#include <fstream>
#include <sstream>

#include "profiles_core_walk.h"
#include "providers/app/runtime_providers.h"
#include "providers/database/profiles_provider.h"
#include "views/editor/editor_page_view_model.h"

namespace tw::test {
namespace {

using namespace std::chrono_literals;

constexpr char kProfile[] =
    "mixed-port: 0\n"
    "mode: rule\n"
    "proxies:\n"
    "  - {name: node, type: ss, server: 127.0.0.1, port: 9, cipher: aes-128-gcm, password: x}\n"
    "proxy-groups:\n"
    "  - {name: Proxy, type: select, proxies: [DIRECT, node]}\n"
    "rules:\n"
    "  - MATCH,Proxy\n";

class ProfileEditorWalk : public ProfilesCoreWalk {
 protected:
  views::EditorPageViewModel* editor() {
    QQuickItem* item = f->find("editorPage");
    if (!item || !item->isVisible()) return nullptr;
    return qobject_cast<views::EditorPageViewModel*>(item->property("model").value<QObject*>());
  }
  // The text of the question or alert on screen, empty when none is.
  QString dialogText() {
    QQuickItem* text = f->findWhere(
        [](QQuickItem* i) { return i->objectName() == "portQuestionText" && i->isVisible(); });
    return text ? text->property("text").toString() : QString();
  }
  bool offersCancel() {
    return f->findWhere([](QQuickItem* i) {
      return i->objectName() == "portQuestionCancel" && i->isVisible();
    }) != nullptr;
  }
  // Answers the dialog shown and waits until it has gone, whatever opens next.
  void answer(bool confirm) {
    QPointer<QQuickItem> text = f->findWhere(
        [](QQuickItem* i) { return i->objectName() == "portQuestionText" && i->isVisible(); });
    QQuickItem* button = f->findWhere([confirm](QQuickItem* i) {
      return i->objectName() == (confirm ? "portQuestionConfirm" : "portQuestionCancel") &&
             i->isVisible();
    });
    ASSERT_TRUE(text && button) << (confirm ? "no confirm" : "no cancel");
    f->click(button);
    until([&] { return !text || !text->isVisible(); }, "the dialog closed");
  }
  void openEditor() {
    QQuickItem* row = f->find("profileFileRow");
    ASSERT_TRUE(row);
    f->click(row);
    until(
        [&] {
          auto* vm = editor();
          return vm && vm->documentShown();
        },
        "the editor showing the file");
  }
  // Typed at the start of the text, as the input method hands a commit over.
  void typeAtStart(const QString& text) {
    editor()->controller()->controller().handleInsertion(
        0, text, penwright::TextSelection::collapsed(static_cast<int>(text.size())));
    f->advance(100ms);
  }
  void ctrlS() {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_S, Qt::ControlModifier);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_S, Qt::ControlModifier);
    QCoreApplication::sendEvent(&f->window(), &press);
    QCoreApplication::sendEvent(&f->window(), &release);
  }
  std::string verdictOf(const std::string& text) {
    auto checked = controller->validateConfigWithData(text);
    waitFor(checked);
    return checked.value();
  }
  std::string stored() {
    for (const Profile& p : f->container().read(profilesProvider))
      if (p.label == "office") {
        std::ifstream in(bench.paths->getProfilePath(std::to_string(p.id)));
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
      }
    return {};
  }
  // What is on screen in each look: light and dark, English and Arabic mirrored, 1280 and 420
  // wide; back to the walk's own look after.
  void shots(const QString& name) {
    struct Look {
      const char* suffix;
      bool dark;
      bool arabic;
      int width;
    };
    for (const Look& l :
         {Look{"", false, false, 1280}, Look{"", true, false, 1280}, Look{"", false, true, 1280},
          Look{"-compact", false, false, 420}, Look{"-compact", true, true, 420}}) {
      const char* locale = l.arabic ? "ar" : "en";
      AppLocalizations::load(l10n::Locale{locale, "", ""});
      f->container().notifier(loadedLocaleProvider).setValue(std::string(locale));
      f->setRightToLeft(l.arabic);
      f->setDark(l.dark);
      f->resize({l.width, 700});
      f->advance(400ms);
      f->screenshot(name + l.suffix);
    }
    AppLocalizations::load(l10n::Locale{"en", "", ""});
    f->container().notifier(loadedLocaleProvider).setValue(std::string("en"));
    f->setRightToLeft(false);
    f->setDark(false);
    f->resize({1000, 700});
    f->advance(400ms);
  }
  QQuickItem* card() {
    return f->findWhere([](QQuickItem* i) {
      return i->objectName().startsWith("profileCard_") && i->isVisible() &&
             i->property("label").toString() == "office";
    });
  }
};

TEST_F(ProfileEditorWalk, ARefusedSaveShowsTheCoresWordsAndLeavingWithEditsAsks) {
  ASSERT_TRUE(f->load(kProfilesWalkHost));
  f->advance(600ms);
  const auto local = bench.home / "office.yaml";
  std::ofstream(local) << kProfile;
  bench.chosenFiles.push_back(local.string());
  f->click(f->find("profilesAdd"));
  f->advance(500ms);
  pick("Import from file");
  until([&] { return card() != nullptr; }, "the file's card");
  ASSERT_EQ(stored(), kProfile);
  QMetaObject::invokeMethod(card(), "openAt", Q_ARG(QPointF, QPointF(20, 20)), Q_ARG(bool, false));
  f->advance(500ms);
  pick("Edit");
  ASSERT_TRUE(f->find("profileEditView"));
  openEditor();

  // An unclosed list: text the core cannot read.
  const QString broken = QStringLiteral("hosts: [\n");
  typeAtStart(broken);
  const std::string refusal = verdictOf(broken.toStdString() + kProfile);
  ASSERT_FALSE(refusal.empty()) << "the stand-in core read the broken text";
  ctrlS();
  until([&] { return !dialogText().isEmpty(); }, "the core's alert");
  EXPECT_EQ(dialogText().toStdString(), refusal);
  EXPECT_FALSE(dialogText().contains(QDir::tempPath())) << "no file of the client's own is named";
  EXPECT_FALSE(offersCancel()) << "an alert, not a question";
  f->advance(800ms);
  shots("editor-walk-refused");
  answer(true);
  ASSERT_NE(editor(), nullptr) << "the editor stays open";
  EXPECT_TRUE(editor()->isDirty()) << "with its edits";
  EXPECT_EQ(stored(), kProfile);

  struct Leave {
    const char* name;
    bool keep;
    bool refused;  // the core refuses what is kept: its alert, and the editor stays
  };
  for (const Leave& l :
       {Leave{"kept, and refused again", true, true}, Leave{"dropped", false, false}}) {
    SCOPED_TRACE(l.name);
    back();
    until([&] { return !dialogText().isEmpty(); }, "the question on leaving");
    EXPECT_EQ(dialogText(), "Cache the changes?");
    EXPECT_TRUE(offersCancel());
    answer(l.keep);
    if (l.refused) {
      until([&] { return !dialogText().isEmpty(); }, "the core's alert");
      EXPECT_EQ(dialogText().toStdString(), refusal);
      answer(true);
      f->advance(800ms);
      ASSERT_NE(editor(), nullptr) << "the editor stays open";
      EXPECT_TRUE(editor()->isDirty());
    } else {
      until([&] { return editor() == nullptr; }, "the editor closed");
    }
    EXPECT_EQ(stored(), kProfile) << "the file is as it was";
  }

  // Edits the core reads, kept on leaving, are the profile's once it is saved.
  openEditor();
  typeAtStart(QStringLiteral("# kept\n"));
  back();
  until([&] { return !dialogText().isEmpty(); }, "the question on leaving");
  answer(true);
  until([&] { return editor() == nullptr; }, "the editor closed with its edits kept");
  EXPECT_EQ(stored(), kProfile) << "nothing stored before the profile's own save";
  f->click(f->button("Save"));
  until([&] { return stored() == std::string("# kept\n") + kProfile; }, "the kept edit stored");
}

}  // namespace
}  // namespace tw::test
