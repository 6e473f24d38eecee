#pragma once
// What every text token shares: the text state in effect at any operator of
// its content (the operator that sets a parameter, the value it sets, and
// the two together), the text line and text matrices walked from the
// nearest BT or Tm, the lines of text around an operator, and the entry
// points of the text-to-user placement record kept in the anchor's TJ.
//
// A value in effect at an operator is the one the last operator at or before
// it set (a q ... Q stretch ending before it taking back what it set), the
// PDF default where none did. Every lookup walks the content back afresh:
// nothing of the text state is kept between calls.
#include "common/Matrix.h"
#include "common/Offset.h"
#include "common/RectAlt.h"
#include "pdf/Spaces.h"
#include "pdf/adp/Dictionary_Font.h"
#include "pdf/adp/content/DecomposedMatrix.h"
#include "pdf/adp/content/Operator_TJ.h"
#include "pdf/adp/content/Operator_Tr.h"
#include "pdf/dal/Font.h"
#include "pdf/dal/content/PathToken.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace MUZ {

typedef KOB::Matrix<UnscaledTextSpace, ContentSpace> MatrixUTS2C;
typedef KOB::Offset<UnscaledTextSpace> OffsetUTS;
typedef KOB::RectAlt<UnscaledTextSpace> RectAltUTS;

namespace DAL {

class TextToken;

class TextObject : public PathToken {
public:
  typedef ADP::Content::Operators::iterator OpIt;

  // The font and size in effect.
  struct Tffs {
    ADP::Dictionary_FontPtr font; // empty: no font set
    double size = 0;
  };
  // One character: its text (empty for a code without a Unicode value), its
  // code bytes, and its box in the unscaled text space of the token's line
  // (origin where the text line matrix in effect at the token puts it).
  struct OldChar {
    // "MUZ::ERR_WRONG_PARAM" for empty codes: a character is at least one
    // byte of its string.
    OldChar(const std::wstring& text, const std::string& codes, const RectAltOC& rect);
    std::wstring text;
    std::string codes;
    RectAltOC rect;
  };
  typedef std::vector<OldChar> OldChars;
  // A character to insert: its code bytes in the token's font, and where it
  // starts, along the writing direction, counted from the end of the
  // character before it (unscaled text space).
  struct NewChar {
    std::string codes;
    double offset = 0;
  };
  typedef std::vector<NewChar> NewChars;

  // The operator that sets a parameter in effect at it (the content's end:
  // after its last operator), or the content's end when none does. At the
  // anchor a text without a font is "MUZ::ERR_PDF_SYNTAX".
  OpIt GetTffsOpIt(const OpIt& it) const;
  OpIt GetThOpIt(const OpIt& it) const;
  OpIt GetTlOpIt(const OpIt& it) const;
  OpIt GetTriseOpIt(const OpIt& it) const;
  OpIt GetTcOpIt(const OpIt& it) const;
  OpIt GetTwOpIt(const OpIt& it) const;
  OpIt GetTmodeOpIt(const OpIt& it) const;
  // The value the operator found by the locator of the same parameter sets,
  // the default for the content's end. A font name the resources do not
  // list: "MUZ::ERR_PDF_STREAM_CORRUPTED"; a content without resources:
  // "MUZ::ERR_PDF_STRUCTURE".
  Tffs OpItToTffs(const OpIt& it) const;
  double OpItToTh(const OpIt& it) const;
  UnscaledTextSpace::Unit OpItToTl(const OpIt& it) const;
  UnscaledTextSpace::Unit OpItToTrise(const OpIt& it) const;
  TextEffectsSpace::Unit OpItToTc(const OpIt& it) const;
  TextEffectsSpace::Unit OpItToTw(const OpIt& it) const;
  ADP::Content::Operator_Tr::TextRenderingMode OpItToTmode(const OpIt& it) const;
  double OpItToTfs(const OpIt& it) const;
  ADP::Dictionary_FontPtr OpItToTf(const OpIt& it) const;
  // The value in effect at it: the reader applied to the locator's result.
  Tffs GetTffs(const OpIt& it) const;
  double GetTh(const OpIt& it) const;
  UnscaledTextSpace::Unit GetTl(const OpIt& it) const;
  UnscaledTextSpace::Unit GetTrise(const OpIt& it) const;
  TextEffectsSpace::Unit GetTc(const OpIt& it) const;
  TextEffectsSpace::Unit GetTw(const OpIt& it) const;
  ADP::Content::Operator_Tr::TextRenderingMode GetTmode(const OpIt& it) const;
  double GetTfs(const OpIt& it) const;
  ADP::Dictionary_FontPtr GetTf(const OpIt& it) const;

