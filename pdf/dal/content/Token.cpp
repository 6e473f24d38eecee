/*
 * Edits the transformation of one content operator and keeps the operator list in step with it.
 * The matrix a token reports comes from a cache inside its operator: a base matrix times separate
 * skew, scale, rotation and translation values. The setters go through TransformEdit, which
 * computes a new cache, has the content back up the operator, stores the cache and passes the old
 * and new full matrices to UpdateCTMOps. That rewrites an earlier cm or inserts one, guided by two
 * scans: GetParamChangingOp looks backwards for what set a parameter, IsGSParmSafeToChange looks
 * forwards for what still draws with it.
 */
#include "pdf/dal/content/Token.h"

#include "pdf/Raise.h"
#include "pdf/adp/Dictionary_GraphicsStateParameter.h"
#include "pdf/adp/Dictionary_Resource.h"
#include "pdf/adp/FixedArray2.h"
#include "pdf/adp/Stream_XObject_Image.h"
#include "pdf/adp/content/DrawingOperator.h"
#include "pdf/adp/content/MatrixDecomposition.h"
#include "pdf/adp/content/Operator.h"
#include "pdf/adp/content/Operator_BI_ID_EI.h"
#include "pdf/adp/content/Operator_Do.h"
#include "pdf/adp/content/Operator_Q.h"
#include "pdf/adp/content/Operator_cm.h"
#include "pdf/adp/content/Operator_gs.h"
#include "pdf/adp/content/Operator_q.h"
#include "pdf/dal/ResourceNames.h"

#include <cmath>
#include <iterator>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

