// The glyph outline engine: its signature, sizes, the serialized outlines of
// quadratic (TrueType) and cubic (CFF) glyphs, and refused coordinates.
#include "pdf/dal/rendering/GlyphOutlineEngine.h"

#include <agg_conv_curve.h>
#include <agg_path_storage_integer.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace {

using AGG::glyph_outline_engine;

// A FreeType face of a font file shipped by the system's font packages.
class Face {
public:
  explicit Face(const char* path) {
    if (FT_Init_FreeType(&m_library) == 0 && FT_New_Face(m_library, path, 0, &m_face) != 0)
      m_face = nullptr;
  }
  ~Face() {
    if (m_face)
      FT_Done_Face(m_face);
    if (m_library)
      FT_Done_FreeType(m_library);
  }
  FT_Face Get() const { return m_face; }
  unsigned Glyph(char c) const { return FT_Get_Char_Index(m_face, static_cast<FT_ULong>(c)); }

private:
  FT_Library m_library = nullptr;
  FT_Face m_face = nullptr;
};

const char* const kTrueType = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* const kCff = "/usr/share/fonts/opentype/urw-base35/NimbusSans-Regular.otf";
const char* const kType1 = "/usr/share/fonts/type1/urw-base35/NimbusRoman-Regular.t1";

// The commands of a prepared glyph, read back as the renderer reads them.
std::vector<unsigned> Commands(const glyph_outline_engine& engine, std::vector<agg::int8u>& data) {
  data.assign(engine.data_size(), 0);
  engine.write_glyph_to(data.data());
  agg::serialized_integer_path_adaptor<agg::int32, 6> reader;
  reader.init(data.data(), static_cast<unsigned>(data.size()), 0, 0);
  std::vector<unsigned> commands;
  double x, y;
  for (unsigned cmd; !agg::is_stop(cmd = reader.vertex(&x, &y));)
    commands.push_back(cmd);
  return commands;
}

TEST(GlyphOutlineEngine, StartsEmptyAndNeedsAFaceForSizes) {
  glyph_outline_engine engine;
  EXPECT_EQ(engine.change_stamp(), 0);
  EXPECT_STREQ(engine.font_signature(), "");
  EXPECT_FALSE(engine.width(12));
  EXPECT_FALSE(engine.height(12));
  EXPECT_FALSE(engine.char_map(FT_ENCODING_UNICODE));
  EXPECT_EQ(engine.num_faces(), 0u);
  EXPECT_FALSE(engine.prepare_glyph(1));
  EXPECT_NE(engine.last_error(), 0);
  // Without a face the signature is not built.
  engine.transform(agg::trans_affine_scaling(2));
  EXPECT_EQ(engine.change_stamp(), 0);
}

// The ascender and descender are the face's, scaled by the height over the
// face's own height; a face that declares a height of 0 would divide by
// zero: it answers 0.
TEST(GlyphOutlineEngine, AscenderAndDescenderScaleByTheFacesHeight) {
  Face face(kTrueType);
  ASSERT_TRUE(face.Get());
  glyph_outline_engine engine;
  engine.attach_face(face.Get());
  engine.height(20);
  const FT_Face f = face.Get();
  EXPECT_DOUBLE_EQ(engine.ascender(), f->ascender * 20.0 / f->height);
  EXPECT_DOUBLE_EQ(engine.descender(), f->descender * 20.0 / f->height);
  EXPECT_GT(engine.ascender(), 0);
  EXPECT_LT(engine.descender(), 0);
  // A face record of no height, read only for these two values.
  FT_FaceRec flat{};
  flat.ascender = 800;
  flat.descender = -200;
  flat.height = 0;
  glyph_outline_engine other;
  other.height(20); // no face yet: the size is kept
  other.attach_face(&flat);
  EXPECT_EQ(other.ascender(), 0);
  EXPECT_EQ(other.descender(), 0);
}

TEST(GlyphOutlineEngine, KerningTurnsAndScalesWithTheMatrixButIsNotMoved) {
  Face face(kTrueType);
  ASSERT_TRUE(face.Get());
  ASSERT_TRUE(FT_HAS_KERNING(face.Get()));
  glyph_outline_engine engine;
  engine.attach_face(face.Get());
  ASSERT_TRUE(engine.width(12));
  ASSERT_TRUE(engine.height(12));
  // The first pair of letters the face kerns at all.
  unsigned a = 0, v = 0;
  double x = 0, y = 0;
  for (char first = 'A'; first <= 'z' && x == 0; ++first)
    for (char second = 'A'; second <= 'z' && x == 0; ++second) {
      a = face.Glyph(first), v = face.Glyph(second);
      y = 0;
      if (a && v)
        engine.add_kerning(a, v, &x, &y);
    }
  ASSERT_NE(x, 0) << "the face kerns some pair of letters";
  EXPECT_EQ(y, 0);
  const double plain = x;
  struct Case {
    agg::trans_affine matrix;
    double x, y; // the kerning as the matrix's linear part maps it
  };
  const Case cases[] = {
      {agg::trans_affine(2, 0, 0, 3, 50, 70), 2 * plain, 0},
      {agg::trans_affine(0, 1, -1, 0, 50, 70), 0, plain},
  };
  for (const Case& c : cases) {
    engine.transform(c.matrix);
    double kx = 1, ky = 1;
    ASSERT_TRUE(engine.add_kerning(a, v, &kx, &ky));
    EXPECT_DOUBLE_EQ(kx, 1 + c.x);
    EXPECT_DOUBLE_EQ(ky, 1 + c.y);
  }
  // Glyph index 0 on either side kerns nothing and leaves the pen alone.
  double kx = 1, ky = 1;
  EXPECT_FALSE(engine.add_kerning(0, v, &kx, &ky));
  EXPECT_FALSE(engine.add_kerning(a, 0, &kx, &ky));
  EXPECT_EQ(kx, 1);
  EXPECT_EQ(ky, 1);
}

