// The triangles of the triangle-mesh shadings as they are read: which
// vertices a free-form mesh's edge flags join and in what order, the rows of a
// lattice, the byte-aligned vertex records and the decoding of their fields.
#include "pdf/dal/rendering/MeshShading.h"

#include "common/Errors.h"
#include "pdf/adp/Shading.h"
#include "pdf/dal/ColorSpace.h"
#include "pdf/dal/rendering/ColorConversion.h"
#include "tests/pdf/adp/AdpTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
namespace Rendering {
namespace MeshShadingTestDetail {

using AdpTestSupport::Code;
using AdpTestSupport::CodeOf;
using AdpTestSupport::RefTo;

struct Built {
  std::vector<MeshShading::Triangle> triangles;
  std::string code; // of the error that ended the reading, "" when none
  KOB::Errors errors; // that error itself
  size_t patches = 0;
};

// The drawing operation the reading is done for.
const char* const kDrawing = "void Drawing::Shading()";
constexpr int kDrawingLine = 4711;

// Reads the shading held as object 3 (its stream data given) with the
// identity matrix into a gray output.
Built Read(const std::string& entries, const std::string& data) {
  AdpTestSupport::PdfBuilder builder = AdpTestSupport::PdfBuilder::WithCatalog();
  builder.Add(3, "<< " + entries + " /Length " + std::to_string(data.size()) + " >>\nstream\n" + data +
                     "\nendstream");
  std::unique_ptr<ADP::Document> doc = AdpTestSupport::OpenTyped(builder.Build());
  ADP::ShadingPtr shading(*doc, RefTo(3), false);
  ColorConversion colors(DAL::ColorSpaceGray22);
  Built built;
  try {
    MeshShading::Build(
        *shading, colors, agg::trans_affine(),
        [&](const MeshShading::Triangle& t) { built.triangles.push_back(t); }, [&](const TensorPatch&) { ++built.patches; },
        MeshShading::Raiser{kDrawing, kDrawingLine});
  } catch (const KOB::Errors& errors) {
    built.errors = errors;
    built.code = CodeOf(errors);
  }
  return built;
}

// Vertices of four bytes (flag, x, y, gray); vertex k lies at x = k.
const char* const kFreeForm = "/ShadingType 4 /ColorSpace /DeviceGray /BitsPerCoordinate 8 /BitsPerComponent 8 "
                              "/BitsPerFlag 8 /Decode [0 255 0 255 0 1]";

std::string FreeFormData(const std::vector<int>& flags) {
  std::string data;
  for (size_t k = 0; k < flags.size(); ++k) {
    data += static_cast<char>(flags[k]);
    data += static_cast<char>(k);
    data += static_cast<char>(k * 7 % 256);
    data += static_cast<char>(255);
  }
  return data;
}

// Each triangle as the stream indexes of its corners, in corner order.
std::vector<std::vector<int>> Corners(const Built& built) {
  std::vector<std::vector<int>> out;
  for (const MeshShading::Triangle& t : built.triangles)
    out.push_back({static_cast<int>(t.corner[0].x), static_cast<int>(t.corner[1].x), static_cast<int>(t.corner[2].x)});
  return out;
}

TEST(MeshShadingRead, FreeFormFlagsJoinTheVerticesInStreamOrder) {
  struct Case {
    std::vector<int> flags;
    std::vector<std::vector<int>> triangles;
  };
  const Case cases[] = {
      {{0, 0, 0}, {{0, 1, 2}}},
      {{0, 0, 0, 1}, {{0, 1, 2}, {1, 2, 3}}},
      {{0, 0, 0, 2}, {{0, 1, 2}, {0, 2, 3}}},
      {{0, 0, 0, 0, 0, 0}, {{0, 1, 2}, {3, 4, 5}}},
      // The flags of the two vertices that complete a new triangle are not
      // looked at, whatever their value.
      {{0, 1, 2}, {{0, 1, 2}}},
      {{0, 3, 255}, {{0, 1, 2}}},
      {{0, 0, 0, 0, 1, 1}, {{0, 1, 2}, {3, 4, 5}}},
      {{0, 0, 0, 1, 2, 1}, {{0, 1, 2}, {1, 2, 3}, {1, 3, 4}, {3, 4, 5}}},
      // An unfinished run at the end is left out.
      {{0, 0, 0, 0, 0}, {{0, 1, 2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.flags));
    const Built built = Read(kFreeForm, FreeFormData(c.flags));
    EXPECT_EQ("", built.code);
    EXPECT_EQ(c.triangles, Corners(built));
  }
  // Each vertex keeps its flag as read, also where it is not looked at.
  const Built built = Read(kFreeForm, FreeFormData({0, 3, 255}));
  ASSERT_EQ(1u, built.triangles.size());
  EXPECT_EQ(0.0, built.triangles[0].corner[0].flag);
  EXPECT_EQ(3.0, built.triangles[0].corner[1].flag);
  EXPECT_EQ(255.0, built.triangles[0].corner[2].flag);
}

// Gray patches of 8-bit coordinates and colours, one per edge flag, each
// with the points and colours its flag reads, packed after flagBits bits
// of flag and ending on a byte.
std::string PatchData(int type, int flagBits, const std::vector<int>& flags) {
  std::string data;
  uint32_t acc = 0;
  int bits = 0;
  auto put = [&](uint32_t value, int count) {
    for (int i = count - 1; i >= 0; --i) {
      acc = (acc << 1) | ((value >> i) & 1u);
      if (++bits == 8) {
        data += static_cast<char>(acc);
        acc = 0;
        bits = 0;
      }
    }
  };
  const int points = type == 7 ? 16 : 12;
  for (int flag : flags) {
    put(static_cast<uint32_t>(flag), flagBits);
    for (int k = flag == 0 ? 0 : 4; k < points; ++k) {
      put(static_cast<uint32_t>(10 * k), 8);
      put(static_cast<uint32_t>(200 - 10 * k), 8);
    }
    for (int k = flag == 0 ? 0 : 2; k < 4; ++k)
      put(static_cast<uint32_t>(60 * k), 8);
    if (bits > 0)
      put(0, 8 - bits);
  }
  return data;
}

std::string PatchEntries(int type, int flagBits) {
  return "/ShadingType " + std::to_string(type) +
         " /ColorSpace /DeviceGray /BitsPerCoordinate 8 /BitsPerComponent 8 /BitsPerFlag " + std::to_string(flagBits) +
         " /Decode [0 255 0 255 0 1]";
}

// An edge flag that none of the mesh's shapes can start with ends the
// reading after the shapes before it, as a syntax fault of the drawing the
// mesh is read for, with no data.
TEST(MeshShadingRead, AnUnknownFlagWhereAShapeStartsEndsTheReadingAfterTheShapesBefore) {
  struct Case {
    const char* name;
    std::string entries;
    std::string data;
    size_t triangles;
    size_t patches;
  };
  const Case cases[] = {
      {"free-form", kFreeForm, FreeFormData({0, 0, 0, 1, 3, 0, 0}), 2, 0},
      {"coons flag 4", PatchEntries(6, 8), PatchData(6, 8, {0, 4}), 0, 1},
      {"coons 4-bit flag 4 after a continued patch", PatchEntries(6, 4), PatchData(6, 4, {0, 1, 4}), 0, 2},
      {"tensor flag 255", PatchEntries(7, 8), PatchData(7, 8, {0, 255}), 0, 1},
      {"tensor 4-bit flag 15", PatchEntries(7, 4), PatchData(7, 4, {0, 2, 15}), 0, 2},
      // A first patch has nothing to continue.
      {"coons first patch continued", PatchEntries(6, 8), PatchData(6, 8, {1}), 0, 0},
      {"tensor first patch continued", PatchEntries(7, 2), PatchData(7, 2, {3}), 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Built built = Read(c.entries, c.data);
    EXPECT_EQ(Code(ERR_PDF_SYNTAX), built.code);
    EXPECT_EQ(c.triangles, built.triangles.size());
    EXPECT_EQ(c.patches, built.patches);
    ASSERT_EQ(1u, built.errors.size());
    const KOB::Error& error = built.errors.back();
    EXPECT_STREQ(kDrawing, error.GetFunction());
    EXPECT_EQ(kDrawingLine, error.GetLine());
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(L"", error.GetData(i)) << i;
  }
  EXPECT_EQ((std::vector<std::vector<int>>{{0, 1, 2}, {1, 2, 3}}),
            Corners(Read(kFreeForm, FreeFormData({0, 0, 0, 1, 3, 0, 0}))));
  // The same patches with known flags only are all given, without a fault.
  const Built whole = Read(PatchEntries(6, 4), PatchData(6, 4, {0, 1, 2, 3, 0}));
  EXPECT_EQ("", whole.code);
  EXPECT_EQ(5u, whole.patches);
}

TEST(MeshShadingRead, LatticeRowsGiveTwoTrianglesPerCell) {
  const std::string entries = "/ShadingType 5 /ColorSpace /DeviceGray /BitsPerCoordinate 8 /BitsPerComponent 8 "
                              "/VerticesPerRow 3 /Decode [0 255 0 255 0 1]";
  auto data = [](int count) {
    std::string out;
    for (int k = 0; k < count; ++k)
      out += std::string{static_cast<char>(k), static_cast<char>(k / 3), '\x80'};
    return out;
  };
  // The seventh vertex begins a row that never ends.
  const Built seven = Read(entries, data(7));
  EXPECT_EQ("", seven.code);
  EXPECT_EQ((std::vector<std::vector<int>>{{0, 1, 3}, {1, 3, 4}, {1, 2, 4}, {2, 4, 5}}), Corners(seven));
  const Built five = Read(entries, data(5));
  EXPECT_EQ("", five.code);
  EXPECT_TRUE(five.triangles.empty());
}

TEST(MeshShadingRead, VerticesStartOnByteBoundariesAndTrailingBytesAreLeftOut) {
  // Flag 2 + x 8 + y 8 + three 8-bit components: 42 bits, six bytes a
  // vertex, the last six bits of each unused.
  const std::string entries = "/ShadingType 4 /ColorSpace /DeviceRGB /BitsPerCoordinate 8 /BitsPerComponent 8 "
                              "/BitsPerFlag 2 /Decode [0 255 0 255 0 1 0 1 0 1]";
  auto vertex = [](int x, int y) {
    // The flag 0 in the top two bits, then x and y across the byte edges.
    std::string v(6, '\0');
    v[0] = static_cast<char>(x >> 2);
    v[1] = static_cast<char>(((x & 3) << 6) | (y >> 2));
    v[2] = static_cast<char>((y & 3) << 6);
    v[5] = '\x3f'; // padding bits, not read
    return v;
  };
  const std::string three = vertex(10, 20) + vertex(30, 40) + vertex(50, 60);
  for (const std::string& data : {three, three + std::string(5, '\xff')}) {
    SCOPED_TRACE(data.size());
    const Built built = Read(entries, data);
    EXPECT_EQ("", built.code);
    ASSERT_EQ(1u, built.triangles.size());
    const MeshShading::Triangle& t = built.triangles[0];
    EXPECT_EQ(10, t.corner[0].x);
    EXPECT_EQ(20, t.corner[0].y);
    EXPECT_EQ(30, t.corner[1].x);
    EXPECT_EQ(40, t.corner[1].y);
    EXPECT_EQ(50, t.corner[2].x);
    EXPECT_EQ(60, t.corner[2].y);
  }
  // Seventeen bytes hold two whole vertices: no triangle.
  const Built two = Read(entries, (three).substr(0, 17));
  EXPECT_EQ("", two.code);
  EXPECT_TRUE(two.triangles.empty());
}

TEST(MeshShadingRead, FieldsAreDecodedOverTheirWholeRange) {
  // x at 8 bits over (0, 100): 0, 255 and 128; x at 32 bits: the largest
  // value is exactly the range's end.
  const std::string eight = "/ShadingType 4 /ColorSpace /DeviceGray /BitsPerCoordinate 8 /BitsPerComponent 8 "
                            "/BitsPerFlag 8 /Decode [0 100 0 100 0 1]";
  const Built small = Read(eight, std::string("\0\0\0\xff\0\xff\0\xff\0\x80\0\xff", 12));
  ASSERT_EQ(1u, small.triangles.size());
  EXPECT_EQ(0.0, small.triangles[0].corner[0].x);
  EXPECT_EQ(100.0, small.triangles[0].corner[1].x);
  EXPECT_EQ(128.0 * 100.0 / 255.0, small.triangles[0].corner[2].x);
  const std::string wide = "/ShadingType 4 /ColorSpace /DeviceGray /BitsPerCoordinate 32 /BitsPerComponent 8 "
                           "/BitsPerFlag 8 /Decode [-3 7.5 0 1 0 1]";
  std::string data;
  for (int k = 0; k < 3; ++k)
    data += std::string("\0\xff\xff\xff\xff\0\0\0\0\xff", 10);
  const Built large = Read(wide, data);
  ASSERT_EQ(1u, large.triangles.size());
  for (const MeshShading::MeshVertex& v : large.triangles[0].corner) {
    EXPECT_EQ(7.5, v.x);
    EXPECT_EQ(0.0, v.y);
  }
}

} // namespace MeshShadingTestDetail
} // namespace Rendering
} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