  // The same at the anchor. GetTffs gives an empty record for a text
  // without a font (the listing never makes such tokens).
  Tffs GetTffs() const;
  // The font in effect at the anchor, a new handle each call (equal handles
  // share the dictionary). "MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION" for a
  // direct font dictionary, which no handle can stand for.
  DAL::Font::Ptr GetFont() const;
  double GetFontSize() const;
  // The text of the token's operators (the anchor through its last one) as
  // the reader sees it: the characters' Unicode, a space for each space
  // width a TJ gap or a same-line Td moves forward, a line feed for each
  // line change. The font, size and scaling are the anchor's; any operator
  // in the range other than TJ, Td, T*, Tc, Tw, TL and a null one:
  // "MUZ::ERR_INCONSISTENCY" (data: its type code).
  std::wstring GetText() const;
  TextEffectsSpace::Unit GetTc() const;
  TextEffectsSpace::Unit GetTw() const;
  double GetHorScaling() const; // 1.0 for 100
  UnscaledTextSpace::Unit GetTl() const;
  ObjectContextSpace::Unit GetTextRise() const;
  ADP::Content::Operator_Tr::TextRenderingMode GetTmode() const; // 0 to 7

  // The rendering mode at the anchor seen as stroke, fill and clip; the
  // setters change one view, keep the other two and write the mode through
  // SetTmode. Even-odd filling or clipping of text:
  // "MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION"; another value than the three
  // modes: "MUZ::ERR_WRONG_PARAM"; a mode read outside 0 to 7:
  // "MUZ::ERR_INCONSISTENCY".
  bool GetStrokeMode() const override;
  void SetStrokeMode(bool stroke) override;
  FillMode GetFillMode() const override;
  void SetFillMode(FillMode mode) override;
  FillMode GetClipMode() const override;
  void SetClipMode(FillMode mode) override;
  // The horizontal scaling (a fraction, 1.0 for 100), the rise and the
  // rendering mode of this token alone: the operator in effect takes the
  // value when nothing before the token draws with it, else one is written
  // before the token, and the old value is set again after it when later
  // text draws with it; text after the token on its line starts where the
  // token now ends. The value in effect writes nothing. A null token:
  // "MUZ::ERR_OBJECT_NOT_FOUND"; a scaling of 0 or less, a value that is no
  // finite number or a mode outside 0 to 7: "MUZ::ERR_WRONG_PARAM".
  void SetHorScaling(double scaling);
  void SetTextRise(ObjectContextSpace::Unit rise);
  void SetTmode(ADP::Content::Operator_Tr::TextRenderingMode mode);
  // The path token's defaults (identity matrix, black, default line state)
  // and the text state's: no character or word spacing, scaling 1, filled
  // glyphs, no rise. What follows the token draws as before.
  void ResetPropertiesToDefaults() override;

  // The font or the size of this token alone, through SetTffs: the other
  // stays as it is in effect. A null token: "MUZ::ERR_OBJECT_NOT_FOUND"; an
  // empty font or a size of exactly 0: "MUZ::ERR_WRONG_PARAM" (a negative
  // size is one of PDF); a font of another document:
  // "MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION". A standard font the document
  // does not hold yet is added to it first.
  void SetFont(DAL::Font::ConstPtr font);
  void SetFontSize(double size);

  // The nearest BT or Tm (GetTmOpRel), or BT, Td, Tm or T* (GetTlmOpRel),
  // at or before it; "MUZ::ERR_PDF_STRUCTURE" when there is none.
  OpIt GetTmOpRel(const OpIt& it) const;
  OpIt GetTlmOpRel(const OpIt& it) const;
  // The first and the last TJ of the line that holds it (a line runs from
  // a BT, Td, Tm or T* to an ET, Td, Tm or T*); an operator that itself
  // starts (ends) a line is its own answer. No line start before, or no
  // line end after: "MUZ::ERR_PDF_STRUCTURE".
  OpIt GetLineFirstOpIt(OpIt it) const;
  OpIt GetLineLastOpIt(OpIt it) const;
  // The text line matrix and the text matrix in which the operator at it
  // starts (unscaled text space to content space, before the CTM).
  MatrixUTS2C CalcTlmRel(const OpIt& it) const;
  MatrixUTS2C CalcTmRel(const OpIt& it) const;
  // How far the anchor starts from the start of the first TJ of its line.
  OffsetUTS CalcFirstOpOffset() const;