TEST(GlyphOutlineEngine, SignatureNamesSizeFlagsAndMatrixButNotTheFace) {
  Face face(kTrueType), other(kCff);
  ASSERT_TRUE(face.Get() && other.Get());
  glyph_outline_engine engine;
  engine.resolution(72);
  ASSERT_TRUE(engine.attach_face(face.Get()));
  ASSERT_TRUE(engine.width(10.5));
  ASSERT_TRUE(engine.height(10.5));
  engine.transform(agg::trans_affine(1, 0, 0, -1, 0.25, 0));
  EXPECT_STREQ(engine.font_signature(), "0,72:672x672,0,0,00000000,000100000000000000000000FFFF000000004000"
                                        "00000000");
  const int stamp = engine.change_stamp();
  EXPECT_GT(stamp, 0);
  const std::string signature = engine.font_signature();
  engine.attach_face(other.Get());
  EXPECT_EQ(engine.font_signature(), signature);
  EXPECT_EQ(engine.change_stamp(), stamp + 1);
  engine.attach_face(other.Get()); // the same face: nothing rebuilt
  EXPECT_EQ(engine.change_stamp(), stamp + 1);
  engine.flip_y(true);
  EXPECT_NE(engine.font_signature(), signature);
}

TEST(GlyphOutlineEngine, OutlinesOfQuadraticAndCubicGlyphs) {
  struct Case {
    const char* path;
    unsigned curve; // the curve command the font's outlines use
  };
  for (const Case& c : {Case{kTrueType, agg::path_cmd_curve3}, Case{kCff, agg::path_cmd_curve4}}) {
    SCOPED_TRACE(c.path);
    Face face(c.path);
    ASSERT_TRUE(face.Get());
    glyph_outline_engine engine;
    engine.resolution(72);
    engine.attach_face(face.Get());
    engine.width(100);
    engine.height(100);
    const unsigned o = face.Glyph('o');
    ASSERT_TRUE(engine.prepare_glyph(o));
    EXPECT_EQ(engine.glyph_index(), o);
    std::vector<agg::int8u> data;
    const std::vector<unsigned> commands = Commands(engine, data);
    EXPECT_EQ(engine.data_size() % 8, 0u);
    ASSERT_FALSE(commands.empty());
    EXPECT_EQ(commands.front(), static_cast<unsigned>(agg::path_cmd_move_to));
    EXPECT_NE(std::find(commands.begin(), commands.end(), c.curve), commands.end());
    // An "o" of a 100 pixel font sits on the baseline, about half an em high.
    const agg::rect_i box = engine.bounds();
    EXPECT_GE(box.y1, -3);
    EXPECT_LE(box.y1, 0);
    EXPECT_GT(box.y2, 45);
    EXPECT_LT(box.y2, 65);
    EXPECT_GT(engine.advance_x(), 45);
    EXPECT_LT(engine.advance_x(), 70);
    // Flipped and moved: the box follows.
    engine.flip_y(true);
    engine.transform(agg::trans_affine_translation(10, 20));
    ASSERT_TRUE(engine.prepare_glyph(o));
    EXPECT_EQ(engine.bounds().y2, 20 - box.y1);
    EXPECT_EQ(engine.bounds().x1, 10 + box.x1);
    EXPECT_DOUBLE_EQ(engine.advance_y(), 20);
  }
}

TEST(GlyphOutlineEngine, SmallGlyphsThroughTheMatrixAndHugeOnesRefused) {
  Face face(kTrueType);
  ASSERT_TRUE(face.Get());
  glyph_outline_engine engine;
  engine.resolution(72);
  engine.attach_face(face.Get());
  engine.width(1);
  engine.height(1);
  engine.transform(agg::trans_affine_scaling(100));
  ASSERT_TRUE(engine.prepare_glyph(face.Glyph('H')));
  const agg::rect_i big = engine.bounds();
  // A glyph below one pixel keeps its size: the matrix scales it down.
  engine.transform(agg::trans_affine_scaling(0.25));
  ASSERT_TRUE(engine.prepare_glyph(face.Glyph('H')));
  EXPECT_LE(engine.bounds().y2, 1);
  EXPECT_GT(big.y2, 60);
  // Coordinates beyond the fixed-point range are refused, never wrapped.
  engine.transform(agg::trans_affine_scaling(1e9));
  EXPECT_FALSE(engine.prepare_glyph(face.Glyph('H')));
  // An index the face does not have fails with FreeType's error.
  engine.transform(agg::trans_affine());
  EXPECT_FALSE(engine.prepare_glyph(10000000));
  EXPECT_NE(engine.last_error(), 0);
}

