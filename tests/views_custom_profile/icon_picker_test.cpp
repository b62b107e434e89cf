// The icon picker: the Suggested icons ranked by name then the recent ones, the source it opens
// on, the current icon's description, the search across sources, and the view model over a real
// database (matching on a worker from 1,000 icons on, keeping only the answer for the current
// name; forgetting a recent icon; the URL dialog; remove).
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "../views_profiles/bench_model_test.h"
#include "database/database.h"
#include "database/icons_dao.h"
#include "l10n/app_localizations.h"
#include "providers/config/settings_providers.h"
#include "providers/database/database_provider.h"
#include "providers/database/library_providers.h"
#include "support/recording_dialogs.h"
#include "support/view_fixture.h"
#include "views/custom_profile/icon_picker.h"
#include "views/custom_profile/icon_picker_view_model.h"

namespace tw::test::icon_picker {
namespace {

using views::IconPickerViewModel;
using Names = std::vector<std::string>;

// The URL is derived from the name, so icons of the same name in two sets have the same URL. The
// tests that expect an icon to be listed once depend on this.
IconSetIcon icon(const std::string& name) { return {name, "https://i.example/" + name}; }

IconSet set(int64_t id, const std::string& name, std::vector<IconSetIcon> icons) {
  IconSet s;
  s.id = id;
  s.name = name;
  s.icons = std::move(icons);
  return s;
}

// An icon without a name is given by its URL, which is how the data URI shows up in the expected
// lists.
Names namesOf(const std::vector<IconSetIcon>& icons) {
  Names out;
  for (const IconSetIcon& i : icons) out.push_back(i.name.empty() ? i.url : i.name);
  return out;
}

// The set holds its icons in the order tv, streamvideo_hd, video, stream_video, so the expected
// order can only come from the ranking and not from the set.
TEST(IconPickerSources, SuggestedRanksByNameThenAddsTheRecentIcons) {
  const std::vector<IconSet> sets = {set(
      1, "Media",
      {icon("tv.png"), icon("streamvideo_hd.svg"), icon("video.png"), icon("stream_video.svg")})};
  const auto icons = views::iconsOfSets(sets);
  struct Case {
    const char* what;
    std::string name;
    Names recent;
    Names want;
  };
  // In the last case the recent video.png has the same URL as the set's icon. It therefore keeps
  // its place by rank, second, and just x.png is added at the end.
  const std::vector<Case> cases = {
      {"exact, contained, containing; two characters match nothing",
       "Stream Video",
       {},
       {"stream_video.svg", "video.png", "streamvideo_hd.svg"}},
      {"a name of punctuation suggests nothing by name; the recent icons still come, newest first, "
       "a data URI nameless",
       "-- !! --",
       {"https://r.example/a/old.png", "data:image/png;base64,AAAA"},
       {"old.png", "data:image/png;base64,AAAA"}},
      {"a recent icon that is also a set's icon is listed once, as the set's",
       "Stream Video",
       {"https://i.example/video.png", "https://r.example/x.png"},
       {"stream_video.svg", "video.png", "streamvideo_hd.svg", "x.png"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    const auto sources =
        views::iconSourcesOf(sets, scoreFor(icons, k.name), k.recent, k.name, "Suggested");
    // Suggested comes first and the set after it, keyed by its id as text. The count is asserted
    // because the lines below index both.
    ASSERT_EQ(sources.size(), 2u);
    EXPECT_EQ(sources[0].key, views::kSuggestedSource);
    EXPECT_EQ(namesOf(sources[0].icons), k.want);
    EXPECT_EQ(sources[1].key, "1");
  }
  // Nothing suggested and no set with icons: no source at all.
  EXPECT_TRUE(
      views::iconSourcesOf({set(2, "Empty", {})}, std::vector<IconMatch>{}, {}, "x", "S").empty());
}

// No matches are passed in, so Suggested holds nothing but the recent hk.svg. The three sources
// are then Suggested, A with key "1" and B with key "2".
TEST(IconPickerSources, OpensOnTheSetHoldingTheIconAndSearchesEachIconOnce) {
  const std::vector<IconSet> sets = {set(1, "A", {icon("hk.png"), icon("us_west.png")}),
                                     set(2, "B", {icon("hk.png"), icon("hk_2.png")})};
  const auto sources = views::iconSourcesOf(sets, std::vector<IconMatch>{},
                                            {"https://r.example/hk.svg"}, "x", "Suggested");
  ASSERT_EQ(sources.size(), 3u);
  // hk.png is in both sets, so the test asks for hk_2.png, which B alone holds. An unknown URL and
  // an empty one both fall back to Suggested.
  EXPECT_EQ(views::initialSourceKey(sources, "https://i.example/hk_2.png"), "2");
  EXPECT_EQ(views::initialSourceKey(sources, "https://elsewhere.example/a.png"),
            views::kSuggestedSource);
  EXPECT_EQ(views::initialSourceKey(sources, ""), views::kSuggestedSource);

  const auto found = views::searchIconSources(sources, {"hk"});
  ASSERT_EQ(found.size(), 3u);
  EXPECT_EQ(namesOf(found[0].icons), Names{"hk.svg"});
  EXPECT_EQ(namesOf(found[1].icons), Names{"hk.png"});
  EXPECT_EQ(namesOf(found[2].icons), Names{"hk_2.png"}) << "B's hk.png was shown under A";
  // An icon has to match both words. Sources without a hit are left out of the result, so index 0
  // is A here and not Suggested.
  EXPECT_EQ(namesOf(views::searchIconSources(sources, {"us", "west"})[0].icons),
            Names{"us_west.png"});
  EXPECT_TRUE(views::searchIconSources(sources, {"nothing"}).empty());
}

// A set's icon is titled by its name, with underscores as spaces and no extension, above the set's
// name. Another URL gives its file name without extension or query, above the host. With no file
// name, the trimmed URL itself is the title.
TEST(IconPickerSources, DescribesTheCurrentIcon) {
  const std::vector<IconSet> sets = {set(1, "Flags", {icon("hong_kong.png")})};
  struct Case {
    std::string value;
    views::IconDescription want;
  };
  const std::vector<Case> cases = {
      {"https://i.example/hong_kong.png", {"hong kong", "Flags"}},
      {"data:image/png;base64,AAAA", {"Local image", ""}},
      {"https://cdn.example/icons/netflix.svg?v=2", {"netflix", "cdn.example"}},
      {"  https://cdn.example/  ", {"https://cdn.example/", ""}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.value);
    const auto d = views::describeIcon(k.value, sets, "Local image");
    EXPECT_EQ(d.title, k.want.title);
    // An empty subtitle in the table means it is not compared, so the data URI and the bare host
    // are checked by title alone.
    if (!k.want.subtitle.empty()) EXPECT_EQ(d.subtitle, k.want.subtitle);
  }
}

struct IconPicker : BenchModelTest {
  // The result of the write is ignored, but idle() lets it finish, so a picker made afterwards
  // finds the icon among the recent ones.
  void record(const std::string& url) {
    c().read(databaseProvider)->iconRecordsDao().put(url).ignore();
    idle();
  }
  // The first and last fillers are overwritten, not added to, so the set has exactly count icons:
  // many(1, 999) stays one below the worker's threshold. count must be at least 1, because front()
  // and back() need an element; with 1, youtube.png replaces netflix.png.
  static IconSet many(int64_t id, int count) {
    std::vector<IconSetIcon> icons;
    for (int i = 0; i < count; ++i) icons.push_back(icon("filler_" + std::to_string(i) + ".png"));
    icons.back() = icon("netflix.png");
    icons.front() = icon("youtube.png");
    return set(id, "Many", icons);
  }
  // Returns without running the scheduler, so a test can look at the picker before its matches
  // arrive. Callers that want the settled state call idle() themselves.
  std::unique_ptr<IconPickerViewModel> picker(const QString& value, const QString& name) {
    auto vm = std::make_unique<IconPickerViewModel>(&c());
    vm->setValue(value);
    vm->setName(name);
    return vm;
  }
  // Reads the labels a user sees, so netflix.png comes back as "netflix".
  static Names tileNames(const IconPickerViewModel& vm) {
    Names out;
    for (int i = 0; i < static_cast<int>(vm.tiles().size()); ++i)
      out.push_back(vm.tileLabel(i).toStdString());
    return out;
  }
};

// The two halves sit on either side of the limit: 999 icons are matched inline, 1,000 on the
// worker.
TEST_F(IconPicker, MatchesOnAWorkerFromAThousandIconsAndKeepsOnlyTheNewestAnswer) {
  c().notifier(iconSetsProvider).put(many(1, 999));
  idle();
  auto inline999 = picker("", "Netflix");
  idle();
  EXPECT_FALSE(inline999->matchedOnWorker());
  EXPECT_EQ(tileNames(*inline999), Names{"netflix"});

  c().notifier(iconSetsProvider).put(many(2, 1000));
  idle();
  auto vm = picker("", "Netflix");
  // Both states are read before idle(), which would deliver the answer and end the loading.
  EXPECT_TRUE(vm->matchedOnWorker());
  EXPECT_TRUE(vm->loading()) << "no matches yet: nothing shown";
  // The name changes before the answer arrives: only the answer for YouTube counts.
  vm->setName("YouTube");
  idle();
  EXPECT_FALSE(vm->loading());
  // The set has an icon for either name, so if the earlier Netflix answer were kept, "netflix"
  // would show up among the tiles.
  EXPECT_EQ(tileNames(*vm), (Names{"youtube"}));
  EXPECT_EQ(vm->sourceRows().front().label, "Suggested");
  EXPECT_TRUE(vm->sourceRows().front().selected);
}

// Goes through the empty states in turn: no sets at all, then a set with a match for "Stream",
// which clears the text, then a search without hits.
TEST_F(IconPicker, SaysWhatIsMissingAndSearchesAcrossSources) {
  auto vm = picker("", "Stream");
  idle();
  EXPECT_EQ(vm->emptyText(), "No icon sets yet. Add them in Custom profile resources → Icon sets");
  c().notifier(iconSetsProvider).put(set(1, "A", {icon("stream.png"), icon("tv.png")}));
  idle();
  EXPECT_TRUE(vm->emptyText().isEmpty());
  vm->search("zzz");
  EXPECT_EQ(vm->emptyText(), "No matching results");
  // tv.png has nothing to do with the name "Stream", so the hit comes from searching set A, and
  // the upper-case query shows that case is ignored.
  vm->search("TV");
  EXPECT_EQ(tileNames(*vm), Names{"tv"});
  // One hit takes two lines, the first of them carrying the name of its source as a header.
  ASSERT_EQ(vm->lineRows().size(), 2u);
  EXPECT_EQ(vm->lineRows()[0].header, "A");
}

TEST_F(IconPicker, ForgetsOnlyRecentIconsAfterAsking) {
  c().notifier(iconSetsProvider).put(set(1, "A", {icon("stream.png")}));
  record("https://r.example/old_one.png");
  auto vm = picker("", "Stream");
  idle();
  // Suggested: the matched set icon, then the recent one.
  ASSERT_EQ(tileNames(*vm), (Names{"stream", "old one"}));
  // Tile 0 is there because the set's icon matches the name. It has no recent record to delete, so
  // forget(0) does not even open a dialog.
  EXPECT_FALSE(vm->forgettable(0)) << "suggested by its name only";
  vm->forget(0);
  EXPECT_TRUE(dialogs->shown.empty());

  ASSERT_TRUE(vm->forgettable(1));
  // Forgetting waits for the dialog: the first idle() brings it up, and the tile goes after
  // answer(true) and another idle().
  vm->forget(1);
  idle();
  ASSERT_EQ(dialogs->shown.size(), 1u);
  EXPECT_EQ(dialogs->shown[0].text, "Are you sure you want to delete this old one?");
  EXPECT_TRUE(dialogs->shown[0].destructive);
  dialogs->answer(true);
  idle();
  EXPECT_EQ(tileNames(*vm), Names{"stream"});
  // Queries the table itself, since a tile missing from the view would not prove that the record
  // was deleted. The result can be read once idle() has run the query.
  auto left = c().read(databaseProvider)->iconRecordsDao().query();
  idle();
  EXPECT_TRUE(left.value().empty());
}

TEST_F(IconPicker, ClosesWithTheChoiceTheEmptyTextOrATypedUrl) {
  c().notifier(iconSetsProvider).put(set(1, "A", {icon("a.png"), icon("b.png")}));
  // The name "x" matches nothing and there are no recent icons, so the tiles are those of set A in
  // order: a.png at 0 and the current b.png at 1.
  auto vm = picker("https://i.example/b.png", "x");
  idle();
  EXPECT_EQ(vm->currentTitle(), "b");
  EXPECT_EQ(vm->currentSubtitle(), "A");
  EXPECT_TRUE(vm->tileSelected(1));
  // The picker reports a choice through this signal's argument and does not close itself, so one
  // view model can go through three outcomes: a URL for pick, an empty text for remove, and the
  // typed URL once the dialog is answered.
  QSignalSpy closed(vm.get(), &IconPickerViewModel::closeRequested);
  vm->pick(0);
  vm->remove();
  vm->askUrl();
  idle();
  ASSERT_EQ(dialogs->shown.size(), 1u);
  EXPECT_EQ(dialogs->shown[0].title, "Icon URL");
  // Still b.png after pick(0) and remove(): they emit their choice but leave the picker's own
  // value as it was.
  EXPECT_EQ(dialogs->shown[0].text, "https://i.example/b.png") << "prefilled with the URL";
  // A reference into dialogs->shown, so it is used up before the dialog is answered. The validator
  // returns the message to show, and an empty one accepts the input.
  const auto& check = dialogs->shown[0].validator;
  EXPECT_EQ(check("  "), "URL cannot be empty");
  EXPECT_EQ(check("not a url"), "URL must be a URL");
  EXPECT_EQ(check("https://x.example/i.png"), "");
  // The blanks around the typed URL are expected to be gone from the third signal.
  dialogs->answer(QStringLiteral("  https://x.example/i.png "));
  idle();
  ASSERT_EQ(closed.size(), 3);
  EXPECT_EQ(closed[0][0].toString(), "https://i.example/a.png");
  EXPECT_EQ(closed[1][0].toString(), "");
  EXPECT_EQ(closed[2][0].toString(), "https://x.example/i.png");
}

}  // namespace
}  // namespace tw::test::icon_picker
