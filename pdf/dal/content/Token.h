#pragma once
// Base of every editable object of a page's or form's content: text, image
// and path tokens. A token is a view onto one painting operator of the
// content's list (its principal operator); the placement it is drawn with is
// the CTM cache that operator carries (a base matrix with translation,
// scale, rotation and skew kept apart), so two tokens over one operator see
// one placement and reading it costs no walk over the list.
//
// Moving, rotating, scaling, skewing and shearing change that cache and then
// rewrite the list so that the drawing follows: the "cm" that sets the
// token's matrix is rewritten when nothing else depends on it, otherwise a
// new "cm" goes before the token, wrapped in q ... Q when later operators
// would see it. Every change goes through the content's edits and so is
// recorded in its open undo step.
//
// A token whose principal operator was deleted (a placeholder now) is null:
// only IsNull, GetType and GetParamChangingOp still answer, everything else
// fails with "MUZ::ERR_OBJECT_NOT_FOUND".
#include "common/Matrix.h"
#include "common/Offset.h"
#include "common/Point.h"
#include "common/RectAlt.h"
#include "common/RightAngles.h"
#include "pdf/Spaces.h"
#include "pdf/adp/content/DecomposedMatrix.h"
#include "pdf/adp/content/OperatorType.h"
#include "pdf/adp/content/Operators.h"
#include "pdf/dal/ColorSpace.h"
#include "pdf/dal/Content.h"
#include "pdf/dal/Core.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Brevanteclor {
namespace MUZ {

typedef KOB::Matrix<ObjectContextSpace, UserSpace> MatrixOC2US;
typedef KOB::Matrix<ObjectContextSpace, UnscaledTextSpace> MatrixOC2U;
typedef KOB::Matrix<UnscaledTextSpace, UserSpace> MatrixU2US;
typedef KOB::Point<UserSpace> PointUS;
typedef KOB::Offset<UserSpace> OffsetUS;
typedef KOB::RectAlt<UnscaledTextSpace> RectAltU;
typedef KOB::RectAlt<ObjectContextSpace> RectAltOC;

namespace DAL {

typedef Content::iterator OpIt;
typedef Content::const_iterator OpConstIt;

// it stepped n positions on or back; callers stay inside the list.
OpIt NextOpIt(OpIt it, uint32_t n);
OpIt PrevOpIt(OpIt it, uint32_t n);

class Token {
public:
  typedef std::shared_ptr<Token> Ptr;

  enum Type : uint32_t { Text = 0, Vector = 1, Image = 2, TextBlock = 3 };

  // Graphics-state parameters, one bit each; masks are their bitwise or.
  enum GSParameter : uint64_t {
    CTM = 0x2,
    StrokeColorSpace = 0x8,
    StrokeColor = 0x10,
    FillColorSpace = 0x20,
    FillColor = 0x40,
    LineWidth = 0x80,
    LineCap = 0x100,
    LineJoin = 0x200,
    MiterLimit = 0x400,
    LineDashPattern = 0x800,
    RenderingIntent = 0x1000,
    StrokeAdjustment = 0x2000,
    BlendMode = 0x4000,
    SoftMask = 0x8000,
    StrokeAlpha = 0x10000,
    FillAlpha = 0x20000,
    AlphaIsShape = 0x40000,
    TextLineMatrix = 0x80000,
    TextMatrix = 0x100000,
    CharSpacing = 0x200000,
    WordSpacing = 0x400000,
    HorScaling = 0x800000,
    Leading = 0x1000000,
    Font = 0x2000000,
    RenderingMode = 0x4000000,
    TextRise = 0x8000000,
    TextKnockout = 0x10000000,
    StrokeOverprint = 0x20000000,
    FillOverprint = 0x40000000,
    OverprintMode = 0x80000000,
    BlackGeneration = 0x100000000,
    UndercolorRemoval = 0x200000000,
    Transfer = 0x400000000,
    Halftone = 0x800000000,
    Flatness = 0x1000000000,
    Smoothness = 0x2000000000
  };

  virtual ~Token();
  Token(const Token&) = delete;
  Token& operator=(const Token&) = delete;

  Type GetType() const { return type; }
  // True when the principal operator is the placeholder of a deleted one.
  // "MUZ::ERR_INCONSISTENCY" for a node without an operator.
  bool IsNull() const;

  // The placement cache of the principal operator; "MUZ::ERR_INCONSISTENCY"
  // (data: its type code) when it is not a painting operator.
  DecomposedMatrixC2US& GetCTMCacheRef();
  const DecomposedMatrixC2US& GetCTMCacheRef() const;

