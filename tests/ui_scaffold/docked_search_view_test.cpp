// The docked search as drawn: the field and its cancel button are the pills of one goo surface,
// the field giving the cancel button its 60 as it slides in, from either side; the surface is the
// pill glass while glass is on and flat over the dock's shadows while it is off, in the block
// (dark) or card (light) colour; with review shots of each.
#include <gtest/gtest.h>

#include <QQuickItem>
#include <cmath>

#include "l10n/app_localizations.h"
#include "support/view_fixture.h"
#include "ui/goo/goo_surface.h"

namespace tw::ui {
namespace {

using namespace std::chrono_literals;
using test::ViewFixture;

const QByteArray kHost = R"(
import QtQuick
import Tarnwick.Ui

Item {
    id: root
    property bool glass: false
    readonly property color blockColor: Theme.colors.surfaceColor(SurfaceLevel.Block)
    readonly property color cardColor: Theme.colors.surfaceColor(SurfaceLevel.Card)
    LiquidGlassScope.enabled: root.glass

    CommonScaffoldState { id: ctl; docked: true }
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
                model: 6
                Rectangle {
                    required property int index
                    x: index * 70
                    y: 0
                    width: 36
                    height: root.height
                    color: ["#FF5E5E", "#3D7BFF", "#202020"][index % 3]
                }
            }
        }
        ScaffoldDockedSearch {
            objectName: "docked"
            controller: ctl
            width: parent.width
            anchors.bottom: parent.bottom
        }
    }
}
)";

// Within half a pixel: the press a click leaves settles on a spring.
::testing::AssertionResult near(const std::vector<QRectF>& got, const std::vector<QRectF>& want) {
  auto text = [](const std::vector<QRectF>& rects) {
    QString out;
    for (const QRectF& r : rects)
      out += QStringLiteral("(%1,%2 %3x%4) ").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    return out.toStdString();
  };
  bool same = got.size() == want.size();
  for (size_t i = 0; same && i < got.size(); ++i)
    same = std::abs(got[i].left() - want[i].left()) < 0.5 &&
           std::abs(got[i].right() - want[i].right()) < 0.5 &&
           std::abs(got[i].top() - want[i].top()) < 0.5 &&
           std::abs(got[i].bottom() - want[i].bottom()) < 0.5;
  if (same) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "drawn " << text(got) << "instead of " << text(want);
}

class DockedSearchViewTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(fixture.load(kHost)); }

  GooSurface* surface() const {
    return qobject_cast<GooSurface*>(fixture.find("scaffoldDockedSurface"));
  }
  // The pills the surface would paint now, in its coordinates.
  std::vector<QRectF> pills() const {
    std::vector<QRectF> out;
    for (const GooPill& p : surface()->currentPills()) out.push_back(p.rect);
    return out;
  }
  QRectF inSurface(const char* name) const {
    QQuickItem* item = fixture.find(QString::fromLatin1(name));
    return item->mapRectToItem(surface(), QRectF(0, 0, item->width(), item->height()));
  }
  void focusField() {
    fixture.click(fixture.find("scaffoldDockedField"));
    fixture.advance(600ms);
  }

  bool english = (tw::AppLocalizations::load(l10n::Locale{"en", "", ""}), true);
  ViewFixture fixture{{}, QSize{420, 240}};
};

// At rest the field alone fills the surface; in use it ends 60 before the end edge and the cancel
// button stands as a 48 square pill at that edge, on the right or, mirrored, on the left.
TEST_F(DockedSearchViewTest, FieldAndCancelArePillsOfOneSurface) {
  for (const bool rtl : {false, true}) {
    SCOPED_TRACE(rtl ? "right to left" : "left to right");
    fixture.setRightToLeft(rtl);
    fixture.settle();
    GooSurface* goo = surface();
    ASSERT_TRUE(goo);
    QQuickItem* field = fixture.find("scaffoldDockedField");
    EXPECT_EQ(GooSurface::of(field), goo);
    EXPECT_EQ(GooSurface::of(fixture.find("scaffoldDockedCancel")), goo);
    const double width = goo->width();
    EXPECT_DOUBLE_EQ(width, 420 - 32);
    EXPECT_TRUE(near(pills(), {QRectF(0, 0, width, 48)})) << "the cancel is no pill";

    fixture.click(field);
    fixture.advance(120ms);
    EXPECT_EQ(pills().size(), 2u) << "the cancel button melts out of the field";
    fixture.screenshot(QStringLiteral("docked-sliding"));
    fixture.advance(600ms);
    ASSERT_TRUE(field->hasActiveFocus());
    const QRectF fieldPill = rtl ? QRectF(60, 0, width - 60, 48) : QRectF(0, 0, width - 60, 48);
    const QRectF cancelPill = rtl ? QRectF(0, 0, 48, 48) : QRectF(width - 48, 0, 48, 48);
    EXPECT_TRUE(near({inSurface("scaffoldDockedField")}, {fieldPill}));
    // Row order runs left to right.
    EXPECT_TRUE(near(pills(), rtl ? std::vector<QRectF>{cancelPill, fieldPill}
                                  : std::vector<QRectF>{fieldPill, cancelPill}));

    fixture.click(fixture.find("scaffoldDockedCancel"));
    fixture.advance(600ms);
    EXPECT_FALSE(field->hasActiveFocus());
    EXPECT_TRUE(near(pills(), {QRectF(0, 0, width, 48)}));
  }
}

// Glass on: the pill glass, no shadows. Off: flat in the scheme's level with the dock's shadows.
TEST_F(DockedSearchViewTest, TheSurfaceIsGlassOrFlatOverShadows) {
  struct Case {
    bool glass, dark;
    const char* shot;
  };
  for (const Case& c : {Case{false, false, "docked-flat"}, Case{false, true, "docked-flat"},
                        Case{true, false, "docked-glass"}, Case{true, true, "docked-glass"}}) {
    SCOPED_TRACE(std::string(c.shot) + (c.dark ? " dark" : " light"));
    fixture.view()->setProperty("glass", c.glass);
    fixture.setDark(c.dark);
    fixture.settle();
    GooSurface* goo = surface();
    ASSERT_TRUE(goo);
    EXPECT_EQ(goo->glass(), c.glass);
    EXPECT_EQ(goo->shadows().empty(), c.glass);
    const QColor level =
        fixture.view()->property(c.dark ? "blockColor" : "cardColor").value<QColor>();
    EXPECT_EQ(goo->fill(), level);
    focusField();
    fixture.screenshot(QString::fromLatin1(c.shot));
    fixture.find("scaffoldDockedField")->setFocus(false);
    fixture.advance(600ms);
  }
}

}  // namespace
}  // namespace tw::ui
