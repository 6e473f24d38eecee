// Stroke outlines from the line settings: a width of 0 is one device pixel
// whatever the caps and joins, and the dash array is read in pairs (zero pairs skipped, an odd
// last entry its own gap, no more than 32 entries kept, nothing drawn when
// no pair is left).
#include "tests/pdf/dal/rendering/RenderTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace {

using namespace RenderTestSupport;

// The 120 x 160 pixels of a 120 x 160 point page at 72 dpi, rows from the top.
std::string OutlinePixels(const std::string& content) {
  std::string path;
  OpenDocument(OnePage(content, "<< >>", {}, 120, 160), path, 0);
  const std::string image = RenderFile(path, 1, 72).ToNetpbm();
  return image.substr(image.size() - 120 * 160 * 3);
}

std::string RepeatedEntries(const std::string& part, int times) {
  std::string out;
  for (int i = 0; i < times; ++i)
    out += part;
  return out;
}

TEST(StrokeOutlineRender, LineSettingsThatDrawAlike) {
  const std::string line = " 10 70 m 60 100 l 110 70 l S";
  const std::string blank = OutlinePixels("");
  const struct {
    const char* what;
    std::string content, sameAs;
  } cases[] = {
      {"a width of 0 takes neither the caps nor the joins", "0 w 1 J 1 j 1 M" + line, "0 w 0 J 0 j 10 M" + line},
      {"an odd last entry is its own gap", "4 w [7] 0 d" + line, "4 w [7 7] 0 d" + line},
      {"an odd array of three", "4 w [5 2 9] 0 d" + line, "4 w [5 2 9 9] 0 d" + line},
      {"a pair of zeros is skipped", "4 w [0 0 5 3] 0 d" + line, "4 w [5 3] 0 d" + line},
      {"pairs of zeros do not use up the 32 entries", "4 w [" + RepeatedEntries("0 0 ", 16) + "5 3] 0 d" + line,
       "4 w [5 3] 0 d" + line},
      {"entries past the 32nd are not read", "4 w [" + RepeatedEntries("3 2 ", 16) + "40 1] 0 d" + line,
       "4 w [" + RepeatedEntries("3 2 ", 16) + "] 0 d" + line},
      {"negative entries count as their size", "4 w [-6 -2] 0 d" + line, "4 w [6 2] 0 d" + line},
      {"the phase counts by its size", "4 w [6 4] -3 d" + line, "4 w [6 4] 3 d" + line},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string drawn = OutlinePixels(c.content);
    EXPECT_TRUE(drawn == OutlinePixels(c.sameAs));
    EXPECT_FALSE(drawn == blank) << "the stroke must paint";
  }
  // No dash pair at all: the stroke has no outline.
  EXPECT_TRUE(OutlinePixels("4 w [0 0] 0 d" + line) == blank);
  EXPECT_TRUE(OutlinePixels("4 w [0 0 0] 0 d" + line) == blank);
  // A dash set apart from a solid line, so that the cases above compare dashes.
  EXPECT_FALSE(OutlinePixels("4 w [5 3] 0 d" + line) == OutlinePixels("4 w" + line));
}

} // namespace
} // namespace MUZ
} // namespace Brevanteclor