  // The record of the anchor's TJ that maps the token's space to user space
  // (text line matrix times CTM), split into residual, skew, scale,
  // rotation and translation. InitTMCTMCache fills the record of every TJ
  // from the anchor through the token's last operator that is not valid
  // with the anchor's line matrix (CalcTlmRel) times its CTM record; the
  // anchor's own record is filled anew too once it no longer places the
  // anchor where the content does (undo gives back a TJ with the record of
  // the undone edit). GetTMCTMCacheRef gives it filled.
  void InitTMCTMCache() const;
  const DecomposedMatrixUTS2US& GetTMCTMCacheRef() const;
  DecomposedMatrixUTS2US& GetTMCTMCacheRef();
  // The placement the anchor's record gives: N its residual, D skew x
  // scale x rotation x translation, F = N x D (the token's space to user
  // space), and the parts of D.
  MatrixOC2U GetTransMtxN() const override;
  MatrixU2US GetTransMtxD() const override;
  MatrixOC2US GetTransMtxF() const override;
  OffsetUS GetTranslate() const override;
  AngleDegs GetRotate() const override;
  void GetScale(double& x, double& y) const override;
  void GetSkew(double& x, double& y) const override;
  // Changes of the placement, each written as a Tm before the anchor (a Tm
  // that places nothing but the token is rewritten); the text after the
  // token keeps its place. The turns keep the user-space centre in place:
  // a singular placement before the change is "KOB::operationNotAvailable"
  // (a scale of 0 is taken; a move still works after it); non-finite
  // arguments: "MUZ::ERR_WRONG_PARAM". No change (offset 0, angle 0,
  // factors 1, skews 0): nothing recorded or written. A singular m:
  // "MUZ::ERR_WRONG_PARAM".
  void SetTransMtxF(const MatrixOC2US& m) override;
  void Translate(const OffsetUS& offset) override;
  void Rotate(const PointUS& centre, const AngleDegs& angle) override;
  void Scale(const PointUS& centre, double x, double y) override;
  void Skew(const PointUS& centre, double x, double y) override;
  void Shear(const PointUS& centre, double x, double y) override;
  // Folds the split into the residual; the placement stays, nothing is
  // written into the content.
  void FlattenTransMtx() override;
  // Takes the token's TJ, Td and T* out (placeholders stay, as do Tc, Tw
  // and TL), after shielding what follows (a Td for a one-operator token,
  // a Tm for a longer one). The end of the content as anchor, or another
  // operator inside the token (an anchor read with more operands than it
  // takes among them): "MUZ::ERR_INCONSISTENCY" (data: its type code).
  void Delete() override;
  // Writes the anchor's record into the content (a Tm placing the token),
  // after shielding what follows. A singular CTM at the anchor:
  // "KOB::operationNotAvailable"; a placement that gives a Tm of no finite
  // numbers: "MUZ::ERR_WRONG_PARAM". The shield stays written either way.
  void PropagateTMCTMCacheChangesToOps();
  // Keeps the text after the token where it is whatever the token's own
  // placement becomes: absolute pins the line matrix too (for a token that
  // is placed anew), otherwise only the pen of the rest of its line. The
  // token as the content's last operator, or no Tm or ET after it:
  // "MUZ::ERR_PDF_STRUCTURE".
  void ExcludeOpFromLinePar(bool absolute);
  // The font (empty: the one in effect) and the size (0: the one in
  // effect) for this token alone; neither: "MUZ::ERR_WRONG_PARAM". A new
  // font re-encodes the token's strings first: a character it cannot
  // encode fails with "MUZ::ERR_CANNOT_MAP_CHARACTER" before anything is
  // written, and a code without a Unicode value keeps its code.
  void SetTffs(Tffs tffs);
  // The box of the token's glyphs in its own space (the unscaled text space
  // of its line), walked from the first TJ of the anchor's line through the
  // token's last operator by the fonts' advances and vertical extents; a
  // line without glyphs counts 0.001 wide. GetBoundingRectO gives the same
  // numbers; IsInside tests a user-space point against it through the
  // inverse of GetTransMtxF ("KOB::operationNotAvailable" when singular).
  RectAltUTS GetBoundingRectOUTS() const;
  RectAltOC GetBoundingRectO() const override;
  bool IsInside(const PointUS& point) const override;
  // The token's glyphs alone, where the page shows them: the state of its
  // line is drawn again, and a RenderingMonitor keeps the line's text before
  // the anchor from painting. Defined with the renderer
  // (pdf/dal/rendering/TextObject.cpp).
  void Render(uint8_t* buffer, uint32_t width, uint32_t height, DAL::ColorSpace colorSpace,
              const std::vector<double>& background, bool alpha, int32_t stride, const RectAltUS& area,
              const KOB::RightAnglesDegs& rotation) const override;

protected:
  // The text from the anchor through the token's last operator as one text
  // token: the range a block's or a token's size and bounds are about.
  TextToken Range() const;
  TextObject(Token::Type type, Core::Ptr core, Content::Ptr content, const OpIt& anchor);
  // The text-showing operator the anchor stands for (the record lives in
  // it); "MUZ::ERR_OBJECT_NOT_FOUND" once the anchor was deleted.
  virtual ADP::Content::Operator_TJ& AnchorTJ() const = 0;
  // The operator that sets parameter in effect at it (the walk back of
  // GetParamChangingOp); strict: the anchor's rule for a text without a font.
  OpIt Locate(const OpIt& it, GSParameter parameter, bool strict) const;
  // The font and size in effect at it, or none; a Tf naming a font the
  // resources do not list gives its size without a font.
  Tffs TffsAt(const OpIt& it) const;

private:
  // Writes setter for the token and restore after it, as the setters of the
  // text state describe; found is the operator in effect at the anchor (or
  // the content's end). Takes both operators over.
  void SetTextParameter(GSParameter parameter, const OpIt& found, ADP::Content::Operator* setter,
                        ADP::Content::Operator* restore);
};

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
