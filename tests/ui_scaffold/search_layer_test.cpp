// The bar search's geometry: the open layout on wide and compact bars, in both directions, the
// origin the field grows from, and where the pieces are drawn at the rest frames.
#include <gtest/gtest.h>

#include "ui/scaffold/search_layer_layout.h"
#include "ui/scaffold/search_origin.h"

namespace tw::ui {
namespace {

// Every bar here is 72 high, so a 44 piece centred in it starts at (72 - 44) / 2 = 14, the top
// that recurs in the expected rectangles.
constexpr double kExt = 44;

// The compact flag reaches the layout only through `cancel`: a bar with a cancel button is the
// compact one. The width alone does not choose between the two forms.
SearchLayerInput bar(double width, bool compact, double trailing = 0, bool rtl = false) {
  SearchLayerInput in;
  in.bar = QSizeF(width, 72);
  in.extent = kExt;
  in.cancel = compact;
  in.trailingWidth = trailing;
  in.rightToLeft = rtl;
  return in;
}

TEST(SearchLayerLayout, AWideFieldIsAtMost280AtTheEnd) {
  // The field ends 20 short of the bar's end: 900 - 20 = 880, and 880 - 280 = 600 is its left
  // edge. The trailing piece then starts at 600 - 12 - 44 = 544.
  const auto l = SearchLayerLayout::make(bar(900, false, kExt));
  EXPECT_EQ(l.field, QRectF(600, 14, 280, 44));
  EXPECT_EQ(l.trailing, QRectF(600 - 12 - kExt, 14, kExt, 44)) << "12 to the field's left";
  // A narrow wide bar lets the field shrink to what is left.
  const auto narrow = SearchLayerLayout::make(bar(300, false));
  // With the 20 margin kept on both sides, 300 - 40 = 260 remains, which is below the cap of 280.
  EXPECT_EQ(narrow.field, QRectF(20, 14, 260, 44));
}

TEST(SearchLayerLayout, ACompactBarEndsWithTheCancelButton) {
  const auto l = SearchLayerLayout::make(bar(420, true));
  // The compact margin is 16 instead of 20. The button therefore starts at 420 - 16 - 44 = 360,
  // and the field runs from 16 to 348, a width of 332.
  EXPECT_EQ(l.cancel, QRectF(420 - 16 - kExt, 14, kExt, 44));
  EXPECT_EQ(l.field, QRectF(16, 14, l.cancel.left() - 12 - 16, 44));
}

// Mirroring reflects each rectangle about the bar's width, so its old right edge gives the new
// left one: a cancel button spanning 360 to 404 lands on 16 to 60.
TEST(SearchLayerLayout, RightToLeftMirrorsEveryRectangle) {
  // A trailing width is passed as well, so the comparison covers a field, a trailing piece and a
  // cancel button together.
  const auto ltr = SearchLayerLayout::make(bar(420, true, kExt));
  const auto rtl = SearchLayerLayout::make(bar(420, true, kExt, true));
  for (auto [a, b] : {std::pair{ltr.field, rtl.field}, std::pair{ltr.trailing, rtl.trailing},
                      std::pair{ltr.cancel, rtl.cancel}}) {
    EXPECT_DOUBLE_EQ(b.left(), 420 - a.right());
    EXPECT_DOUBLE_EQ(b.width(), a.width());
  }
}

TEST(SearchLayerLayout, TheFieldNeverTurnsInsideOut) {
  // The trailing pieces take 3 * 44 + 16 = 148, more than the whole 120 bar, so plain subtraction
  // would give the field a negative width.
  const auto l = SearchLayerLayout::make(bar(120, true, 3 * kExt + 16));
  EXPECT_GE(l.field.width(), 0);
}

TEST(SearchOrigin, AGroupedSearchButtonLeavesTheRestOfTheGroup) {
  // Search button on the left of its neighbour, as in left-to-right text.
  const QRectF group(700, 14, 88, 44), search(700, 14, 44, 44), leading(16, 14, 44, 44);
  // The group spans 700 to 788 and the search button its first half. What stays behind is the
  // neighbour at 744, and that is the home the pill returns to.
  const auto o = SearchOrigin::measure(group, search, leading, kExt);
  ASSERT_TRUE(o);
  EXPECT_FALSE(o->single);
  EXPECT_EQ(o->start, group);
  EXPECT_EQ(o->home, QRectF(744, 14, 44, 44));
  EXPECT_EQ(o->pinch, leading);
  // The origin is interpolated from start to home: halfway, the left edge is (700 + 744) / 2 = 722
  // and the width (88 + 44) / 2 = 66, so the right edge stays at 788.
  EXPECT_EQ(o->at(0.5), QRectF(722, 14, 66, 44));
  // Mirrored: the search button on the right.
  const auto m = SearchOrigin::measure(group, QRectF(744, 14, 44, 44), std::nullopt, kExt);
  // Without a leading rectangle the origin is still valid; it only lacks a pinch target.
  EXPECT_EQ(m->start, group);
  EXPECT_EQ(m->home, QRectF(700, 14, 44, 44));
  EXPECT_FALSE(m->pinch);
}

TEST(SearchOrigin, ALoneButtonIsItsOwnHomeAndNothingMeansNoOrigin) {
  const QRectF lone(800, 14, 44, 44);
  const auto o = SearchOrigin::measure(lone, std::nullopt, std::nullopt, kExt);
  ASSERT_TRUE(o);
  EXPECT_TRUE(o->single);
  EXPECT_EQ(o->start, lone);
  EXPECT_EQ(o->home, lone);
  EXPECT_DOUBLE_EQ(o->toField(), 0);
  // `toField` is the signed distance between centres: the field's is 500 + 140 = 640 and the
  // button's 800 + 22 = 822, giving -182. Until a field is supplied it is 0, as checked just
  // before.
  EXPECT_DOUBLE_EQ(o->withField(QRectF(500, 14, 280, 44)).toField(), 640 - 822);
  // The first rectangle decides whether there is an origin at all; the other two cannot stand in
  // for it.
  EXPECT_FALSE(SearchOrigin::measure(std::nullopt, lone, lone, kExt));
}

// The growth is the smaller of 16 and a quarter of the longest side, so the two rules meet at 64.
// A 44 square gains 11, spread evenly around its centre as 5.5 on each side, while a 280 field
// gains the full 16.
TEST(SearchGeometry, LiftAddsSixteenToTheLongestSideAtMostAQuarter) {
  EXPECT_EQ(liftedRect(QRectF(0, 0, 44, 44), 1), QRectF(-5.5, -5.5, 55, 55)) << "a quarter of 44";
  const QRectF wide = liftedRect(QRectF(0, 0, 280, 44), 1);
  EXPECT_DOUBLE_EQ(wide.width(), 296);
  EXPECT_DOUBLE_EQ(liftedRect(QRectF(0, 0, 20, 20), 1).width(), 25) << "capped at a quarter";
}

TEST(SearchLayerFrame, RestFramesPlaceThePillAtTheButtonAndAtTheField) {
  const SearchLayerInput in = bar(900, false, kExt);
  const auto l = SearchLayerLayout::make(in);
  // This button ends at 836 + 44 = 880, exactly where the field ends, so the fallback square
  // checked last lands on the same place as the measured button.
  const QRectF lone(836, 14, 44, 44);
  const auto origin = SearchOrigin::measure(lone, std::nullopt, std::nullopt, kExt);
  const auto open = searchLayerFrame(in, l, origin, SearchFrame::openRest());
  EXPECT_EQ(open.pill, l.field);
  EXPECT_EQ(open.trailing, l.trailing);
  const auto closed = searchLayerFrame(in, l, origin, SearchFrame::closedRest());
  EXPECT_EQ(closed.pill, lone);
  EXPECT_DOUBLE_EQ(closed.trailing.width(), 0) << "the side pieces shrink away";
  // With nothing measured the pill starts from a button-sized square at the field's end.
  const auto bare = searchLayerFrame(in, l, std::nullopt, SearchFrame::closedRest());
  EXPECT_EQ(bare.pill, QRectF(880 - kExt, 14, kExt, 44));
}

TEST(SearchLayerFrame, ThePinchPullsThePillToTheLeadingSquare) {
  const SearchLayerInput in = bar(420, true);
  const auto l = SearchLayerLayout::make(in);
  const auto origin =
      SearchOrigin::measure(QRectF(360, 14, 44, 44), std::nullopt, QRectF(16, 14, 44, 44), kExt);
  SearchFrame f = SearchFrame::closedRest();
  // Only `home` is changed from the closed rest frame, so the move from the button at 360 to the
  // square at 16 can come from that channel alone.
  f[SearchChannel::home] = 1;
  EXPECT_EQ(searchLayerFrame(in, l, origin, f).pill, QRectF(16, 14, 44, 44));
}

TEST(SearchSwell, OnlyALoneButtonFollowsTheOrigin) {
  // Both channels are set to values that would show in the result, so the group case below proves
  // that they are ignored without an origin.
  SearchFrame f = SearchFrame::closedRest();
  f[SearchChannel::shift] = 0.5;
  f[SearchChannel::scale] = 0.25;
  const auto origin =
      SearchOrigin::measure(QRectF(800, 14, 44, 44), std::nullopt, std::nullopt, kExt)
          ->withField(QRectF(500, 14, 200, 44));
  const SearchSwell lone = searchSwell(44, 0, 1, f, origin);
  // The field's centre is 500 + 100 = 600 and the button's 822; half of that -222 gives a shift of
  // -111.
  EXPECT_DOUBLE_EQ(lone.shift, (600 - 822) * 0.5);
  // Two factors multiply: the lift of a 44 button, capped at a quarter, and the scale channel, so
  // 1.25 * 0.25 = 0.3125.
  EXPECT_DOUBLE_EQ(lone.scale, (1 + 0.25) * 0.25);
  const SearchSwell group = searchSwell(88, 44, 1, f, std::nullopt);
  EXPECT_DOUBLE_EQ(group.shift, 0);
  // The lift is measured against the group's 88 width, where 16 / 88 is under the quarter cap, so
  // the full 16 applies.
  EXPECT_DOUBLE_EQ(group.scale, 1 + 16.0 / 88);
}

TEST(SearchSwell, TrailingWidthCountsJoinedPairsOnce) {
  EXPECT_DOUBLE_EQ(searchTrailingWidth(0, 0, kExt), 0);
  EXPECT_DOUBLE_EQ(searchTrailingWidth(1, 1, kExt), kExt);
  // Three buttons in two clusters have one gap of 8 between them: 132 + 8 = 140. The joined pair
  // adds no gap of its own.
  EXPECT_DOUBLE_EQ(searchTrailingWidth(3, 2, kExt), 3 * kExt + 8);
}

}  // namespace
}  // namespace tw::ui
