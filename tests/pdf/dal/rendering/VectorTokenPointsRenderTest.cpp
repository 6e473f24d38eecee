// A path whose points, lines and control points were edited, drawn alone,
// against pdftoppm drawing a page holding only the state it is drawn with
// and the path's operators as the edit left them.
#include "tests/pdf/dal/rendering/RenderTestSupport.h"

#include "pdf/adp/content/Operator.h"
#include "pdf/adp/content/OperatorStreams.h"
#include "pdf/cos/Compression.h"
#include "pdf/dal/content/VectorToken.h"
#include "pdf/io/StringBuffer.h"

#include <gtest/gtest.h>

#include <functional>

namespace Brevanteclor {
namespace MUZ {
namespace VectorTokenPointsRenderTestDetail {

using namespace RenderTestSupport;

// The path's operators, from its first through its painting operator, as
// content text.
std::string PathText(const DAL::VectorToken& token, const DAL::Core& core) {
  ADP::Content::Operators ops;
  // The range is read from the token at call time, so a call made after an edit picks up the
  // operators the edit left. Null operators are skipped and the others cloned.
  for (auto it = token.GetTokenFirstOpIt();; ++it) {
    if ((*it)->GetType() != ADP::Content::OP_Null)
      ops.push_back((*it)->Clone());
    // The end is tested after the push, so the painting operator itself is kept, and a path whose
    // first and last operator are the same still yields one pass.
    if (it == token.GetTokenLastOpIt())
      break;
  }
  std::string bytes;
  ADP::Content::WriteOperators(ops, core.GetDocument().GetFormat().Version, COS::Compression(),
                               std::make_shared<IO::StringBuffer>(bytes));
  return bytes;
}

TEST(VectorTokenRendering, EditedPointsAreDrawnAsThePeerDrawsThem) {
  if (AdpTestSupport::Run("pdftoppm -v >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "pdftoppm not installed";
  // An even width on whole coordinates puts the stroke's edges on pixel
  // edges, where the two renderers' antialiasing agrees.
  const std::string state = "q 1 0 0 1 10 5 cm 0 0 1 rg 1 0 0 RG 4 w 1 j ";
  struct Case {
    const char* name;
    const char* path;
    std::function<void(DAL::VectorToken&)> edit;
  };
  const Case cases[] = {
      {"unedited", "20 20 120 80 re B", [](DAL::VectorToken&) {}},
      {"rectangle corner moved", "20 20 120 80 re B",
       [](DAL::VectorToken& t) { t.SetPoint(0, 2, PointUS(170, 130)); }},
      {"rectangle side curved", "20 20 120 80 re B",
       [](DAL::VectorToken& t) { t.SetControlPoints(0, 1, PointUS(190, 40), PointUS(190, 90)); }},
      {"closing line split off", "30 30 m 160 40 l 100 170 l b",
       [](DAL::VectorToken& t) { t.SetLineBegin(0, 2, PointUS(60, 150)); }},
      {"point added and one deleted", "30 30 m 160 40 l 100 170 l 40 120 l h f",
       [](DAL::VectorToken& t) {
         // The deletion sees the path with the new point already in it, so swapping these two
         // calls could remove a different point.
         t.AddPoint(0, 1, PointUS(110, 10));
         t.DeletePoint(0, 3);
       }},
      {"middle line deleted", "20 40 m 60 160 l 120 40 l 180 160 l S",
       [](DAL::VectorToken& t) { t.DeleteLine(0, 1); }},
      {"curve end moved", "20 40 m 60 190 140 190 180 40 c S",
       [](DAL::VectorToken& t) { t.SetLineEnd(0, 0, PointUS(150, 20)); }},
  };
  const std::string dir = WorkDir("edited-paths");
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path;
    const DAL::Document::Ptr document =
        OpenDocument(OnePage("0.8 g 0 0 200 200 re f " + state + c.path + " Q"), path, 0);
    DAL::Core::AutoLock lock(document->GetCore());
    const DAL::Core::Ptr core = document->GetCore();
    const DAL::Content::Ptr content = core->GetContent(core->GetPages()[0]);
    // The second painting operator: the edited path.
    auto it = content->GetOperators().begin();
    int painted = 0;
    for (; it != content->GetOperators().end(); ++it) {
      const auto t = (*it)->GetType();
      // The count rises only for operators that pass the type tests. The grey background's f
      // compares 0 with 1 and is passed over; the case's own painting operator compares 1 with 1
      // and stops the loop, leaving the iterator on it.
      if (t >= ADP::Content::OP_S && t <= ADP::Content::OP_n && t != 43 && painted++ == 1)
        break;
    }
    ASSERT_NE(it, content->GetOperators().end());
    DAL::VectorToken token(core, content, it);
    // The edit comes before both drawings, so the buffer and the peer's page show the same edited
    // path.
    c.edit(token);
    std::vector<uint8_t> alone(200 * 200 * 3, 0);
    token.Render(alone.data(), 200, 200, DAL::ColorSpaceSRGB, {1, 1, 1}, false, 600, RectAltUS(0, 0, 200, 200),
                 KOB::RightAnglesDegs(0, true));
    const std::string name = dir + "/peer" + std::to_string(n++);
    // The grey background is left out of the peer's page, so a token that drew more than its own
    // path would show up as a difference.
    WriteFile(name + ".pdf", OnePage(state + PathText(token, *core) + " Q"));
    // At 72 dpi one point is one pixel, the scale of the 200 by 200 buffer.
    ASSERT_EQ(AdpTestSupport::Run("pdftoppm -r 72 -singlefile '" + name + ".pdf' '" + name + "'"), 0);
    PixelDistance::Image ours, peer;
    ours.width = ours.height = 200;
    ours.rgb.resize(alone.size());
    // The buffer's first row is the page's bottom, while the peer's image starts at the top, so
    // rows are reversed: row 0 takes bytes 119400 up to 120000, at 600 bytes a row.
    for (int y = 0; y < 200; ++y)
      std::copy(alone.begin() + (199 - y) * 600, alone.begin() + (200 - y) * 600, ours.rgb.begin() + y * 600);
    ASSERT_TRUE(PixelDistance::Read(name + ".ppm", peer));
    const PixelDistance::Result result = PixelDistance::Compare(ours, peer);
    // Two blank pages would also agree, so a minimum of ink is required first.
    EXPECT_GT(result.ink, 200u);
    EXPECT_LT(result.PageShare(), 1.0) << PixelDistance::ToJson(result);
    EXPECT_LT(result.InkShare(), 5.0) << PixelDistance::ToJson(result);
  }
}

} // namespace VectorTokenPointsRenderTestDetail
} // namespace MUZ
} // namespace Brevanteclor
