// A walk through the editor page by keys and clicks: the page opened in a window through the
// view requests, its view model and text area found, the dialog port recorded.
#pragma once

#include <gtest/gtest.h>

#include <QQmlProperty>
#include <QTest>
#include <chrono>
#include <memory>

#include "editor_fixture.h"
#include "penwright/code_area/code_area.h"
#include "support/recording_dialogs.h"
#include "views/editor/editor_page_view_model.h"
#include "views/shared/editor_requests.h"

namespace tw::test {

struct EditorPageWalk : ::testing::Test {
  ProfilesBench bench;
  std::shared_ptr<RecordingDialogs> dialogs = RecordingDialogs::make();
  std::unique_ptr<ViewFixture> f;
  views::EditorPageViewModel* vm = nullptr;
  penwright::CodeArea* area = nullptr;

  void SetUp() override {
    using namespace std::chrono_literals;
    f = editorFixture(bench, {RecordingDialogs::in(dialogs)});
    ASSERT_NE(f->load(kEditorHost), nullptr);
    // Shortcuts (Ctrl+S) answer only in the active window; on a display without a window
    // manager nothing activates it but a request.
    f->window().requestActivate();
    f->pumpUntil([&] { return f->window().isActive(); }, 5s);
  }
  void TearDown() override {
    AppLocalizations::load(l10n::Locale{"en", "", ""});
    f->unload();
    f->scheduler().runUntilIdle();
    f.reset();
  }
  void open(views::EditorRequest* request) {
    using namespace std::chrono_literals;
    auto opened = f->container().read(views::viewRequestsProvider)->open(request);
    opened.ignore();
    f->advance(600ms);
    QQuickItem* page = f->find("editorPage");
    ASSERT_TRUE(page);
    vm = qobject_cast<views::EditorPageViewModel*>(
        QQmlProperty::read(page, "model").value<QObject*>());
    ASSERT_TRUE(f->pumpUntil([&] { return vm->documentShown(); }, 30s));
    f->advance(100ms);
    area = qobject_cast<penwright::CodeArea*>(f->find("codeArea"));
    ASSERT_TRUE(area);
  }
  penwright::PenwrightController& c() { return vm->controller()->controller(); }
  penwright::TextSelection sel() { return c().selection(); }
  void keys(int key, Qt::KeyboardModifiers mods = {}, int times = 1) {
    using namespace std::chrono_literals;
    for (int i = 0; i < times; ++i) QTest::keyClick(&f->window(), Qt::Key(key), mods);
    f->advance(16ms);
  }
};

}  // namespace tw::test