namespace TokenDetail {

namespace C = ADP::Content;

const double Pi = 3.14159265358979;

// cos and sin of an angle in degrees, exact at the right angles.
void CosSin(double degrees, double& c, double& s) {
  // The comparisons are exact, so 89.999 takes the general branch. std::cos of 90 degrees in
  // radians gives a tiny non-zero number, which would leave stray values in matrices that are
  // later compared with == in Same.
  if (degrees == 0 || degrees == 360) {
    c = 1;
    s = 0;
  } else if (degrees == 90) {
    c = 0;
    s = 1;
  } else if (degrees == 180) {
    c = -1;
    s = 0;
  } else if (degrees == 270) {
    c = 0;
    s = -1;
  } else {
    const double radians = degrees * Pi / 180;
    c = std::cos(radians);
    s = std::sin(radians);
  }
}

// Skew × Scale × Rotation × Translation of a decomposition.
MatrixU2US Components(const DecomposedMatrixC2US& m) {
  // The stored angle turns clockwise, the matrix below counter-clockwise. With rotation 90 and
  // scales 2 and 3, theta is 270, c is 0 and s is -1, so the matrix is 0 -2 3 0 and the point (1,
  // 0) goes to (0, -2).
  double theta = 360 - m.rotation;
  // The stored rotation lies in [0, 360) after any edit; a cache read from
  // elsewhere is brought into range in bounded time.
  if (!std::isfinite(theta))
    theta = 0;
  // Rotation 0 gives theta 360, which fmod turns into 0. An out-of-range rotation of 400 gives -40
  // and then 320.
  theta = std::fmod(theta, 360.0);
  if (theta < 0)
    theta += 360;
  double c, s;
  CosSin(theta, c, s);
  // The skews are angles in radians, unlike the rotation, which is in degrees.
  const double kx = std::tan(m.skewX), ky = std::tan(m.skewY);
  const double sx = m.scaleX, sy = m.scaleY;
  return MatrixU2US(sx * c - sy * s * kx, sx * s + sy * c * kx, sx * c * ky - sy * s, sx * s * ky + sy * c,
                    m.translateX, m.translateY);
}

MatrixOC2U Base(const DecomposedMatrixC2US& m) { return MatrixOC2U(m.a, m.b, m.c, m.d, m.e, m.f); }

// Points are row vectors, so the left factor acts first: a point passes through the base matrix
// and then through the skew, scale, rotation and translation.
MatrixOC2US Full(const DecomposedMatrixC2US& m) { return Base(m) * Components(m); }

DecomposedMatrixC2US Decompose(const MatrixOC2US& f) {
  return C::DecomposeMatrix(C::CTMatrix{{f.a, f.b, f.c, f.d, f.e, f.f}});
}

// Tests the determinant for exactly 0; the translation has no part in it. A NaN determinant is not
// equal to 0 and so does not count as singular, which is why a matrix from a caller is tested with
// IsFinite as well.
template <class M> bool Singular(const M& m) { return m.a * m.d - m.b * m.c == 0; }

template <class M> bool Same(const M& x, const M& y) {
  return x.a == y.a && x.b == y.b && x.c == y.c && x.d == y.d && x.e == y.e && x.f == y.f;
}

bool IsPainting(C::OperatorType t) {
  switch (t) {
  case C::OP_S:
  case C::OP_s:
  case C::OP_f:
  case C::OP_f_star:
  case C::OP_B:
  case C::OP_B_star:
  case C::OP_b:
  case C::OP_b_star:
  case C::OP_n:
  case C::OP_TJ:
  case C::OP_BI_ID_EI:
  case C::OP_Do: return true;
  default: return false;
  }
}

// The parameters a painting operator draws with.
uint64_t UsedBy(C::OperatorType t) {
  // The result is a set of Token parameter bits, tested with & against the live ones.
  // Fill-and-stroke operators use the union of the other two masks: 0xf9a | 0xfe2 is 0xffa. For
  // BI_ID_EI and Do this is the minimum, and UsedByImage adds the rest.
  switch (t) {
  case C::OP_S:
  case C::OP_s: return 0xf9a;
  case C::OP_f:
  case C::OP_f_star: return 0xfe2;
  case C::OP_B:
  case C::OP_B_star:
  case C::OP_b:
  case C::OP_b_star: return 0xffa;
  case C::OP_n:
  case C::OP_sh:
  case C::OP_BI_ID_EI:
  case C::OP_Do: return 0x2;
  case C::OP_TJ: return 0xef80ffa;
  default: return 0;
  }
}

// The parameters an operator sets: for the backward search (changing true)
// or for the forward safety scan.
uint64_t SetBy(C::OperatorType t, bool changing) {
  // The two modes differ for operators that build on the old value. A cm multiplies the current
  // matrix, so the backward search must stop at it, but a matrix changed earlier still shows
  // through it, so the forward scan must not treat the old value as replaced. Td, T* and TJ do the
  // same to the text matrices, while BT and Tm overwrite them.
  switch (t) {
  case C::OP_cm: return changing ? uint64_t(Token::CTM) : 0;
  case C::OP_CS:
  case C::OP_G:
  case C::OP_RG:
  case C::OP_K: return Token::StrokeColorSpace | Token::StrokeColor;
  case C::OP_SC:
  case C::OP_SCN: return Token::StrokeColor;
  case C::OP_cs:
  case C::OP_g:
  case C::OP_rg:
  case C::OP_k: return Token::FillColorSpace | Token::FillColor;
  case C::OP_sc:
  case C::OP_scn: return Token::FillColor;
  case C::OP_w: return Token::LineWidth;
  case C::OP_J: return Token::LineCap;
  case C::OP_j: return Token::LineJoin;
  case C::OP_M: return Token::MiterLimit;
  case C::OP_d: return Token::LineDashPattern;
  case C::OP_ri: return Token::RenderingIntent;
  case C::OP_i: return Token::Flatness;
  case C::OP_BT:
  case C::OP_Tm: return Token::TextLineMatrix | Token::TextMatrix;
  case C::OP_Td:
  case C::OP_T_star: return changing ? Token::TextLineMatrix | Token::TextMatrix : 0;
  case C::OP_TJ: return changing ? uint64_t(Token::TextMatrix) : 0;
  case C::OP_Tc: return Token::CharSpacing;
  case C::OP_Tw: return Token::WordSpacing;
  case C::OP_Tz: return Token::HorScaling;
  case C::OP_TL: return Token::Leading;
  case C::OP_Tf: return Token::Font;
  case C::OP_Tr: return Token::RenderingMode;
  case C::OP_Ts: return Token::TextRise;
  default: return 0;
  }
}

// The parameters an "ExtGState" dictionary sets.
uint64_t SetByState(const ADP::Dictionary_GraphicsStateParameterPtr& gs) {
  // A null dictionary sets nothing. Parameters with several alternative entries, such as a
  // function, an array or a name, count as set when one of them is present.
  if (!gs)
    return 0;
  const ADP::Dictionary_GraphicsStateParameter& d = *gs;
  uint64_t mask = 0;
  if (d.LW)
    mask |= Token::LineWidth;
  if (d.LC)
    mask |= Token::LineCap;
  if (d.LJ)
    mask |= Token::LineJoin;
  if (d.ML)
    mask |= Token::MiterLimit;
  if (d.D)
    mask |= Token::LineDashPattern;
  if (d.RI)
    mask |= Token::RenderingIntent;
  if (d.SA)
    mask |= Token::StrokeAdjustment;
  if (!d.BM.empty())
    mask |= Token::BlendMode;
  if (d.SMask_Dictionary || d.SMask_Name)
    mask |= Token::SoftMask;
  if (d.CA)
    mask |= Token::StrokeAlpha;
  if (d.ca)
    mask |= Token::FillAlpha;
  if (d.AIS)
    mask |= Token::AlphaIsShape;
  if (d.Font)
    mask |= Token::Font;
  if (d.TK)
    mask |= Token::TextKnockout;
  if (d.OP)
    mask |= Token::StrokeOverprint;
  if (d.op)
    mask |= Token::FillOverprint;
  if (d.OPM)
    mask |= Token::OverprintMode;
  if (d.BG || d.BG2_Function || d.BG2_Name)
    mask |= Token::BlackGeneration;
  if (d.UCR || d.UCR2_Function || d.UCR2_Name)
    mask |= Token::UndercolorRemoval;
  if (d.TR_Function || d.TR_Array || d.TR_Name || d.TR2_Function || d.TR2_Array || d.TR2_Name)
    mask |= Token::Transfer;
  if (d.HT_Halftone || d.HT_Name)
    mask |= Token::Halftone;
  if (d.FL)
    mask |= Token::Flatness;
  if (d.SM)
    mask |= Token::Smoothness;
  return mask;
}

bool IsParameter(uint64_t p) {
  // p & (p - 1) clears the lowest set bit, so anything left means more than one parameter: 0x6 &
  // 0x5 is 0x4, and 0x6 is refused. The single bits 0x1 and 0x4 are refused too, as is anything
  // above Smoothness.
  if (p == 0 || (p & (p - 1)) != 0)
    return false;
  return p != 0x1 && p != 0x4 && p <= Token::Smoothness;
}

// The "ExtGState" dictionary a gs names, through the resources' lookup
// that fails for a missing name.
ADP::Dictionary_GraphicsStateParameterPtr StateOf(const Content& content, const C::Operator& op) {
  // The cast below is unchecked, so op must already be known to be a gs.
  const ADP::Dictionary_ResourcePtr resources = content.GetResources();
  if (!resources)
    MUZ_THROW(ERR_PDF_STRUCTURE);
  return MapGSNameToGS(resources, static_cast<const C::Operator_gs&>(op).dictName);
}

// What an image or XObject draws with beyond the matrix: a stencil mask
// paints with the fill colour, and a form XObject draws its own content
// with the whole state it inherits (colours, line state, text state).
uint64_t UsedByImage(const C::Operator& op, const ADP::Dictionary_ResourcePtr& resources) {
  if (op.GetType() == C::OP_BI_ID_EI)
    return static_cast<const C::Operator_BI_ID_EI&>(op).imageMask ? 0x62 : 0;
  if (op.GetType() != C::OP_Do || !resources)
    return 0;
  // Forms are looked up before images. A name found in neither map adds nothing to the mask.
  const std::string& name = static_cast<const C::Operator_Do&>(op).xObjectName;
  if (resources->XObject.items3.count(name))
    return 0xfe00ffa;
  const auto image = resources->XObject.items1.find(name);
  return image != resources->XObject.items1.end() && image->second && image->second->ImageMask ? 0x62 : 0;
}

// The iterator must not be the list's end. An empty slot in the list throws instead of being
// dereferenced.
C::Operator& At(const OpIt& it) {
  if (!*it)
    MUZ_THROW(ERR_INCONSISTENCY);
  return **it;
}

} // namespace TokenDetail

