// Blacks of printed pages by every road they take to the screen (device and
// ICC-based CMYK, a broken or missing profile, /DefaultCMYK, an output
// intent, Separation and DeviceN tints, Indexed palettes, CMYK images and
// JPEG data, a CMYK group, a blend mode, a soft mask, overprint), made by
// tests/tools/make_black_fixtures.py: each drawn as both peers draw it, and
// each a neutral black, not the dark gray or tinted brown of the paper's own
// black.
#include "tests/pdf/dal/rendering/RenderBothPeersSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace {

using namespace RenderTestSupport;

std::string BlackFixtures() {
  const std::string dir = WorkDir("cmyk-black-roads");
  const std::string command = "/usr/bin/python3 '" TOVI_SOURCE_DIR "/tests/tools/make_black_fixtures.py' '" + dir + "'";
  return Run(command) == 0 ? dir : std::string();
}

std::vector<std::string> FixtureNames(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    if (entry.path().extension() == ".pdf")
      names.push_back(entry.path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

int Channel(uint32_t rgb, int shift) { return static_cast<int>((rgb >> shift) & 0xFF); }

TEST(CmykBlackRoadsRender, EachRoadIsDrawnAsBothPeersDraw) {
  const std::string dir = BlackFixtures();
  ASSERT_FALSE(dir.empty()) << "the fixture generator failed";
  const std::vector<std::string> names = FixtureNames(dir);
  ASSERT_FALSE(names.empty());
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    ExpectRightAgainstEachPeer(dir + "/" + name + ".pdf", {72});
  }
}

// The block's pixels (left of the shapes some pages lay over it) are dark
// and neutral: no channel above the gray pdftoppm gives plain K (35, 31, 32)
// by more than a few levels, and no tint. Without black point compensation
// K alone came out 55, 53, 53 and rich blacks 41, 41, 41.
TEST(CmykBlackRoadsRender, EveryBlackIsDarkAndNeutral) {
  const std::string dir = BlackFixtures();
  ASSERT_FALSE(dir.empty()) << "the fixture generator failed";
  // Inverted samples read without the Decode that undoes them: light by design.
  const std::set<std::string> light = {"jpeg-adobe0-k", "jpeg-adobe0-rich"};
  for (const std::string& name : FixtureNames(dir)) {
    if (light.count(name))
      continue;
    SCOPED_TRACE(name);
    const uint32_t rgb = DrawnPixelAt(dir + "/" + name + ".pdf", 30, 50, false);
    const int r = Channel(rgb, 16), g = Channel(rgb, 8), b = Channel(rgb, 0);
    EXPECT_LE(std::max({r, g, b}), 38) << std::hex << rgb;
    EXPECT_LE(std::max({r, g, b}) - std::min({r, g, b}), 6) << std::hex << rgb;
  }
}

// A black taken out to a CMYK group (or under a soft mask or an opacity)
// comes back as the same black drawn plainly: the conversions there and back
// scale the blacks alike.
TEST(CmykBlackRoadsRender, BlacksThroughGroupsMatchThePlainOnes) {
  const std::string dir = BlackFixtures();
  ASSERT_FALSE(dir.empty()) << "the fixture generator failed";
  const struct {
    const char* through;
    const char* plain;
  } cases[] = {{"group-cmyk-k", "device-k"},
               {"group-cmyk-rich", "device-rich"},
               {"smask-cmyk-k", "device-k"},
               {"smask-cmyk-rich", "device-rich"},
               {"opacity-k", "device-k"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.through);
    const uint32_t through = DrawnPixelAt(dir + "/" + c.through + ".pdf", 30, 50, false);
    const uint32_t plain = DrawnPixelAt(dir + "/" + c.plain + ".pdf", 30, 50, false);
    for (int shift : {16, 8, 0})
      EXPECT_LE(std::abs(Channel(through, shift) - Channel(plain, shift)), 8)
          << std::hex << through << " against " << plain;
  }
}

} // namespace
} // namespace MUZ
} // namespace Brevanteclor
