// The token base over an image drawn with Do: its placement read from the
// operator's cache, moves that rewrite the content's cm (or insert one,
// wrapped in q ... Q when later operators would see it), and the
// graphics-state scans.
#include "tests/pdf/dal/content/ContentSupport.h"

#include "pdf/adp/content/Operator_Null.h"
#include "pdf/dal/content/ContentEditor.h"
#include "pdf/dal/content/Token.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace Brevanteclor {
namespace MUZ {
namespace TokenTestDetail {

namespace C = ADP::Content;
using ContentSupport::EditPage;
namespace AT = AdpTestSupport;

// The least a token kind adds: the unit square, deleted through the content.
class SquareToken : public DAL::Token {
public:
  // Passes Image as the type whatever operator the iterator stands on, so the tests can also put
  // this token on an S, an ET or a g.
  SquareToken(const DAL::Core::Ptr& core, const DAL::Content::Ptr& content, const DAL::OpIt& it)
      : Token(Image, core, content, it) {}
  bool IsInside(const PointUS&) const override { return false; }
  // The unit square is the box before placement. Under 20 0 0 10 30 40 cm, GetBoundingRectF turns
  // it into (30, 40) to (50, 50). The null check comes first, so a deleted token throws instead of
  // answering with a box.
  RectAltOC GetBoundingRectO() const override {
    CheckNotNull();
    return RectAltOC(0, 0, 1, 1);
  }
  void Render(uint8_t*, uint32_t, uint32_t, DAL::ColorSpace, const std::vector<double>&, bool, int32_t,
              const RectAltUS&, const KOB::RightAnglesDegs&) const override {}
  // Goes through the content rather than the operator list, so that the removal is recorded and
  // Undo can bring the operator back.
  void Delete() override { GetContent()->DeleteOperator(GetOpIt()); }
};

// Returns the first Do of the page. Without one it returns end(), which the token's constructor
// refuses with ERR_WRONG_PARAM.
DAL::OpIt FindDo(const EditPage& page) {
  for (auto it = page.content->GetOperators().begin(); it != page.content->GetOperators().end(); ++it)
    if ((*it)->GetType() == C::OP_Do)
      return it;
  return page.content->GetOperators().end();
}

SquareToken Over(const EditPage& page) { return SquareToken(page.Core(), page.content, FindDo(page)); }

// The tolerance is for entries that went through trigonometry or a division. Where a value has to
// be exact, the tests compare it with EXPECT_EQ instead.
void ExpectMatrix(const MatrixOC2US& m, double a, double b, double c, double d, double e, double f) {
  EXPECT_NEAR(m.a, a, 1e-9);
  EXPECT_NEAR(m.b, b, 1e-9);
  EXPECT_NEAR(m.c, c, 1e-9);
  EXPECT_NEAR(m.d, d, 1e-9);
  EXPECT_NEAR(m.e, e, 1e-9);
  EXPECT_NEAR(m.f, f, 1e-9);
}

// A null core, a null content and an end iterator are each refused at construction. The kind of
// operator is not looked at there: a token on a g is built without error, and only asking for its
// placement cache throws ERR_INCONSISTENCY.
TEST(Token, ConstructionRefusesWhatIsNoToken) {
  EditPage page("/Im1 Do");
  EXPECT_EQ(AT::CodeOf([&] { SquareToken(DAL::Core::Ptr(), page.content, page.At(0)); }), "MUZ::ERR_WRONG_PARAM");
  EXPECT_EQ(AT::CodeOf([&] { SquareToken(page.Core(), DAL::Content::Ptr(), page.At(0)); }), "MUZ::ERR_WRONG_PARAM");
  EXPECT_EQ(AT::CodeOf([&] { SquareToken(page.Core(), page.content, page.content->GetOperators().end()); }),
            "MUZ::ERR_WRONG_PARAM");
  EditPage text("0 g");
  SquareToken notPainting(text.Core(), text.content, text.At(0));
  EXPECT_EQ(AT::CodeOf([&] { notPainting.GetCTMCacheRef(); }), "MUZ::ERR_INCONSISTENCY");
}

TEST(Token, TranslateRewritesTheCmThatPlacesIt) {
  // The cm stands between q and Q with nothing but the Do after it, so it can be rewritten in
  // place: 10 + 5 = 15, with no second cm added.
  EditPage page("q 1 0 0 1 10 10 cm /Im1 Do Q");
  SquareToken token = Over(page);
  ExpectMatrix(token.GetTransMtxF(), 1, 0, 0, 1, 10, 10);
  token.Translate(OffsetUS(5, 0));
  EXPECT_EQ(page.Text(), "q 1 0 0 1 15 10 cm /Im1 Do Q");
  ExpectMatrix(token.GetTransMtxF(), 1, 0, 0, 1, 15, 10);
}

TEST(Token, TranslateInsertsACmAndWrapsItWhenLaterOperatorsWouldSeeIt) {
  // There is no cm to rewrite here, and the path after the Do would move along with a bare one.
  // The q ... Q pair keeps the new cm to the image alone.
  EditPage page("/Im1 Do 0 0 m 10 10 l S");
  SquareToken token = Over(page);
  token.Translate(OffsetUS(5, 0));
  EXPECT_EQ(page.Text(), "q 1 0 0 1 5 0 cm /Im1 Do Q 0 0 m 10 10 l S");
  // The offsets add up in the one cm: 5 + 1 = 6 and 0 + 2 = 2. A second pair of q and Q would show
  // that the token had not recognised its own cm.
  token.Translate(OffsetUS(1, 2));
  EXPECT_EQ(page.Text(), "q 1 0 0 1 6 2 cm /Im1 Do Q 0 0 m 10 10 l S") << "the cm it put there is reused";

  // With the Do as the last operator nothing can inherit the cm, so it goes in without q ... Q.
  EditPage alone("/Im1 Do");
  SquareToken last = Over(alone);
  last.Translate(OffsetUS(5, 0));
  EXPECT_EQ(alone.Text(), "1 0 0 1 5 0 cm /Im1 Do");
}

TEST(Token, NeutralEditsRecordNothing) {
  EditPage page("q 2 0 0 2 1 1 cm /Im1 Do Q");
  SquareToken token = Over(page);
  // With a snapshot taken, an edit that touched the content would leave a backup, even if it wrote
  // the same numbers again. HasBackups therefore catches rewrites that a comparison of the text
  // would miss.
  page.document->TakeSnapshot();
  // The centre is away from the origin, so a neutral edit carried out as a move to the centre and
  // back would have arithmetic to do and something to write.
  const PointUS centre(3, 3);
  token.Translate(OffsetUS(0, 0));
  token.Rotate(centre, 0);
  token.Scale(centre, 1, 1);
  token.Skew(centre, 0, 0);
  token.Shear(centre, 0, 0);
  token.SetTransMtxF(token.GetTransMtxF());
  EXPECT_FALSE(page.content->HasBackups());
  EXPECT_FALSE(page.content->IsModified());
}

TEST(Token, RotationStaysInOneTurnAndRightAnglesAreExact) {
  EditPage page("/Im1 Do");
  SquareToken token = Over(page);
  const PointUS origin(0, 0);
  // The angle is clockwise in degrees and is kept in [0, 360): 0 - 90 is stored as 270.
  token.Rotate(origin, -90);
  EXPECT_EQ(token.GetRotate(), 270);
  // Clockwise by 270: the x axis turns onto the y axis.
  ExpectMatrix(token.GetTransMtxF(), 0, 1, -1, 0, 0, 0);
  // Plain cosine of 270 degrees gives about -1.8e-16, not 0. The exact comparison holds only if
  // right angles bypass that rounding.
  EXPECT_EQ(token.GetTransMtxD().a, 0) << "exact";
  // 270 + 90 makes a full turn, which has to come back as 0 and not as 360, with the identity
  // matrix. Likewise 450 below is stored as 90.
  token.Rotate(origin, 90);
  EXPECT_EQ(token.GetRotate(), 0);
  EXPECT_TRUE(token.GetTransMtxF().IsIdentity());
  token.Rotate(origin, 450);
  EXPECT_EQ(token.GetRotate(), 90);
}

TEST(Token, SetTransMtxFDecomposesRightAngles) {
  EditPage page("/Im1 Do");
  SquareToken token = Over(page);
  // The rows (0, 2) and (-3, 0) are perpendicular with lengths 2 and 3, so the matrix splits into
  // scales 2 and 3 and a turn of 270, whose own matrix is 0 1 -1 0. The base matrix is left as the
  // identity.
  token.SetTransMtxF(MatrixOC2US(0, 2, -3, 0, 5, 6));
  const DecomposedMatrixC2US& cache = token.GetCTMCacheRef();
  EXPECT_EQ(cache.a, 1);
  EXPECT_EQ(cache.b, 0);
  EXPECT_EQ(cache.translateX, 5);
  EXPECT_EQ(cache.translateY, 6);
  EXPECT_EQ(cache.scaleX, 2);
  EXPECT_EQ(cache.scaleY, 3);
  EXPECT_EQ(token.GetRotate(), 270);
  ExpectMatrix(token.GetTransMtxF(), 0, 2, -3, 0, 5, 6);
  // The rows (1, 1) and (0, 1) are not perpendicular, so no scale and right-angle turn make up
  // this matrix. It goes into the base matrix whole, and the scale and rotation of the call before
  // are reset to 1 and 0.
  token.SetTransMtxF(MatrixOC2US(1, 1, 0, 1, 0, 0));
  EXPECT_EQ(token.GetCTMCacheRef().b, 1) << "a shear stays in the base matrix";
  EXPECT_EQ(token.GetScaleX(), 1);
  EXPECT_EQ(token.GetRotate(), 0);
  // The determinant is 1 * 4 - 2 * 2 = 0, so the matrix has no inverse. The text compared below
  // still shows the matrix set before it, so the refused one was not written.
  EXPECT_EQ(AT::CodeOf([&] { token.SetTransMtxF(MatrixOC2US(1, 2, 2, 4, 0, 0)); }), "MUZ::ERR_WRONG_PARAM");
  // The page draws it where the matrix says.
  EXPECT_EQ(page.Text(), "1 1 0 1 0 0 cm /Im1 Do");
}

TEST(Token, FlattenKeepsTheDrawingAndScaleKeepsTheCentre) {
  EditPage page("q 20 0 0 10 30 40 cm /Im1 Do Q");
  SquareToken token = Over(page);
  const RectAltUS box = token.GetBoundingRectF();
  EXPECT_EQ(box, RectAltUS(30, 40, 50, 50));
  // The box is 20 by 10 with its centre at (40, 45). Scaling by 2 and 0.5 about that point makes
  // it 40 by 5 without moving the centre.
  const PointUS centre((box.x1 + box.x2) / 2, (box.y1 + box.y2) / 2);
  token.Scale(centre, 2, 0.5);
  const RectAltUS scaled = token.GetBoundingRectF();
  EXPECT_NEAR((scaled.x1 + scaled.x2) / 2, centre.x, 1e-9);
  EXPECT_NEAR((scaled.y1 + scaled.y2) / 2, centre.y, 1e-9);
  EXPECT_NEAR(scaled.GetWidth(), 40, 1e-9);

  // An angle that is not a right one gives all four linear entries a value, so the flattening
  // below has a full matrix to keep.
  token.Rotate(centre, 30);
  const MatrixOC2US before = token.GetTransMtxF();
  const std::string text = page.Text();
  // Flattening moves the rotation, scale and translation into the base matrix. GetTransMtxD then
  // has nothing left to report and is the identity, while GetTransMtxF, the product that places
  // the image, stays the same.
  token.FlattenTransMtx();
  ExpectMatrix(token.GetTransMtxF(), before.a, before.b, before.c, before.d, before.e, before.f);
  EXPECT_EQ(token.GetRotate(), 0);
  EXPECT_TRUE(token.GetTransMtxD().IsIdentity());
  EXPECT_EQ(page.Text(), text) << "no operator changes";
  // The cm written matches the token's matrix.
  EditPage again(text);
  ExpectMatrix(Over(again).GetTransMtxF(), before.a, before.b, before.c, before.d, before.e, before.f);
}

TEST(Token, ShearAndSkew) {
  EditPage page("/Im1 Do");
  SquareToken token = Over(page);
  // A shear along x is held as the angle skewY, the arc tangent of the factor, and comes back as
  // the matrix entry c: tan(atan(0.5)) = 0.5. SkewX below takes its angle directly and is held as
  // skewX.
  token.ShearX(PointUS(0, 0), 0.5);
  EXPECT_NEAR(token.GetSkewY(), std::atan(0.5), 1e-15);
  EXPECT_NEAR(token.GetTransMtxD().c, 0.5, 1e-12);
  token.SkewX(PointUS(0, 0), 0.25);
  EXPECT_NEAR(token.GetSkewX(), 0.25, 1e-15);
  // A skew of a right angle has no inverse: refused, nothing changes.
  const std::string text = page.Text();
  const double skew = token.GetSkewY();
  // An x scale of 0 would press the image onto a line and could not be undone by a later edit. The
  // text and the cached skew are both checked, since a cache changed before the refusal would no
  // longer match the cm.
  EXPECT_EQ(AT::CodeOf([&] { token.Scale(PointUS(0, 0), 0, 1); }), "MUZ::ERR_WRONG_PARAM");
  EXPECT_EQ(page.Text(), text);
  EXPECT_EQ(token.GetSkewY(), skew);
}

TEST(Token, ParamChangingOpSkipsClosedStretches) {
  EditPage page("1 w q 2 w Q S q 3 w Q S");
  // Operator 4 is the first S. Going backwards from it, the 2 w lies between q and Q, so its width
  // has been restored by then and 1 w at operator 0 is the one in effect.
  SquareToken token(page.Core(), page.content, page.At(4));
  EXPECT_EQ(token.GetParamChangingOp(page.At(4), DAL::Token::LineWidth), page.At(0));
  EditPage inner("q 1 w Q S");
  SquareToken none(inner.Core(), inner.content, inner.At(3));
  // The only w is closed off by its Q, so the S draws with the width the page began with. That is
  // answered with end(), not with an error.
  EXPECT_EQ(none.GetParamChangingOp(inner.At(3), DAL::Token::LineWidth), inner.content->GetOperators().end());
  // These values are refused with an exception instead of answered with end(), which would read as
  // a parameter that no operator sets.
  for (uint64_t bad : {0x1ull, 0x4ull, 0x3ull, 0x4000000000ull})
    EXPECT_EQ(AT::CodeOf([&] { token.GetParamChangingOp(page.At(4), static_cast<DAL::Token::GSParameter>(bad)); }),
              "MUZ::ERR_WRONG_PARAM")
        << bad;
  // A gs that sets it counts; one the resources lack fails.
  EditPage state("/GS1 gs 0 0 m S", "/ExtGState << /GS1 22 0 R /GS2 23 0 R >>");
  SquareToken stroke(state.Core(), state.content, state.At(2));
  EXPECT_EQ(stroke.GetParamChangingOp(state.At(2), DAL::Token::LineWidth), state.At(0));
  // The same gs is passed over when asked for a parameter that its dictionary does not set.
  EXPECT_EQ(stroke.GetParamChangingOp(state.At(2), DAL::Token::StrokeAlpha), state.content->GetOperators().end());
  EditPage missing("/GS9 gs 0 0 m S", "/ExtGState << /GS1 22 0 R >>");
  SquareToken lost(missing.Core(), missing.content, missing.At(2));
  EXPECT_EQ(AT::CodeOf([&] { lost.GetParamChangingOp(missing.At(2), DAL::Token::LineWidth); }),
            "MUZ::ERR_PDF_STREAM_CORRUPTED");
  EXPECT_FALSE(lost.IsGSParmSafeToChange(DAL::Token::LineWidth, missing.At(0), missing.content->GetOperators().end()))
      << "passed over: the S still reads the width";
}

TEST(Token, GSParmSafeToChange) {
  // Safe means that a width changed before the scanned range cannot show in it: it is set anew
  // before a painting operator, or a Q drops the state it was set in. A w inside q ... Q does not
  // count, since the Q brings the changed width back. The plain fill also gives false, so false
  // does not prove that the width is used.
  const struct {
    const char* content;
    bool safe;
  } cases[] = {{"1 w 0 0 m 5 5 l S", true},   {"0 0 m 5 5 l S", false},       {"q 1 w Q S", false},
               {"q 1 w q Q Q S", false},      {"Q S", true},                  {"0 0 m f", false},
               {"q 1 w Q q 0 0 m S Q", false}, {"/GS1 gs 0 0 m S", true}};
  for (const auto& c : cases) {
    // The Do only gives the token a place to stand. The scan starts at operator 1, where the
    // content of the case begins.
    EditPage page(std::string("/Im1 Do ") + c.content, "/ExtGState << /GS1 22 0 R >>");
    SquareToken token = Over(page);
    EXPECT_EQ(token.IsGSParmSafeToChange(DAL::Token::LineWidth, page.At(1), page.content->GetOperators().end()),
              c.safe)
        << c.content;
  }
  EditPage page("/Im1 Do 0 0 m S");
  SquareToken token = Over(page);
  // No parameter at all, or an empty range, leaves nothing that could be disturbed, so both answer
  // true.
  EXPECT_TRUE(token.IsGSParmSafeToChange(DAL::Token::GSParameter(0), page.At(1), page.content->GetOperators().end()));
  EXPECT_TRUE(token.IsGSParmSafeToChange(DAL::Token::LineWidth, page.At(1), page.At(1)));
}

TEST(Token, FindLastOpSameContext) {
  EditPage page("BT 1 0 0 1 5 5 Tm ET BT /Im1 Do ET");
  SquareToken token(page.Core(), page.content, page.At(5));
  DAL::OpIt it = page.At(5);
  // A text matrix does not outlive its BT ... ET, so the Tm of the first text object is out of
  // reach from the second. A failed search leaves the iterator where it was.
  EXPECT_FALSE(token.FindLastOpSameContext(C::OP_Tm, it)) << "the nearer BT ends the search";
  EXPECT_EQ(it, page.At(5));
  // The search starts before the given operator: standing on the ET at 5, it finds the one at 2.
  // The BT between them ends a search for Tm but not this one.
  EXPECT_TRUE(token.FindLastOpSameContext(C::OP_ET, it));
  EXPECT_EQ(it, page.At(2));
  EditPage width("/GS1 gs q 2 w Q /Im1 Do", "/ExtGState << /GS1 22 0 R >>");
  SquareToken image(width.Core(), width.content, width.At(4));
  DAL::OpIt at = width.At(4);
  EXPECT_TRUE(image.FindLastOpSameContext(C::OP_w, at));
  EXPECT_EQ(at, width.At(0)) << "a gs with LW counts, the w inside q ... Q does not";
  EditPage fonts("/F gs /E gs /Im1 Do", "/ExtGState << /E << /Font [] >> /F << /Font [<< /Type /Font /Subtype "
                                        "/Type1 /BaseFont /Helvetica >> 12] >> >>");
  SquareToken text(fonts.Core(), fonts.content, fonts.At(2));
  // Going backwards, /E gs is met first. Its Font array is empty, so the search goes on to /F gs,
  // which carries a font and the size 12 and thus does the work of a Tf.
  DAL::OpIt font = fonts.At(2);
  EXPECT_TRUE(text.FindLastOpSameContext(C::OP_Tf, font));
  EXPECT_EQ(font, fonts.At(0)) << "a Font array without a font and size sets no font";
}

// A stencil mask paints with the fill colour and a form with the whole
// state it inherits: a colour set for the path before them must not reach
// them.
TEST(Token, WhatFollowsAPathKeepsItsFillColour) {
  // Stencil masks and forms draw with the fill colour; a sampled image
  // draws with its matrix alone, so it needs no colour set back.
  const struct {
    const char* after;
    bool readsFill;
  } cases[] = {{"BI /W 1 /H 1 /IM true ID \x80 EI", true},
               {"/Mk1 Do", true},
               {"/Fm1 Do", true},
               {"BI /W 1 /H 1 /BPC 8 /CS /DeviceGray ID \x80 EI", false},
               {"/Im1 Do", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.after);
    EditPage page(std::string("1 0 0 rg 0 0 m 10 0 l 10 10 l f ") + c.after);
    std::vector<DAL::VectorToken::Ptr> paths;
    // Only the filled path is expected as a vector token. The image or form after it must not be
    // listed, or paths[0] might not be the path to recolour.
    DAL::ContentEditor(page.Core(), page.content).GetVectorTokens(paths);
    ASSERT_EQ(paths.size(), 1u);
    // Turns the path from red to blue. The rg written for it would stay in force after the f, so
    // red has to be set again right behind the path when the next operator paints with it.
    paths[0]->SetFillColor(DAL::ColorSpaceSRGB, {0, 0, 1});
    EXPECT_EQ(page.Text().find("f 1 0 0 rg ") != std::string::npos, c.readsFill)
        << "the old colour set again after the path: " << page.Text();
  }
}

// A number that is not finite would be written into the content as it is,
// giving a stream that no reader draws: every edit refuses one and leaves
// the list as it was.
TEST(Token, EditsRefuseNumbersThatAreNotFinite) {
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  const struct {
    const char* what;
    std::function<void(DAL::Token&)> edit;
  } cases[] = {
      {"translate", [&](DAL::Token& t) { t.Translate(OffsetUS(nan, 0)); }},
      {"rotate", [&](DAL::Token& t) { t.Rotate(PointUS(0, 0), inf); }},
      {"scale", [&](DAL::Token& t) { t.Scale(PointUS(0, 0), 2, nan); }},
      {"scale about a centre at infinity", [&](DAL::Token& t) { t.Scale(PointUS(inf, 0), 2, 2); }},
      {"skew", [&](DAL::Token& t) { t.Skew(PointUS(0, 0), nan, 0); }},
      {"set", [&](DAL::Token& t) { t.SetTransMtxF(MatrixOC2US(1, 0, 0, 1, inf, 0)); }},
      {"update", [&](DAL::Token& t) { t.UpdateCTMOps(MatrixC2US(2, 0, 0, 2, 0, 0), MatrixC2US(nan, 0, 0, 1, 0, 0)); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The cm on the page equals the first matrix of the update case, so only the NaN in the second
    // one is left as a reason to refuse.
    EditPage page("q 2 0 0 2 0 0 cm /Im1 Do Q");
    SquareToken token(page.Core(), page.content, page.At(2));
    const std::string before = page.Text();
    EXPECT_EQ(AT::CodeOf([&] { c.edit(token); }), "MUZ::ERR_WRONG_PARAM");
    EXPECT_EQ(page.Text(), before);
  }
  // Finite arguments whose result is not: the matrix arithmetic refuses it.
  EditPage far("/Im1 Do");
  SquareToken token = Over(far);
  // 1.5e308 is still below the largest double, about 1.8e308, so the first move is accepted. The
  // second would give 3e308, which overflows to infinity. Each argument is finite, so the error
  // comes from the matrix arithmetic and has a different code.
  token.Translate(OffsetUS(1.5e308, 0));
  const std::string before = far.Text();
  EXPECT_EQ(AT::CodeOf([&] { token.Translate(OffsetUS(1.5e308, 0)); }), "KOB::operationNotAvailable");
  EXPECT_EQ(far.Text(), before);
}

// A cache's rotation outside [0, 360), as a cache that no edit of ours
// wrote may hold, is brought into range in one step: subtracting 360 until
// it fits would never end for a huge or infinite value.
TEST(Token, ARotationOutOfRangeIsReducedInBoundedTime) {
  const double inf = std::numeric_limits<double>::infinity();
  EditPage page("/Im1 Do");
  SquareToken token = Over(page);
  for (double rotation : {-1e300, -inf, inf, -270.0}) {
    // Writes through the reference and so goes round Rotate, which would have reduced the angle
    // itself. Reading the matrix has to cope with whatever the cache holds.
    token.GetCTMCacheRef().rotation = rotation;
    EXPECT_TRUE(token.GetTransMtxF().IsFinite()) << rotation;
  }
  ExpectMatrix(token.GetTransMtxF(), 0, -1, 1, 0, 0, 0); // -270 turns as 90 does
}

TEST(Token, ADeletedTokenAnswersOnlyWhatItIs) {
  EditPage page("/Im1 Do");
  SquareToken token = Over(page);
  // Undo goes back to this snapshot, so it has to be taken before the Delete.
  page.document->TakeSnapshot();
  token.Delete();
  EXPECT_TRUE(token.IsNull());
  // The type is known to the token itself and needs no operator, whereas the placement, the box
  // and the edits throw ERR_OBJECT_NOT_FOUND.
  EXPECT_EQ(token.GetType(), DAL::Token::Image);
  EXPECT_EQ(AT::CodeOf([&] { token.GetTransMtxF(); }), "MUZ::ERR_OBJECT_NOT_FOUND");
  EXPECT_EQ(AT::CodeOf([&] { token.Translate(OffsetUS(1, 1)); }), "MUZ::ERR_OBJECT_NOT_FOUND");
  EXPECT_EQ(AT::CodeOf([&] { token.GetBoundingRectF(); }), "MUZ::ERR_OBJECT_NOT_FOUND");
  // The scan does not throw for a deleted token; it reports that nothing sets the parameter.
  EXPECT_EQ(token.GetParamChangingOp(page.At(0), DAL::Token::CTM), page.content->GetOperators().end());
  page.document->Undo(true);
  EXPECT_FALSE(token.IsNull()) << "undo puts the operator back into the token's node";
  // The token works again without being rebuilt, and the edit finds no cm and inserts one as it
  // would for a new token.
  token.Translate(OffsetUS(1, 1));
  EXPECT_EQ(page.Text(), "1 0 0 1 1 1 cm /Im1 Do");
}

} // namespace TokenTestDetail
} // namespace MUZ
} // namespace Brevanteclor