  // The token's placement to identity.
  virtual void ResetPropertiesToDefaults();
  // The cache's base matrix, its components (skew, scale, rotation,
  // translation) as one matrix, and both combined: own coordinates to user
  // space.
  virtual MatrixOC2U GetTransMtxN() const;
  virtual MatrixU2US GetTransMtxD() const;
  virtual MatrixOC2US GetTransMtxF() const;
  // Makes matrix the token's full matrix; "MUZ::ERR_WRONG_PARAM" when it is
  // singular or not finite.
  virtual void SetTransMtxF(const MatrixOC2US& matrix);
  virtual OffsetUS GetTranslate() const;
  virtual void Translate(const OffsetUS& offset);
  // Degrees, clockwise, kept in [0, 360).
  virtual AngleDegs GetRotate() const;
  virtual void Rotate(const PointUS& centre, const AngleDegs& angle);
  virtual void GetScale(double& x, double& y) const;
  virtual void Scale(const PointUS& centre, double x, double y);
  // Radians.
  virtual void GetSkew(double& x, double& y) const;
  virtual void Skew(const PointUS& centre, double x, double y);
  // Adds atan(y) to the x skew and atan(x) to the y skew.
  virtual void Shear(const PointUS& centre, double x, double y);
  // Folds the components into the base matrix; the drawing does not change.
  virtual void FlattenTransMtx();
  virtual bool IsInside(const PointUS& point) const = 0;
  // The token's box in its own coordinates.
  virtual RectAltOC GetBoundingRectO() const = 0;
  // Draws the token alone into the caller's pixel buffer (the page
  // renderer's buffer description: size, colour space, background, alpha,
  // stride and the user-space area it shows), seen at rotation. Each kind
  // defines it with the renderer (pdf/dal/rendering), which is built on
  // this library.
  virtual void Render(uint8_t* buffer, uint32_t width, uint32_t height, DAL::ColorSpace colorSpace,
                      const std::vector<double>& background, bool alpha, int32_t stride, const RectAltUS& area,
                      const KOB::RightAnglesDegs& rotation) const = 0;
  // Takes the token out of the content; it is null afterwards.
  virtual void Delete() = 0;
  // The first and last operator that belong to the token (the principal
  // operator for both here).
  virtual OpIt GetTokenFirstOpIt() const;
  virtual OpIt GetTokenLastOpIt() const;

  // Shortcuts through the operations above.
  double GetTranslateX() const;
  double GetTranslateY() const;
  void TranslateX(double v);
  void TranslateY(double v);
  double GetScaleX() const;
  double GetScaleY() const;
  void ScaleX(const PointUS& p, double v);
  void ScaleY(const PointUS& p, double v);
  double GetSkewX() const;
  double GetSkewY() const;
  void SkewX(const PointUS& p, double v);
  void SkewY(const PointUS& p, double v);
  void ShearX(const PointUS& p, double v);
  void ShearY(const PointUS& p, double v);

  // The smallest upright box around GetBoundingRectO mapped by
  // GetTransMtxN, and by GetTransMtxF (user space).
  RectAltU GetBoundingRectN() const;
  RectAltUS GetBoundingRectF() const;

  // Rewrites the list so that the token's full matrix, now oldMatrix,
  // becomes newMatrix. Text tokens: "MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION"
  // (text is placed by its text matrix).
  void UpdateCTMOps(const MatrixC2US& oldMatrix, const MatrixC2US& newMatrix);
  // The operator that last set parameter p for the operator at it (it
  // included; q ... Q stretches before it skipped), or the list's end.
  // "MUZ::ERR_WRONG_PARAM" (data: the value) for a value that is not one
  // parameter.
  OpIt GetParamChangingOp(const OpIt& it, GSParameter p) const;
  // Whether the parameters of mask can take new values just before from
  // without changing how the operators from from up to to draw.
  bool IsGSParmSafeToChange(GSParameter mask, const OpConstIt& from, const OpConstIt& to) const;
  // Moves it to the nearest earlier operator of type at the same q ... Q
  // level (a "gs" setting the same parameter counts for w, J, j, M, d and
  // Tf); false, it unchanged, when there is none.
  bool FindLastOpSameContext(ADP::Content::OperatorType type, OpIt& it) const;

protected:
  // "MUZ::ERR_WRONG_PARAM" for an empty core or content, the list's end or
  // a node without an operator.
  Token(Type type, Core::Ptr core, Content::Ptr content, const OpIt& it);
  // "MUZ::ERR_OBJECT_NOT_FOUND" on a null token.
  void CheckNotNull() const;
  // For the token kinds' own operations; others reach the operators through
  // GetTokenFirstOpIt and GetTokenLastOpIt.
  const Core::Ptr& GetCore() const { return core; }
  const Content::Ptr& GetContent() const { return content; }
  // The principal operator's position.
  OpIt GetOpIt() const { return opIt; }

private:
  enum class Edit { Set, Translate, Rotate, Scale, Skew, Shear };
  void TransformEdit(Edit edit, const PointUS& centre, double x, double y, const MatrixOC2US* matrix);

  Type type;
  Core::Ptr core;
  Core::AutoContentRelease contentRelease;
  Content::Ptr content;
  OpIt opIt;
};

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
