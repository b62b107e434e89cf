// The find bar's measures as drawn, wide and narrow: fields as tall as the bar's buttons, the
// compact toggles and their gaps after the counter, the two equal columns with the replacement
// under the query, and the narrow rows 8 apart; every input a pane of the one goo surface the
// rows lie on; with review shots at 420 px (light, dark, mirrored).
#include <gtest/gtest.h>

#include <QQmlProperty>
#include <algorithm>

#include "l10n/app_localizations.h"
#include "penwright/code_area/controller_handle.h"
#include "penwright/document.h"
#include "quor_api/binding/quor_lib.h"
#include "support/view_fixture.h"
#include "ui/goo/goo_surface.h"
#include "views/editor/find_panel_view_model.h"

namespace tw::test {
namespace {

using namespace std::chrono_literals;

constexpr const char* kFindBarHost = R"(
import QtQuick
import Tarnwick.Ui
import Tarnwick.Views.Editor

Rectangle {
    id: root
    property var handle: null
    color: Theme.colors.surface
    FindPanel {
        objectName: "panel"
        width: root.width
        controller: root.handle
    }
}
)";

constexpr double kBarSide = 44, kCompactSide = 32, kRowGap = 8;

struct FindBarLayoutTest : ::testing::TestWithParam<int> {
  std::unique_ptr<ViewFixture> f;
  std::unique_ptr<penwright::ControllerHandle> handle;
  views::FindPanelViewModel* vm = nullptr;

