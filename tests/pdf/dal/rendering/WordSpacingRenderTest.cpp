// Spaces of a simple font: word spacing (Tw) added to every single-byte
// code 32 however the text state reaches the string, and the width of a code
// the font's /Widths leave out (its MissingWidth, 0 when none is named)
// rather than the glyph's own advance, which set a wider gap after each word
// than both peers set. Each page against each peer at 72 and 96 dpi.
#include "tests/pdf/dal/rendering/RenderBothPeersSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace {

using namespace RenderTestSupport;

// Helvetica with widths of 500 for the codes from first to last.
std::string ListedWidths(int first, int last, const std::string& descriptor = std::string()) {
  std::string widths;
  for (int code = first; code <= last; ++code)
    widths += "500 ";
  return "<< /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica /FirstChar " + std::to_string(first) +
         " /LastChar " + std::to_string(last) + " /Widths [" + widths + "]" + descriptor + " >> >> >>";
}

const char kHelvetica[] = "<< /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> /XObject "
                          "<< /X1 10 0 R >> >>";
const char kText[] = "(Words that should have spaces)";

struct SpacingCase {
  const char* what;
  std::string content;
  std::string resources;
};

TEST(WordSpacingRender, SpacesOfASimpleFontAreSetAsBothPeersSetThem) {
  const std::string show = std::string(kText) + " Tj";
  const SpacingCase cases[] = {
      {"Tw in the text object", "BT /F1 12 Tf 10 50 Td 8 Tw " + show + " ET", kHelvetica},
      {"Tw before the text object", "8 Tw BT /F1 12 Tf 10 50 Td " + show + " ET", kHelvetica},
      {"Tw of the double quote", "BT /F1 12 Tf 10 64 Td 14 TL 8 0 " + std::string(kText) + " \" ET", kHelvetica},
      {"Tw with TJ adjustments", "BT /F1 12 Tf 10 50 Td 8 Tw [(Words that) -200 ( should have spaces)] TJ ET",
       kHelvetica},
      {"Tw inherited by a form", "8 Tw /X1 Do", kHelvetica},
      {"Tw on a space inside the widths", "BT /F1 12 Tf 10 50 Td 8 Tw " + show + " ET", ListedWidths(32, 126)},
      {"Tw on a space the widths leave out", "BT /F1 12 Tf 10 50 Td 8 Tw " + show + " ET", ListedWidths(33, 126)},
      {"a space the widths leave out", "BT /F1 12 Tf 10 50 Td " + show + " ET", ListedWidths(33, 126)},
      {"a space the widths leave out, MissingWidth named", "BT /F1 12 Tf 10 50 Td " + show + " ET",
       ListedWidths(33, 126, " /FontDescriptor << /Type /FontDescriptor /FontName /Helvetica /Flags 32 "
                             "/FontBBox [0 -200 1000 900] /ItalicAngle 0 /Ascent 900 /Descent -200 /CapHeight 700 "
                             "/StemV 80 /MissingWidth 750 >>")},
  };
  const std::string form = PdfBuilder::Stream("/Type /XObject /Subtype /Form /BBox [0 0 300 100]",
                                              "BT /F1 12 Tf 10 50 Td " + show + " ET");
  for (const SpacingCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::string path;
    OpenDocument(OnePage(c.content, c.resources, {form}, 300, 100), path, 0);
    ExpectRightAgainstEachPeer(path, {72, 96});
  }
}

} // namespace
} // namespace MUZ
} // namespace Brevanteclor
