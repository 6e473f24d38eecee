#include "tests/engine/EngineTestSupport.h"

#include "engine/xml/PDF2XML.h"

namespace Brevanteclor {
namespace WRT {
namespace {

using namespace EngineTest;

struct Shape {
  std::vector<int32_t> x, y;
};

TEST(EngineXMLPageHelpers, IsRectangle) {
  struct Case {
    Shape shape;
    bool rectangle;
    std::vector<int32_t> x01, y01;
  };
  const Case cases[] = {
      {{{10, 110, 110, 10}, {20, 20, 70, 70}}, true, {10, 101}, {20, 51}},
      {{{110, 10, 10, 110}, {70, 20, 70, 20}}, true, {10, 101}, {20, 51}},
      {{{10, 110, 110, 10, 10}, {20, 20, 70, 70, 20}}, true, {10, 101}, {20, 51}},
      {{{10, 111, 110, 11}, {20, 21, 70, 69}}, true, {10, 102}, {20, 51}},
      {{{10, 60, 110, 110, 10}, {20, 20, 20, 70, 70}}, false, {}, {}},
      {{{10, 110, 110, 60}, {20, 20, 70, 70}}, false, {}, {}},
      {{{5, 5, 5, 5}, {5, 5, 5, 5}}, true, {5, 1}, {5, 1}},
      {{{10, 110, 110, 10}, {20, 20, 21, 21}}, true, {10, 101}, {20, 2}},
      // Far apart: in 32 bits the differences would wrap and pass.
      {{{INT32_MIN, INT32_MAX, INT32_MAX, INT32_MIN}, {0, 0, 5, 5}}, false, {}, {}},
  };
  for (const Case& c : cases) {
    Shape s = c.shape;
    EXPECT_EQ(PDF2XML::IsRectangle(s.x.data(), s.y.data(), static_cast<int32_t>(s.x.size())), c.rectangle);
    if (c.rectangle) {
      EXPECT_EQ(std::vector<int32_t>(s.x.begin(), s.x.begin() + 2), c.x01);
      EXPECT_EQ(std::vector<int32_t>(s.y.begin(), s.y.begin() + 2), c.y01);
      EXPECT_EQ(std::vector<int32_t>(s.x.begin() + 2, s.x.end()),
                std::vector<int32_t>(c.shape.x.begin() + 2, c.shape.x.end()));
    } else {
      EXPECT_EQ(s.x, c.shape.x);
      EXPECT_EQ(s.y, c.shape.y);
    }
  }
  int32_t x = 0, y = 0;
  EXPECT_FALSE(PDF2XML::IsRectangle(&x, &y, 0));
}

TEST(EngineXMLPageHelpers, PageEndGoesToTheOpenOutput) {
  PDF2XML memory;
  memory.WritePageEnd();
  EXPECT_EQ(memory.MemoryOutput.str(), "    </beginpage>\n    </section>\n");
  const std::string dir = MakeScratchDir("xml-page");
  PDF2XML file;
  file.FileOutput.open(dir + "/out.xml");
  file.WritePageEnd();
  file.FileOutput.close();
  EXPECT_TRUE(file.MemoryOutput.str().empty());
  EXPECT_EQ(ReadBytes(dir + "/out.xml"), "    </beginpage>\n    </section>\n");
}

} // namespace
} // namespace WRT
} // namespace Brevanteclor