// There is no bounds check: the caller must know that n more steps exist in the list.
OpIt NextOpIt(OpIt it, uint32_t n) {
  std::advance(it, static_cast<std::ptrdiff_t>(n));
  return it;
}

OpIt PrevOpIt(OpIt it, uint32_t n) {
  // The cast comes before the minus sign on purpose. Negated as a uint32_t, 1 would become
  // 4294967295 and the iterator would run forwards.
  std::advance(it, -static_cast<std::ptrdiff_t>(n));
  return it;
}

Token::Token(Type type, Core::Ptr core, Content::Ptr content, const OpIt& it)
    : type(type), core(core), contentRelease(core), content(std::move(content)), opIt(it) {
  // The parameter content has been moved from by now, so the test goes through this->content. The
  // order matters: the content must exist before its list is asked for, and the iterator must not
  // be the end before it is dereferenced.
  if (!this->content || opIt == this->content->GetOperators().end() || !*opIt)
    MUZ_THROW(ERR_WRONG_PARAM);
}

Token::~Token() {}

// An empty slot and an OP_Null operator are different cases: the first means a broken list and
// throws, the second makes the token null.
bool Token::IsNull() const {
  if (!*opIt)
    MUZ_THROW(ERR_INCONSISTENCY);
  return (*opIt)->GetType() == ADP::Content::OP_Null;
}

void Token::CheckNotNull() const {
  if (IsNull())
    MUZ_THROW(ERR_OBJECT_NOT_FOUND);
}

