// The bar search as drawn: the pill, the search's own buttons beside it and, on a compact bar,
// the cancel button are the panes of one goo surface, which is the regular glass while glass is
// on and flat in the raised level's colour while it is off; closed, the surface draws nothing.
// With review shots of the open search, glass on and off.
#include <gtest/gtest.h>

#include <QQuickItem>
#include <cmath>

#include "l10n/app_localizations.h"
#include "support/view_fixture.h"
#include "ui/glass/liquid_glass_pane.h"
#include "ui/goo/goo_surface.h"

namespace tw::ui {
namespace {

using namespace std::chrono_literals;
using test::ViewFixture;

const QByteArray kBarSearchHost = R"(
import QtQuick
import Tarnwick.Ui

Item {
    id: root
    property bool glass: false
    property bool mobile: false
    readonly property color raisedColor: Theme.colors.surfaceColor(SurfaceScope.raisedLevel)
    LiquidGlassScope.enabled: root.glass
    ViewScope.isMobile: root.mobile

    LiquidGlassHost {
        anchors.fill: parent
        glassEnabled: root.glass
        backdrop: art
        Rectangle {
            id: art
            anchors.fill: parent
            color: Theme.colors.surfaceColor(SurfaceLevel.Page)
            // Something behind the glass to refract.
            Repeater {
                model: 8
                Rectangle {
                    required property int index
                    x: index * 60
                    width: 30
                    height: 120
                    color: ["#FF5E5E", "#3D7BFF", "#202020"][index % 3]
                }
            }
        }
        CommonScaffold {
            objectName: "page"
            anchors.fill: parent
            title: "Connections"
            keepSearchInBar: true
            searchState: AppBarSearchState {}
            actions: [ IconButtonData { glyph: "check"; tooltip: "Check"; onPressed: {} } ]
            searchActions: [
                IconButtonData { glyph: "sort"; tooltip: "Sort"; onPressed: {} },
                IconButtonData { glyph: "upDown"; tooltip: "Order"; onPressed: {} }
            ]
        }
    }
}
)";

std::string rectsText(const std::vector<QRectF>& rects) {
  QString out;
  for (const QRectF& r : rects)
    out += QStringLiteral("(%1,%2 %3x%4) ").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
  return out.toStdString();
}

// Within half a pixel.
::testing::AssertionResult closeTo(const std::vector<QRectF>& got,
                                   const std::vector<QRectF>& want) {
  bool same = got.size() == want.size();
  for (size_t i = 0; same && i < got.size(); ++i)
    same = std::abs(got[i].left() - want[i].left()) < 0.5 &&
           std::abs(got[i].right() - want[i].right()) < 0.5 &&
           std::abs(got[i].top() - want[i].top()) < 0.5 &&
           std::abs(got[i].bottom() - want[i].bottom()) < 0.5;
  if (same) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "drawn " << rectsText(got) << "instead of " << rectsText(want);
}

class BarSearchViewTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(fixture.load(kBarSearchHost)); }

  GooSurface* surface() const {
    return qobject_cast<GooSurface*>(fixture.find("scaffoldSearchSurface"));
  }
  QObject* controller() const {
    return fixture.find("page")->property("scaffoldState").value<QObject*>();
  }
  QRectF rect(const char* name) const { return controller()->property(name).toRectF(); }
  std::vector<QRectF> pills() const {
    std::vector<QRectF> out;
    for (const GooPill& p : surface()->currentPills()) out.push_back(p.rect);
    return out;
  }
  void open() {
    QMetaObject::invokeMethod(controller(), "enterSearch");
    fixture.advance(1500ms);
    ASSERT_TRUE(fixture.find("page")->property("searching").toBool());
  }
  void close() {
    QMetaObject::invokeMethod(controller(), "exitSearch");
    fixture.advance(1500ms);
  }

  bool english = (tw::AppLocalizations::load(l10n::Locale{"en", "", ""}), true);
  ViewFixture fixture{{}, QSize{480, 200}};
};

