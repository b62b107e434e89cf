// The generated Texts asks the text source the app installs, key by key, with its arguments
// typed as the catalog's format gives them, and re-announces every text on the source's word.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <vector>

#include "ui/kit/texts.h"

namespace tw::ui {
namespace {

struct Asked {
  std::string key;
  std::vector<TextArg> args;
};

class TextsSourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TextSource source;
    source.text = [this](std::string_view key, std::span<const TextArg> args) {
      asked.push_back({std::string(key), {args.begin(), args.end()}});
      return std::optional<QString>(QStringLiteral("<%1>").arg(QString::fromUtf8(key)));
    };
    source.localeName = [] { return QStringLiteral("ar"); };
    source.watch = [this](std::function<void()> changed) {
      this->changed = std::move(changed);
      // Dropping the handle ends the watch.
      return std::shared_ptr<void>(static_cast<void*>(this),
                                   [this](void*) { this->changed = nullptr; });
    };
    TextsBase::setSource(std::move(source));
  }
  void TearDown() override { TextsBase::setSource({}); }

  std::vector<Asked> asked;
  std::function<void()> changed;
};

TEST_F(TextsSourceTest, AccessorsAskTheSourceByKeyWithTypedArguments) {
  Texts texts;
  EXPECT_EQ(texts.about(), QStringLiteral("<about>"));
  EXPECT_EQ(texts.batchPreviewTip(2, 3), QStringLiteral("<batchPreviewTip>"));
  texts.accessControlSelectedCount(2.5);
  // A QML number that is whole counts as an integer (plural choice); others stay as they are.
  texts.autoNode(QVariant(4.0));
  texts.autoNode(QVariant(4.5));
  texts.autoNode(QVariant(QStringLiteral("HK")));
  ASSERT_EQ(asked.size(), 6u);
  EXPECT_EQ(asked[0].key, "about");
  EXPECT_TRUE(asked[0].args.empty());
  EXPECT_EQ(asked[1].key, "batchPreviewTip");
  EXPECT_EQ(asked[1].args, (std::vector<TextArg>{qint64(2), qint64(3)}));
  EXPECT_EQ(asked[2].args, (std::vector<TextArg>{2.5}));
  EXPECT_EQ(asked[3].args, (std::vector<TextArg>{qint64(4)}));
  EXPECT_EQ(asked[4].args, (std::vector<TextArg>{4.5}));
  EXPECT_EQ(asked[5].args, (std::vector<TextArg>{QStringLiteral("HK")}));
  EXPECT_EQ(texts.currentLocale(), QStringLiteral("ar"));
  EXPECT_TRUE(texts.rightToLeft());
}

TEST_F(TextsSourceTest, ANewLocaleReannouncesEveryTextUntilTheTextsGo) {
  {
    Texts texts;
    QSignalSpy spy(&texts, &Texts::changed);
    ASSERT_TRUE(changed);
    changed();
    EXPECT_EQ(spy.count(), 1);
  }
  // The watch ends with the singleton.
  EXPECT_FALSE(changed);
}

TEST(TextsWithoutSource, ReadEmptyInsteadOfFailing) {
  TextsBase::setSource({});
  EXPECT_EQ(TextsBase::catalogText("about"), QString());
}

}  // namespace
}  // namespace tw::ui