DecomposedMatrixC2US& Token::GetCTMCacheRef() {
  // The reference points into the operator itself, so writing through it changes the content
  // directly, and it is valid only while that operator object lives. Operators that are not
  // DrawingOperators have no such cache and throw with their type number.
  auto* drawing = dynamic_cast<ADP::Content::DrawingOperator*>(&TokenDetail::At(opIt));
  if (!drawing)
    MUZ_THROW(ERR_INCONSISTENCY, std::to_string(static_cast<uint32_t>((*opIt)->GetType())));
  return drawing->CTMCache;
}

const DecomposedMatrixC2US& Token::GetCTMCacheRef() const { return const_cast<Token*>(this)->GetCTMCacheRef(); }

// The token here is a single operator, so first and last are the same. UpdateCTMOps puts new
// operators before the first and after the last.
OpIt Token::GetTokenFirstOpIt() const { return opIt; }
OpIt Token::GetTokenLastOpIt() const { return opIt; }

// ---- transformation ----

MatrixOC2U Token::GetTransMtxN() const {
  CheckNotNull();
  return TokenDetail::Base(GetCTMCacheRef());
}

MatrixU2US Token::GetTransMtxD() const {
  CheckNotNull();
  return TokenDetail::Components(GetCTMCacheRef());
}

MatrixOC2US Token::GetTransMtxF() const {
  CheckNotNull();
  return TokenDetail::Full(GetCTMCacheRef());
}

// Gives the translation component, not the e and f of the full matrix. With a base e of 100,
// translateX 5 and no other component, this returns 5 while GetTransMtxF has 105.
OffsetUS Token::GetTranslate() const {
  CheckNotNull();
  const DecomposedMatrixC2US& m = GetCTMCacheRef();
  return OffsetUS(m.translateX, m.translateY);
}

// Degrees clockwise, apart from any rotation contained in the base matrix.
AngleDegs Token::GetRotate() const {
  CheckNotNull();
  return GetCTMCacheRef().rotation;
}

void Token::GetScale(double& x, double& y) const {
  CheckNotNull();
  x = GetCTMCacheRef().scaleX;
  y = GetCTMCacheRef().scaleY;
}

// Angles in radians, not slopes: Components takes their tangent.
void Token::GetSkew(double& x, double& y) const {
  CheckNotNull();
  x = GetCTMCacheRef().skewX;
  y = GetCTMCacheRef().skewY;
}

void Token::ResetPropertiesToDefaults() { SetTransMtxF(MatrixOC2US()); }

// x and y mean something different for each edit: offsets, an angle in x alone, factors, skew
// angles or shear slopes. The matrix is passed for Set and is null otherwise.
void Token::SetTransMtxF(const MatrixOC2US& matrix) { TransformEdit(Edit::Set, PointUS(), 0, 0, &matrix); }
void Token::Translate(const OffsetUS& offset) { TransformEdit(Edit::Translate, PointUS(), offset.dx, offset.dy, nullptr); }
void Token::Rotate(const PointUS& centre, const AngleDegs& angle) { TransformEdit(Edit::Rotate, centre, angle, 0, nullptr); }
void Token::Scale(const PointUS& centre, double x, double y) { TransformEdit(Edit::Scale, centre, x, y, nullptr); }
void Token::Skew(const PointUS& centre, double x, double y) { TransformEdit(Edit::Skew, centre, x, y, nullptr); }
void Token::Shear(const PointUS& centre, double x, double y) { TransformEdit(Edit::Shear, centre, x, y, nullptr); }

