// The font lists kept between processes: a kept list comes back while
// nothing it was made from changed, and is made again (and kept anew) when a
// watched file or folder changed, appeared or went, when the key differs, or
// when the file is damaged; a list that the file cannot hold, or a file that
// cannot be written, costs only the collection.
#include "tests/pdf/dal/fonts/FontTestSupport.h"

#include "pdf/dal/helpers/FontCatalogueCache.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace Brevanteclor {
namespace MUZ {
namespace FontCatalogueCacheTestDetail {

using Cache = DAL::Helpers::FontCatalogueCache;
namespace fs = std::filesystem;

class FontCatalogueCacheTest : public ::testing::Test {
protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("tovi-font-cache-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "watched");
    Write(dir / "watched" / "a.conf", "one");
    file = (dir / "cache" / "fonts").string();
  }
  void TearDown() override {
    std::error_code error;
    fs::remove_all(dir, error);
  }
  static void Write(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
  }
  static std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  // The list through a cache of key, counting the collections.
  Cache::RawList Get(const std::string& key = "k") {
    const Cache cache(file, key);
    return cache.Get([this] {
      ++collections;
      Cache::Catalogue catalogue;
      catalogue.fonts = fonts;
      catalogue.watched = {(dir / "watched").string(), (dir / "watched" / "a.conf").string(),
                           (dir / "watched" / "later.conf").string()};
      return catalogue;
    });
  }

  fs::path dir;
  std::string file;
  int collections = 0;
  Cache::RawList fonts = {{"Zeta-Bold", "/usr/share/fonts/z/Zeta-Bold.otf"},
                          {"Alpha", "/usr/share/fonts/a/Alpha Regular.ttf"},
                          {"Alpha", "/usr/share/fonts/a/Alpha.pfb"}};
};

TEST_F(FontCatalogueCacheTest, KeptListComesBackUntilSomethingWatchedChanges) {
  EXPECT_EQ(Get(), fonts);
  EXPECT_EQ(collections, 1);
  ASSERT_TRUE(fs::exists(file));
  EXPECT_EQ(fs::status(fs::path(file).parent_path()).permissions() & fs::perms::all, fs::perms::owner_all);
  // The same list, in the same order, without collecting.
  const Cache::RawList first = fonts;
  fonts = {{"Other", "/other.ttf"}};
  EXPECT_EQ(Get(), first);
  EXPECT_EQ(collections, 1);

  struct Change {
    const char* name;
    std::function<void()> make;
  };
  const Change changes[] = {
      {"a watched file's content", [&] { Write(dir / "watched" / "a.conf", "two, longer"); }},
      {"a watched file appears", [&] { Write(dir / "watched" / "later.conf", "x"); }},
      {"a watched file goes", [&] { fs::remove(dir / "watched" / "later.conf"); }},
      {"a file added to a watched folder", [&] { Write(dir / "watched" / "new.conf", "x"); }},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.name);
    const int before = collections;
    change.make();
    fonts.push_back({change.name, "/f.ttf"});
    EXPECT_EQ(Get(), fonts);
    EXPECT_EQ(collections, before + 1);
    // Kept anew: the next process finds it.
    EXPECT_EQ(Get(), fonts);
    EXPECT_EQ(collections, before + 1);
  }
}

TEST_F(FontCatalogueCacheTest, AnotherKeyCollectsAgain) {
  Get("FONTCONFIG_FILE=;");
  fonts = {{"Beta", "/b.ttf"}};
  EXPECT_EQ(Get("FONTCONFIG_FILE=/etc/other.conf;"), fonts);
  EXPECT_EQ(collections, 2);
}

// A file cut short, without its end, with another header or with lines of
// no kind ours writes is no list: the fonts are collected and kept anew.
TEST_F(FontCatalogueCacheTest, DamagedFilesAreCollectedAgain) {
  Get();
  const std::string whole = ReadAll(file);
  ASSERT_NE(whole.find("\nend\n"), std::string::npos);
  const std::string damaged[] = {
      whole.substr(0, whole.size() - 1),
      whole.substr(0, whole.find("\nend\n") + 1),
      "tovi installed fonts 0" + whole.substr(whole.find('\n')),
      whole.substr(0, whole.find("\nend\n") + 1) + "surprise\tline\nend\n",
      whole + "more after the end\n",
      std::string("\0\0\0", 3),
      "",
  };
  for (const std::string& bytes : damaged) {
    SCOPED_TRACE(bytes.size());
    const int before = collections;
    Write(file, bytes);
    EXPECT_EQ(Get(), fonts);
    EXPECT_EQ(collections, before + 1);
    EXPECT_EQ(ReadAll(file), whole);
  }
}

// Names or paths holding a tab or a line end cannot be kept: every process
// collects, and gets the right list. A place that cannot hold the file (its
// folder is a file) only costs the collection too.
TEST_F(FontCatalogueCacheTest, WhatCannotBeKeptIsCollectedEveryTime) {
  fonts.push_back({"Tab\tName", "/t.ttf"});
  fonts.push_back({"Line", "/line\nbreak.ttf"});
  EXPECT_EQ(Get(), fonts);
  EXPECT_EQ(Get(), fonts);
  EXPECT_EQ(collections, 2);
  EXPECT_FALSE(fs::exists(file));

  fonts.resize(3);
  Write(dir / "cache", "a file where the folder would be");
  EXPECT_EQ(Get(), fonts);
  EXPECT_EQ(Get(), fonts);
  EXPECT_EQ(collections, 4);
  for (const auto& entry : fs::directory_iterator(dir))
    EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
}

TEST_F(FontCatalogueCacheTest, NoFileNoKeeping) {
  file.clear();
  EXPECT_EQ(Get(), fonts);
  EXPECT_EQ(Get(), fonts);
  EXPECT_EQ(collections, 2);
}

TEST(FontCatalogueCacheDefaults, UnderTheUsersCacheFolder) {
  const std::string file = Cache::DefaultFile("installed-fonts");
  const char* cache = std::getenv("XDG_CACHE_HOME");
  const char* home = std::getenv("HOME");
  if (cache && cache[0] == '/')
    EXPECT_EQ(file, std::string(cache) + "/tovi/installed-fonts");
  else if (home && home[0] == '/')
    EXPECT_EQ(file, std::string(home) + "/.cache/tovi/installed-fonts");
  else
    EXPECT_EQ(file, "");
  EXPECT_NE(Cache::EnvironmentKey().find("FONTCONFIG_FILE="), std::string::npos);
}

} // namespace FontCatalogueCacheTestDetail
} // namespace MUZ
} // namespace Brevanteclor