// The serialized outline of glyph at the engine's settings, or empty.
std::vector<agg::int8u> Outline(glyph_outline_engine& engine, unsigned glyph) {
  std::vector<agg::int8u> data;
  if (engine.prepare_glyph(glyph))
    Commands(engine, data);
  return data;
}

TEST(GlyphOutlineEngine, EveryPreparationLoadsTheGlyphAfresh) {
  // One engine prepares every glyph at each new matrix after many others,
  // a new engine prepares each glyph alone: the bytes must be the same, for
  // quadratic, CFF and Type 1 outlines, at subpixel offsets, under a slant
  // and flipped, hinted or not. Nothing of an earlier glyph is left over.
  for (const char* path : {kTrueType, kCff, kType1}) {
    SCOPED_TRACE(path);
    Face face(path);
    ASSERT_TRUE(face.Get());
    glyph_outline_engine reused;
    const unsigned glyphs[] = {face.Glyph('a'), face.Glyph('g'), face.Glyph('Q'), face.Glyph('&'), 0u};
    size_t made = 0;
    const auto setUp = [&](glyph_outline_engine& engine, bool hinting, double size, const agg::trans_affine& m) {
      engine.resolution(72);
      engine.hinting(hinting);
      engine.attach_face(face.Get());
      engine.width(size);
      engine.height(size);
      engine.transform(m);
    };
    for (bool hinting : {false, true})
      for (double size : {7.5, 11.0})
        for (const agg::trans_affine& base : {agg::trans_affine(1, 0, 0, -1, 0, 0), agg::trans_affine(1, 0, 0.3, 1, 0, 0)})
          for (double offset : {0.0, 0.25, 0.5, 0.75})
            for (unsigned glyph : glyphs) {
              agg::trans_affine m = base;
              m.tx = offset;
              glyph_outline_engine alone;
              setUp(alone, hinting, size, m);
              setUp(reused, hinting, size, m);
              const std::vector<agg::int8u> a = Outline(alone, glyph), b = Outline(reused, glyph);
              EXPECT_EQ(a, b) << "glyph " << glyph << " size " << size << " offset " << offset;
              EXPECT_EQ(alone.data_size(), reused.data_size());
              EXPECT_EQ(alone.bounds().x1, reused.bounds().x1);
              EXPECT_EQ(alone.bounds().y2, reused.bounds().y2);
              EXPECT_DOUBLE_EQ(alone.advance_x(), reused.advance_x());
              EXPECT_STREQ(alone.font_signature(), reused.font_signature());
              made += a.empty() ? 0 : 1;
            }
    EXPECT_GT(made, 0u);
    // A failed load answers with FreeType's error each time it is asked.
    reused.transform(agg::trans_affine());
    EXPECT_FALSE(reused.prepare_glyph(10000000));
    const int error = reused.last_error();
    EXPECT_NE(error, 0);
    EXPECT_TRUE(reused.prepare_glyph(face.Glyph('a')));
    EXPECT_EQ(reused.last_error(), 0);
    EXPECT_FALSE(reused.prepare_glyph(10000000));
    EXPECT_EQ(reused.last_error(), error);
  }
}

TEST(GlyphOutlineEngine, ASmallGlyphAfterALargeOneWritesOnlyItsOwnOutline) {
  // The outline keeps its blocks between glyphs; the data size and the
  // bytes written are those of the last glyph alone.
  Face face(kTrueType);
  ASSERT_TRUE(face.Get());
  glyph_outline_engine engine;
  engine.attach_face(face.Get());
  engine.width(40);
  engine.height(40);
  ASSERT_TRUE(engine.prepare_glyph(face.Glyph('&')));
  const unsigned large = engine.data_size();
  ASSERT_TRUE(engine.prepare_glyph(face.Glyph('l')));
  const unsigned small = engine.data_size();
  ASSERT_GT(large, small);
  std::vector<agg::int8u> data(large, 0xAB);
  engine.write_glyph_to(data.data());
  EXPECT_TRUE(std::all_of(data.begin() + small, data.end(), [](agg::int8u b) { return b == 0xAB; }));
  glyph_outline_engine alone;
  alone.attach_face(face.Get());
  alone.width(40);
  alone.height(40);
  EXPECT_EQ(Outline(alone, face.Glyph('l')), std::vector<agg::int8u>(data.begin(), data.begin() + small));
  // A space has no outline: nothing of the glyph before it is written.
  ASSERT_TRUE(engine.prepare_glyph(face.Glyph(' ')));
  EXPECT_EQ(engine.data_size(), 0u);
  EXPECT_EQ(engine.bounds().x1, 0);
  EXPECT_EQ(engine.bounds().x2, 0);
}

} // namespace
} // namespace MUZ
} // namespace Brevanteclor