void Token::TransformEdit(Edit edit, const PointUS& centre, double x, double y, const MatrixOC2US* matrix) {
  CheckNotNull();
  // Edits that change nothing return here, before a backup is made or an operator touched. The
  // neutral value is 1 for scale factors and 0 for the others. A NaN equals neither and goes on to
  // the finiteness test.
  switch (edit) {
  case Edit::Set:
    if (!matrix->IsFinite() || TokenDetail::Singular(*matrix))
      MUZ_THROW(ERR_WRONG_PARAM);
    if (TokenDetail::Same(*matrix, GetTransMtxF()))
      return;
    break;
  case Edit::Translate:
  case Edit::Skew:
  case Edit::Shear:
    if (x == 0 && y == 0)
      return;
    break;
  case Edit::Rotate:
    if (x == 0)
      return;
    break;
  case Edit::Scale:
    if (x == 1 && y == 1)
      return;
    break;
  }
  if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(centre.x) || !std::isfinite(centre.y))
    MUZ_THROW(ERR_WRONG_PARAM);
  // p is the point of the object that lies at centre before the edit. It has to be taken from the
  // old matrix, so that the edited one can be shifted to put p back there.
  const MatrixOC2US fOld = GetTransMtxF();
  KOB::Point<ObjectContextSpace> p;
  const bool aboutCentre = edit != Edit::Set && edit != Edit::Translate;
  if (aboutCentre)
    p = fOld.GetInverted().Transform(centre);
  DecomposedMatrixC2US& cache = GetCTMCacheRef();
  // The edit is worked out on a copy and checked before anything is
  // recorded or changed: a rejected edit leaves cache and list as they were.
  DecomposedMatrixC2US next = cache;
  switch (edit) {
  case Edit::Set: next = TokenDetail::Decompose(*matrix); break;
  case Edit::Translate:
    next.translateX += x;
    next.translateY += y;
    break;
  case Edit::Rotate: {
    // Keeps the rotation in [0, 360): 350 + 20 gives 10. The second correction covers rounding: a
    // tiny negative such as -1e-20 plus 360 is exactly 360 as a double, and becomes 0.
    double r = std::fmod(next.rotation + x, 360.0);
    if (r < 0)
      r += 360;
    if (!(r < 360))
      r -= 360;
    next.rotation = r;
    break;
  }
  // The factor enters before the rotation in the product, so scaling works along the object's own
  // axes. On a token rotated by 90, an x factor of 2 stretches it vertically on the page.
  case Edit::Scale:
    next.scaleX *= x;
    next.scaleY *= y;
    break;
  case Edit::Skew:
    next.skewX += x;
    next.skewY += y;
    break;
  case Edit::Shear:
    // Shear takes slopes, hence atan, and the axes cross over. An x shear moves x in proportion to
    // y, which is the matrix's c entry, and that comes from skewY: a slope of 1 adds a quarter of
    // pi and takes (0, 1) to (1, 1).
    next.skewX += std::atan(y);
    next.skewY += std::atan(x);
    break;
  }
  if (aboutCentre) {
    // Moves p back under centre. Scaling an identity matrix by 2 about (10, 0) sends p to (20, 0),
    // so translateX gets -10 and p stays at 10. The translation is the last factor, so adding to
    // it shifts the result by just that amount.
    const KOB::Point<UserSpace> moved = TokenDetail::Full(next).Transform(p);
    next.translateX += centre.x - moved.x;
    next.translateY += centre.y - moved.y;
  }
  const MatrixOC2US fNew = TokenDetail::Full(next);
  // Edits that change nothing have already returned, so they pass even on text tokens; the others
  // are refused.
  if (type == Text || type == TextBlock)
    MUZ_THROW(ERR_OBJ_NOT_SUPPORTED_OPERATION);
  // The error code tells whose value is bad: a singular old matrix comes from the document, a
  // singular new one from the caller's edit.
  if (TokenDetail::Singular(fOld))
    MUZ_THROW(ERR_PDF_SYNTAX);
  if (TokenDetail::Singular(fNew))
    MUZ_THROW(ERR_WRONG_PARAM);
  // The backup comes before the write, while the operator still holds its old cache. cache is a
  // reference into that operator, so this relies on BackupOperator leaving the object at opIt in
  // place.
  content->BackupOperator(opIt, Content::Modified);
  cache = next;
  // The numbers stay the same and only the space tags change, because UpdateCTMOps works with the
  // content-to-user matrices of cm operators.
  const MatrixC2US o(fOld.a, fOld.b, fOld.c, fOld.d, fOld.e, fOld.f);
  const MatrixC2US n(fNew.a, fNew.b, fNew.c, fNew.d, fNew.e, fNew.f);
  UpdateCTMOps(o, n);
}

void Token::FlattenTransMtx() {
  CheckNotNull();
  DecomposedMatrixC2US& cache = GetCTMCacheRef();
  // Folds the components into the base matrix. The full matrix stays as it was, so no cm has to
  // change, but GetRotate, GetScale and the like then report the defaults. This depends on a
  // default DecomposedMatrixC2US having components that amount to the identity.
  const MatrixOC2US f = TokenDetail::Full(cache);
  content->BackupOperator(opIt, Content::Modified);
  DecomposedMatrixC2US flat;
  flat.a = f.a;
  flat.b = f.b;
  flat.c = f.c;
  flat.d = f.d;
  flat.e = f.e;
  flat.f = f.f;
  cache = flat;
}