  void SetUp() override {
    AppLocalizations::load(l10n::Locale{"en", "", ""});
    f = std::make_unique<ViewFixture>(std::vector<state::Override>{}, QSize{GetParam(), 200});
    if (!quor::isQuorLibInitialized()) {
      auto init = quor::QuorLib::init();
      f->scheduler().runUntilIdle();
      ASSERT_TRUE(init.isReady());
    }
    handle = std::make_unique<penwright::ControllerHandle>();
    auto doc = penwright::PenwrightDocument::fromText(
        QStringLiteral("mixed-port: 7890\nallow-lan: true\nmode: rule\nlog-level: info\n"));
    f->scheduler().runUntilIdle();
    handle->controller().load(*doc.value());
    doc.value()->dispose();
    ASSERT_NE(f->load(kFindBarHost, {{"handle", QVariant::fromValue(handle.get())}}), nullptr);
    vm = qobject_cast<views::FindPanelViewModel*>(
        QQmlProperty::read(f->find("panel"), "model").value<QObject*>());
    ASSERT_NE(vm, nullptr);
    vm->show(true);
    vm->setQuery(QStringLiteral("e"));
    vm->setReplacement(QStringLiteral("E"));
    f->advance(300ms);
  }
  void TearDown() override {
    f->unload();
    handle.reset();
    f.reset();
  }
  // The named item's box in the bar's coordinates.
  QRectF box(const char* name) const {
    QQuickItem* item = f->find(QString::fromLatin1(name));
    EXPECT_NE(item, nullptr) << name;
    if (!item) return {};
    return item->mapRectToItem(f->find("panel"), QRectF(0, 0, item->width(), item->height()));
  }
};

TEST_P(FindBarLayoutTest, KeepsItsMeasures) {
  const bool wide = GetParam() >= 440 + 2 * 16;
  EXPECT_EQ(vm->wide(), wide);
  const QRectF query = box("findQuery"), replacement = box("findReplacement");
  const QRectF close = box("findClose"), next = box("findNext");
  const QRectF counter = box("findCounter"), matchCase = box("findMatchCase");
  const QRectF regex = box("findRegex"), replaceAll = box("findReplaceAll");

  // The inputs stand as tall as the bar-sized buttons beside them, the toggles are compact.
  for (const QRectF& r : {query, replacement, close, next}) EXPECT_DOUBLE_EQ(r.height(), kBarSide);
  for (const QRectF& r : {matchCase, regex}) {
    EXPECT_DOUBLE_EQ(r.width(), kCompactSide);
    EXPECT_DOUBLE_EQ(r.height(), kCompactSide);
  }
  // The counter's text, 4 after it, the match-case toggle, 2, the regex toggle.
  QQuickItem* counterText = f->find("findCounter");
  const double counterEnd =
      counter.left() + counterText->width() - counterText->property("rightPadding").toDouble();
  EXPECT_DOUBLE_EQ(matchCase.left() - counterEnd, 4);
  EXPECT_DOUBLE_EQ(regex.left() - matchCase.right(), 2);
  EXPECT_LE(regex.right(), query.right());

  // The bar's frame keeps the same room to both sides and above and below its rows.
  const QQuickItem* panel = f->find("panel");
  EXPECT_GE(query.left(), 16);
  EXPECT_DOUBLE_EQ(panel->width() - close.right(), query.left());
  EXPECT_DOUBLE_EQ(panel->height() - replacement.bottom(), query.top());
  if (wide) {
    // Two equal columns, the replacement under the query, 8 apart both ways.
    EXPECT_DOUBLE_EQ(replacement.left(), query.left());
    EXPECT_DOUBLE_EQ(replacement.width(), query.width());
    EXPECT_DOUBLE_EQ(replacement.top() - query.bottom(), kRowGap);
    EXPECT_DOUBLE_EQ(box("findPrevious").left() - query.right(), kRowGap);
    EXPECT_NEAR(replaceAll.right(), close.right(), 0.5);
  } else {
    // Rows 8 apart: the query, the buttons, then the replacement beside its actions.
    EXPECT_DOUBLE_EQ(close.top() - query.bottom(), kRowGap);
    EXPECT_DOUBLE_EQ(replacement.top() - close.bottom(), kRowGap);
    EXPECT_DOUBLE_EQ(box("findReplaceOne").left() - replacement.right(), kRowGap);
    EXPECT_NEAR(replaceAll.right(), query.right(), 0.5);
  }
}

// The inputs, the navigation group, Replace and Close are the pills of one surface, and the
// replace actions one pill as a group; the toggles and the filled buttons are none of their own.
// Hidden controls leave the outline.
TEST_P(FindBarLayoutTest, EachInputIsAPaneOfTheOneSurface) {
  auto* surface = qobject_cast<ui::GooSurface*>(f->find("findSurface"));
  ASSERT_NE(surface, nullptr);
  auto pills = [&] {
    std::vector<QRectF> rects;
    for (const ui::GooPill& p : surface->currentPills()) rects.push_back(p.rect);
    return rects;
  };
  auto drawn = [&](const char* name) {
    QQuickItem* item = f->find(QString::fromLatin1(name));
    const QRectF r = item->mapRectToItem(surface, QRectF(0, 0, item->width(), item->height()));
    const std::vector<QRectF> all = pills();
    return std::find(all.begin(), all.end(), r) != all.end();
  };
  for (const char* input : {"findQuery", "findReplacement"}) {
    EXPECT_EQ(ui::GooSurface::of(f->find(QString::fromLatin1(input))), surface) << input;
    EXPECT_TRUE(drawn(input)) << input;
  }
  for (const char* button : {"findReplaceMode", "findClose"}) EXPECT_TRUE(drawn(button)) << button;
  for (const char* none : {"findMatchCase", "findRegex", "findPrevious", "findReplaceOne"})
    EXPECT_FALSE(drawn(none)) << none;
  EXPECT_EQ(pills().size(), 6u);

  vm->toggleReplaceMode();
  f->settle();
  EXPECT_EQ(pills().size(), 4u) << "query, navigation, Replace, Close";
  vm->setReadOnly(true);
  f->settle();
  EXPECT_EQ(pills().size(), 3u) << "a read-only bar: query, navigation, Close";
  EXPECT_TRUE(drawn("findQuery"));
}

INSTANTIATE_TEST_SUITE_P(Widths, FindBarLayoutTest, ::testing::Values(760, 420),
                         [](const auto& info) { return "w" + std::to_string(info.param); });

TEST(FindBarShots, NarrowLightDarkAndMirrored) {
  AppLocalizations::load(l10n::Locale{"en", "", ""});
  ViewFixture f(std::vector<state::Override>{}, QSize{420, 200});
  if (!quor::isQuorLibInitialized()) {
    auto init = quor::QuorLib::init();
    f.scheduler().runUntilIdle();
    ASSERT_TRUE(init.isReady());
  }
  penwright::ControllerHandle handle;
  auto doc =
      penwright::PenwrightDocument::fromText(QStringLiteral("mode: rule\nlog-level: info\n"));
  f.scheduler().runUntilIdle();
  handle.controller().load(*doc.value());
  doc.value()->dispose();
  ASSERT_NE(f.load(kFindBarHost, {{"handle", QVariant::fromValue(&handle)}}), nullptr);
  auto* vm = qobject_cast<views::FindPanelViewModel*>(
      QQmlProperty::read(f.find("panel"), "model").value<QObject*>());
  ASSERT_NE(vm, nullptr);
  vm->show(true);
  vm->setQuery(QStringLiteral("l"));
  vm->setReplacement(QStringLiteral("L"));
  f.advance(300ms);
  f.screenshot(QStringLiteral("find-420"));
  f.setDark(true);
  f.advance(100ms);
  f.screenshot(QStringLiteral("find-420"));
  f.setDark(false);
  f.setRightToLeft(true);
  f.advance(100ms);
  f.screenshot(QStringLiteral("find-420"));
  f.unload();
}

}  // namespace
}  // namespace tw::test
