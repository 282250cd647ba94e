#include "apps/desktop/options.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "apps/desktop/data_files.h"
#include "apps/desktop/desktop_services.h"

namespace {

using desktop::parseOptions;

TEST(DesktopOptions, EveryOptionIsRead) {
  const auto parsed = parseOptions(
      {"--data-dir", "/tmp/d",     "--fresh",  "--record", "in.txt",         "--screenshot", "s.png",
       "--after",    "2.5",        "--scene",  "MainMenu", "--seed",         "42",           "--size",
       "360x640",    "--software", "--replay", "r.txt",    "--expect-scene", "Splash"});
  ASSERT_TRUE(parsed.options) << parsed.error;
  const desktop::Options& o = *parsed.options;
  EXPECT_EQ(o.dataDir, "/tmp/d");
  EXPECT_TRUE(o.fresh);
  EXPECT_EQ(o.recordFile, "in.txt");
  EXPECT_EQ(o.replayFile, "r.txt");
  EXPECT_FALSE(o.fastReplay);
  EXPECT_EQ(o.screenshotFile, "s.png");
  EXPECT_EQ(o.screenshotAfter, 2.5);
  EXPECT_EQ(o.scene, "MainMenu");
  EXPECT_EQ(o.seed, 42u);
  EXPECT_EQ(o.width, 360);
  EXPECT_EQ(o.height, 640);
  EXPECT_TRUE(o.software);
  EXPECT_EQ(o.expectScene, "Splash");

  const auto none = parseOptions({});
  ASSERT_TRUE(none.options);
  EXPECT_FALSE(none.options->fresh);
  EXPECT_EQ(none.options->width, 0);

  const auto fast = parseOptions({"--fast-replay", "r.txt"});
  ASSERT_TRUE(fast.options) << fast.error;
  EXPECT_EQ(fast.options->replayFile, "r.txt");
  EXPECT_TRUE(fast.options->fastReplay);
  EXPECT_FALSE(fast.options->screenshotAtEnd);

  // A fast replay's screenshot with no --after is taken at its end; with --after, or a paced replay, not.
  struct Case {
    std::vector<std::string> args;
    bool atEnd;
  };
  for (const Case& c : {Case{{"--fast-replay", "r.txt", "--screenshot", "s.png"}, true},
                        Case{{"--fast-replay", "r.txt", "--screenshot", "s.png", "--after", "0"}, false},
                        Case{{"--replay", "r.txt", "--screenshot", "s.png"}, false}}) {
    const auto p = parseOptions(c.args);
    ASSERT_TRUE(p.options) << p.error;
    EXPECT_EQ(p.options->screenshotAtEnd, c.atEnd) << c.args[0] << " " << c.args.size();
  }
}

TEST(DesktopOptions, ValuesComeAfterASpaceOrAnEqualsSign) {
  const auto parsed = parseOptions({"--data-dir=/tmp/d", "--seed=42", "--size", "360x640", "--scene=MainMenu",
                                    "--seed", "7", "--screenshot=a.png", "--after=1.5"});
  ASSERT_TRUE(parsed.options) << parsed.error;
  EXPECT_EQ(parsed.options->dataDir, "/tmp/d");
  EXPECT_EQ(parsed.options->seed, 7u) << "given twice, the last counts";
  EXPECT_EQ(parsed.options->width, 360);
  EXPECT_EQ(parsed.options->scene, "MainMenu");
  EXPECT_EQ(parsed.options->screenshotFile, "a.png");
  EXPECT_EQ(parsed.options->screenshotAfter, 1.5);
  const auto version = parseOptions({"--version"});
  ASSERT_TRUE(version.options);
  EXPECT_TRUE(version.options->version);
  EXPECT_TRUE(parseOptions({"-h"}).options->help);
}

TEST(DesktopOptions, BadCommandLinesAreRefusedWithTheReason) {
  struct Case {
    std::vector<std::string> args;
    const char* error;
  };
  const Case cases[] = {
      {{"--data-dir"}, "--data-dir: needs a folder"},
      {{"--scene", ""}, "--scene: needs a scene name"},
      {{"--after", "-1", "--screenshot", "a.png"}, "--after: needs seconds, such as 2.5"},
      {{"--after", "nan", "--screenshot", "a.png"}, "--after: needs seconds, such as 2.5"},
      {{"--after", "2"}, "--after: needs --screenshot FILE"},
      {{"--expect-scene", "MainMenu"}, "--expect-scene: needs --screenshot FILE"},
      {{"--seed", "-3"}, "--seed: needs a whole number"},
      {{"--seed", "12abc"}, "--seed: needs a whole number"},
      {{"--size", "800"}, "--size: needs WIDTHxHEIGHT, such as 450x800"},
      {{"--size", "0x800"}, "--size: needs WIDTHxHEIGHT, such as 450x800"},
      {{"--size", "450x800x2"}, "--size: needs WIDTHxHEIGHT, such as 450x800"},
      {{"--record", "a.txt", "--replay", "a.txt"}, "--record: must not be the --replay file"},
      {{"--fast-replay"}, "--fast-replay: needs a file name"},
      {{"--accelerated", "--software"}, "--software: not with --accelerated"},
      {{"--fullscreen"}, "--fullscreen: unknown option (see --help)"},
      {{"--seed=x"}, "--seed: needs a whole number"},
      {{"--scene="}, "--scene: needs a scene name"},
      {{"--record"}, "--record: needs a file name"},
      {{"--replay", "a.txt", "--fast-replay", "b.txt"}, "--fast-replay: not with --replay"},
      {{"stray"}, "stray: unknown option (see --help)"},
  };
  for (const Case& c : cases) {
    const auto parsed = parseOptions(c.args);
    EXPECT_FALSE(parsed.options) << c.error;
    EXPECT_EQ(parsed.error, c.error);
  }
}

TEST(DesktopServices, OnlyPlainWebLinksAreOpened) {
  EXPECT_TRUE(desktop::isOpenableUrl("https://example.org/privacy?x=1"));
  EXPECT_TRUE(desktop::isOpenableUrl("http://example.org"));
  // These cover an empty text, other schemes, a blank or line break inside the link, a blank
  // before it, a scheme without its colon, and a text that looks like a command-line option.
  for (const char* bad : {"", "file:///etc/passwd", "javascript:alert(1)", "https://a b", "https://a\n-x",
                          " https://a", "HTTPS//x", "--help"}) {
    EXPECT_FALSE(desktop::isOpenableUrl(bad)) << bad;
  }
}

TEST(DesktopDataFiles, FoundBesideTheProgramWhereverItLies) {
  namespace fs = std::filesystem;
  char pattern[] = "/tmp/pocket_data_files_XXXXXX";
  const char* made = ::mkdtemp(pattern);
  ASSERT_NE(made, nullptr);
  const fs::path root = made;
  // An installed layout: prefix/bin/pocket-clinic and prefix/share/pocket-clinic/...
  fs::create_directories(root / "prefix/bin");
  fs::create_directories(root / "prefix/share/pocket-clinic/assets");
  std::ofstream(root / "prefix/share/pocket-clinic/assets/build.json") << "{}";
  std::ofstream(root / "prefix/share/pocket-clinic/icon.png") << "png";
  const desktop::DataFiles found = desktop::findDataFiles((root / "prefix/bin/pocket-clinic").string());
  const std::string share = (root / "prefix/share/pocket-clinic").string();
  EXPECT_EQ(found.shareDir, share);
  EXPECT_EQ(found.assetsDir, share + "/assets");
  EXPECT_EQ(found.fontFile, share + "/font.ttf");
  EXPECT_EQ(found.iconFile, share + "/icon.png");
  EXPECT_EQ(found.pageDir, share);
  // Elsewhere, without a share folder: the build's own paths, no icon.
  const desktop::DataFiles none = desktop::findDataFiles((root / "pocket-clinic").string());
  EXPECT_TRUE(none.shareDir.empty());
  EXPECT_EQ(none.assetsDir, POCKET_ASSETS_DIR);
  EXPECT_TRUE(none.iconFile.empty());
  EXPECT_FALSE(desktop::executablePath().empty());
  fs::remove_all(root);
}

}  // namespace