double Token::GetTranslateX() const { return GetTranslate().dx; }
double Token::GetTranslateY() const { return GetTranslate().dy; }
void Token::TranslateX(double v) {
  CheckNotNull();
  Translate(OffsetUS(v, 0));
}
void Token::TranslateY(double v) {
  CheckNotNull();
  Translate(OffsetUS(0, v));
}
double Token::GetScaleX() const {
  CheckNotNull();
  double x, y;
  GetScale(x, y);
  return x;
}
double Token::GetScaleY() const {
  CheckNotNull();
  double x, y;
  GetScale(x, y);
  return y;
}
void Token::ScaleX(const PointUS& p, double v) {
  CheckNotNull();
  // The untouched axis gets 1 because factors multiply; the offsets, skews and shears pass 0
  // because they add.
  Scale(p, v, 1);
}
void Token::ScaleY(const PointUS& p, double v) {
  CheckNotNull();
  Scale(p, 1, v);
}
double Token::GetSkewX() const {
  CheckNotNull();
  double x, y;
  GetSkew(x, y);
  return x;
}
double Token::GetSkewY() const {
  CheckNotNull();
  double x, y;
  GetSkew(x, y);
  return y;
}
void Token::SkewX(const PointUS& p, double v) {
  CheckNotNull();
  Skew(p, v, 0);
}
void Token::SkewY(const PointUS& p, double v) {
  CheckNotNull();
  Skew(p, 0, v);
}
void Token::ShearX(const PointUS& p, double v) {
  CheckNotNull();
  Shear(p, v, 0);
}
void Token::ShearY(const PointUS& p, double v) {
  CheckNotNull();
  Shear(p, 0, v);
}

namespace TokenDetail {

template <class To, class M> KOB::RectAlt<To> MapBox(const RectAltOC& r, const M& m) {
  // All four corners are mapped, since a rotation can make any of them the extreme one. Under a
  // clockwise turn of 90 the box 0 0 2 1 becomes 0 -2 1 0. The result is the upright box around
  // the mapped corners, with x1 <= x2 and y1 <= y2 even when the matrix mirrors.
  const double xs[4] = {r.x1, r.x2, r.x2, r.x1}, ys[4] = {r.y1, r.y1, r.y2, r.y2};
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  for (int i = 0; i < 4; ++i) {
    const auto q = m.Transform(KOB::Point<ObjectContextSpace>(xs[i], ys[i]));
    if (i == 0 || q.x < x1)
      x1 = q.x;
    if (i == 0 || q.x > x2)
      x2 = q.x;
    if (i == 0 || q.y < y1)
      y1 = q.y;
    if (i == 0 || q.y > y2)
      y2 = q.y;
  }
  return KOB::RectAlt<To>(x1, y1, x2, y2);
}

} // namespace TokenDetail

// The box before the skew, scale, rotation and translation components are applied;
// GetBoundingRectF includes them.
RectAltU Token::GetBoundingRectN() const {
  CheckNotNull();
  return TokenDetail::MapBox<UnscaledTextSpace>(GetBoundingRectO(), GetTransMtxN());
}

RectAltUS Token::GetBoundingRectF() const {
  CheckNotNull();
  return TokenDetail::MapBox<UserSpace>(GetBoundingRectO(), GetTransMtxF());
}

// ---- content rewriting ----