// Open, the surface paints the field's pill and one pill a trailing button, each at its place of
// the open layout (the trailing buttons 12 before the field), and a compact bar's cancel button
// after the field, in reading order mirrored right to left. Closed, it paints nothing.
TEST_F(BarSearchViewTest, TheOpenSearchIsOnePillOfTheSurfaceBesideItsButtons) {
  struct Case {
    bool mobile, rtl;
    const char* what;
  };
  for (const Case& c : {Case{false, false, "wide"}, Case{false, true, "wide, right to left"},
                        Case{true, false, "compact"}, Case{true, true, "compact, right to left"}}) {
    SCOPED_TRACE(c.what);
    fixture.view()->setProperty("mobile", c.mobile);
    fixture.setRightToLeft(c.rtl);
    fixture.settle();
    GooSurface* goo = surface();
    ASSERT_TRUE(goo);
    EXPECT_TRUE(pills().empty()) << "closed, the surface draws nothing: " << rectsText(pills());

    open();
    EXPECT_EQ(GooSurface::of(fixture.find("scaffoldSearchPill")), goo);
    EXPECT_EQ(GooSurface::of(fixture.find("scaffoldSearchCancel")), goo);
    const QRectF field = rect("fieldHome");
    const QRectF trailing = rect("trailingHome");
    const double ext = trailing.height();
    ASSERT_GT(ext, 0);
    EXPECT_DOUBLE_EQ(trailing.width(), 2 * ext + 8) << "two search actions, 8 apart";
    EXPECT_NEAR(c.rtl ? trailing.left() - field.right() : field.left() - trailing.right(), 12, 0.5);
    std::vector<QRectF> want{QRectF(trailing.left(), trailing.top(), ext, ext),
                             QRectF(trailing.right() - ext, trailing.top(), ext, ext), field};
    if (c.mobile) want.push_back(rect("cancelHome"));
    // The surface's rows run left to right.
    std::sort(want.begin(), want.end(),
              [](const QRectF& a, const QRectF& b) { return a.center().x() < b.center().x(); });
    EXPECT_TRUE(closeTo(pills(), want));
    fixture.screenshot(QStringLiteral("bar-search-%1").arg(c.mobile ? "compact" : "wide"));

    close();
    EXPECT_TRUE(pills().empty()) << rectsText(pills());
  }
}

// Partway open the buttons still overlap the pill's edge, so the surface melts them into it.
TEST_F(BarSearchViewTest, TheButtonsMeltOutOfThePillWhileItGrows) {
  QMetaObject::invokeMethod(controller(), "enterSearch");
  fixture.advance(200ms);
  std::vector<QRectF> drawn = pills();
  ASSERT_GE(drawn.size(), 2u) << rectsText(drawn);
  const QRectF pill = drawn.back();
  const QRectF next = drawn[drawn.size() - 2];
  EXPECT_LT(pill.left() - next.right(), 8) << "close enough to join: " << rectsText(drawn);
  fixture.screenshot(QStringLiteral("bar-search-growing"));
}

// Glass on: the regular glass; off: flat in the raised level's colour. Either way one surface.
TEST_F(BarSearchViewTest, TheSurfaceIsRegularGlassOrFlatInTheRaisedColour) {
  struct Case {
    bool glass, dark;
    const char* shot;
  };
  for (const Case& c :
       {Case{false, false, "bar-search-flat"}, Case{false, true, "bar-search-flat"},
        Case{true, false, "bar-search-glass"}, Case{true, true, "bar-search-glass"}}) {
    SCOPED_TRACE(std::string(c.shot) + (c.dark ? " dark" : " light"));
    fixture.view()->setProperty("glass", c.glass);
    fixture.setDark(c.dark);
    fixture.settle();
    GooSurface* goo = surface();
    ASSERT_TRUE(goo);
    EXPECT_EQ(goo->glass(), c.glass);
    EXPECT_EQ(goo->glassPreset(), LiquidGlassPane::Regular);
    if (c.glass) {
      // The surface's one pane, made when glass came on, after the preset was set.
      auto* pane = goo->findChild<LiquidGlassPane*>(QString(), Qt::FindDirectChildrenOnly);
      ASSERT_TRUE(pane);
      EXPECT_EQ(pane->preset(), LiquidGlassPane::Regular);
    }
    EXPECT_EQ(goo->fill(), fixture.view()->property("raisedColor").value<QColor>());
    open();
    fixture.screenshot(QString::fromLatin1(c.shot));
    close();
  }
}

}  // namespace
}  // namespace tw::ui