void Token::UpdateCTMOps(const MatrixC2US& oldMatrix, const MatrixC2US& newMatrix) {
  namespace C = ADP::Content;
  // Makes the content produce newMatrix for the token in one of two ways: by giving the cm found
  // before it a new matrix, or by inserting a further cm directly in front of it.
  CheckNotNull();
  if (type == Text || type == TextBlock)
    MUZ_THROW(ERR_OBJ_NOT_SUPPORTED_OPERATION);
  if (TokenDetail::Singular(oldMatrix))
    MUZ_THROW(ERR_PDF_SYNTAX);
  if (TokenDetail::Singular(newMatrix) || !newMatrix.IsFinite())
    MUZ_THROW(ERR_WRONG_PARAM);
  if (TokenDetail::Same(oldMatrix, newMatrix))
    return;
  C::Operators& ops = content->GetOperators();
  const OpIt cmIt = GetParamChangingOp(opIt, CTM);
  const OpIt last = GetTokenLastOpIt();
  // The scan starts after the token, because the token itself draws with the matrix and would make
  // the answer false.
  const bool afterSafe = IsGSParmSafeToChange(CTM, std::next(last), ops.end());
  // The end test has to come first, since std::next(cmIt) is not allowed on the end iterator.
  if (cmIt != ops.end() && afterSafe && IsGSParmSafeToChange(CTM, std::next(cmIt), opIt)) {
    // The cm that sets the token's matrix takes the new one, given what the
    // cm operators before it already make.
    MatrixC2US x = newMatrix;
    if (cmIt != ops.begin()) {
      std::vector<const C::Operator_cm*> built;
      // GetParamChangingOp also examines the operator it starts from, so the search has to begin
      // one step before the cm already found. The tests against begin() keep std::prev from
      // leaving the list.
      OpIt start = std::prev(cmIt);
      for (;;) {
        const OpIt found = GetParamChangingOp(start, CTM);
        if (found == ops.end())
          break;
        // The cast holds because cm is the one operator reported for CTM. Inserting at the front
        // turns the backward search into list order, earliest first.
        built.insert(built.begin(), static_cast<const C::Operator_cm*>(*found));
        if (found == ops.begin())
          break;
        start = std::prev(found);
      }
      for (const C::Operator_cm* cm : built) {
        // The matrix is the wanted cm times the earlier ones, with the earliest rightmost, so the
        // inverses are applied on the right starting with the earliest. With one earlier cm
        // scaling by 2 and a wanted scale of 12, this cm gets 6.
        const MatrixC2US ci(cm->matrix[0], cm->matrix[1], cm->matrix[2], cm->matrix[3], cm->matrix[4], cm->matrix[5]);
        const KOB::Matrix<UserSpace, ContentSpace> inverse = ci.GetInverted();
        const MatrixC2US product = x * KOB::Matrix<UserSpace, UserSpace>(inverse.a, inverse.b, inverse.c, inverse.d,
                                                                         inverse.e, inverse.f);
        x = product;
      }
    }
    content->ReplaceOperator(cmIt, new C::Operator_cm(x.a, x.b, x.c, x.d, x.e, x.f));
    return;
  }
  // A cm acts before the matrix already in force, so x times oldMatrix must give newMatrix. From
  // scale 2 to scale 6, x scales by 3.
  const KOB::Matrix<UserSpace, ContentSpace> inverse = oldMatrix.GetInverted();
  const MatrixC2US x =
      newMatrix * KOB::Matrix<UserSpace, UserSpace>(inverse.a, inverse.b, inverse.c, inverse.d, inverse.e, inverse.f);
  const OpIt first = GetTokenFirstOpIt();
  // Later operators still draw with the old matrix, so the change is closed in q and Q. The cm
  // goes in front of first after the q did, which gives q, cm, token, Q.
  if (!afterSafe) {
    content->InsertOperator(first, new C::Operator_q());
    content->InsertOperator(std::next(last), new C::Operator_Q());
  }
  content->InsertOperator(first, new C::Operator_cm(x.a, x.b, x.c, x.d, x.e, x.f));
}

OpIt Token::GetParamChangingOp(const OpIt& it, GSParameter p) const {
  namespace C = ADP::Content;
  // Takes one parameter at a time, not a mask of several. The search includes the operator at it,
  // starts from the last operator when it is the end, and returns the end when nothing is found.
  if (!TokenDetail::IsParameter(static_cast<uint64_t>(p)))
    MUZ_THROW(ERR_WRONG_PARAM, std::to_string(static_cast<uint64_t>(p)));
  C::Operators& ops = content->GetOperators();
  if (ops.empty())
    return ops.end();
  OpIt at = it == ops.end() ? std::prev(ops.end()) : it;
  int64_t level = 0;
  for (;;) {
    const C::Operator& op = TokenDetail::At(at);
    const C::OperatorType t = op.GetType();
    // Going backwards, a Q enters a finished q...Q group, whose settings were undone, so the group
    // is skipped until its q brings level back to 0. A q met at level 0 opens the token's own
    // group, and the search goes on into the state it inherited. In w q w Q S, the search from S
    // finds the first w.
    if (t == C::OP_Q) {
      --level;
    } else if (t == C::OP_q) {
      if (level != 0)
        ++level;
    } else if (level == 0) {
      if (TokenDetail::SetBy(t, true) & p)
        return at;
      if (t == C::OP_gs && (TokenDetail::SetByState(TokenDetail::StateOf(*content, op)) & p))
        return at;
    }
    if (at == ops.begin())
      return ops.end();
    --at;
  }
}

// live holds the bits of mask whose changed value would still be in force at the operator being
// read. The answer is false as soon as an operator draws with one of them, and true once none can
// matter or the range ends.
bool Token::IsGSParmSafeToChange(GSParameter mask, const OpConstIt& from, const OpConstIt& to) const {
  namespace C = ADP::Content;
  CheckNotNull();
  if (mask == 0 || from == to)
    return true;
  const C::Operators& ops = content->GetOperators();
  uint64_t live = mask;
  std::vector<uint64_t> saved;
  ADP::Dictionary_ResourcePtr resources;
  bool resourcesRead = false;
  for (OpConstIt at = from; at != to && at != ops.end(); ++at) {
    if (!*at)
      MUZ_THROW(ERR_INCONSISTENCY);
    const C::Operator& op = **at;
    const C::OperatorType t = op.GetType();
    if (t == C::OP_q) {
      saved.push_back(live);
      continue;
    }
    if (t == C::OP_Q) {
      // This Q closes the level the scan started in, and the scan ends with it.
      if (saved.empty())
        return true;
      live = saved.back();
      saved.pop_back();
      continue;
    }
    uint64_t used = TokenDetail::UsedBy(t);
    // The resources are consulted only if a live parameter is left that the basic mask does not
    // cover. resourcesRead is separate from the pointer because the resources may be null, and
    // they are fetched once at most.
    if ((t == C::OP_BI_ID_EI || t == C::OP_Do) && (live & ~used)) {
      if (t == C::OP_Do && !resourcesRead) {
        resources = content->GetResources();
        resourcesRead = true;
      }
      used |= TokenDetail::UsedByImage(op, resources);
    }
    // Use is tested before the settings are removed, so an operator that draws with a parameter
    // counts even if it also sets it.
    if (used & live)
      return false;
    live &= ~TokenDetail::SetBy(t, false);
    if (t == C::OP_gs) {
      if (!resourcesRead) {
        resources = content->GetResources();
        resourcesRead = true;
      }
      if (!resources)
        MUZ_THROW(ERR_PDF_STRUCTURE);
      // Unlike StateOf, a name missing from ExtGState is passed over here and leaves live as it
      // was; missing resources still throw.
      const auto found = resources->ExtGState.items.find(static_cast<const C::Operator_gs&>(op).dictName);
      if (found != resources->ExtGState.items.end())
        live &= ~TokenDetail::SetByState(found->second);
    }
    // T* moves by the leading, so a changed leading carries over into the line matrix, which is
    // watched from here on even if mask did not name it.
    if ((t == C::OP_Td || t == C::OP_T_star) && (live & Leading))
      live |= TextLineMatrix;
    // A saved mask is never 0, because 0 is dealt with here before another q is read. With line
    // width as the mask, in q w S Q S the w clears live, the first S is skipped, and the Q brings
    // the bit back for the second S.
    if (live == 0) {
      if (saved.empty())
        return true;
      // Nothing of the mask is live until this level closes: skip to its Q.
      int64_t depth = 0;
      for (++at; at != to && at != ops.end(); ++at) {
        if (!*at)
          MUZ_THROW(ERR_INCONSISTENCY);
        const C::OperatorType u = (*at)->GetType();
        if (u == C::OP_q)
          ++depth;
        else if (u == C::OP_Q && depth-- == 0)
          break;
      }
      if (at == to || at == ops.end())
        return true;
      live = saved.back();
      saved.pop_back();
    }
  }
  return true;
}

bool Token::FindLastOpSameContext(ADP::Content::OperatorType type, OpIt& it) const {
  namespace C = ADP::Content;
  // it is both input and output: the search starts just before it, and it is changed only when the
  // result is true.
  CheckNotNull();
  C::Operators& ops = content->GetOperators();
  if (it == ops.begin())
    return false;
  // These parameters can also be set by a gs. For the other types stateKey stays 0 and gs
  // operators are passed over.
  uint64_t stateKey = 0;
  switch (type) {
  case C::OP_w: stateKey = LineWidth; break;
  case C::OP_J: stateKey = LineCap; break;
  case C::OP_j: stateKey = LineJoin; break;
  case C::OP_M: stateKey = MiterLimit; break;
  case C::OP_d: stateKey = LineDashPattern; break;
  case C::OP_Tf: stateKey = Font; break;
  default: break;
  }
  OpIt at = std::prev(it);
  int64_t level = 0;
  for (;;) {
    const C::Operator& op = TokenDetail::At(at);
    const C::OperatorType t = op.GetType();
    if (t == C::OP_Q) {
      --level;
    } else if (t == C::OP_q) {
      if (level != 0)
        ++level;
    } else if (level == 0) {
      if (t == type) {
        it = at;
        return true;
      }
      // BT resets the text matrix, so a Tm from before it has no effect here.
      if (type == C::OP_Tm && t == C::OP_BT)
        return false;
      if (stateKey && t == C::OP_gs) {
        const ADP::Dictionary_GraphicsStateParameterPtr gs = TokenDetail::StateOf(*content, op);
        // A font is set only by a Font array holding a font and its size.
        const bool sets =
            type == C::OP_Tf ? gs && gs->Font && !gs->Font->empty() : (TokenDetail::SetByState(gs) & stateKey) != 0;
        if (sets) {
          // The operator found may be a gs and not one of the requested type, so the caller has to
          // check its type before casting it.
          it = at;
          return true;
        }
      }
    }
    if (at == ops.begin())
      return false;
    --at;
  }
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
