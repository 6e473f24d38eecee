#pragma once
// One text-showing operator (a TJ) of a page's or form's content as a token:
// the text state in effect where it is shown, its characters with their
// codes, text and boxes, and edits of both that apply to this token alone.
//
// The token keeps nothing of its own: every query reads the operator list
// around the anchor, a value in effect being the one the last operator
// before the anchor set (nested q ... Q stretches skipped). Edits go through
// the content (recorded in its open undo step) and are written back with it.
//
// Two rules hold for every edit:
// - A state change is confined to the token: the operator that sets the
//   value is rewritten when nothing between it and the token reads it,
//   otherwise a setter is inserted before the token; when later text still
//   reads the old value, it is set again right after the token. Text
//   objects hold no q ... Q, so nothing is wrapped.
// - Other text keeps its place: when the token's advance changes (new
//   characters, fewer characters, another font, size, spacing or scaling)
//   and later text on its line starts where this token ends, an adjustment
//   at the token's end gives back the old end. Corrections are made in text
//   space, so scaled text matrices ("1 Tf" with a scaled Tm) come out right.
#include "common/Matrix.h"
#include "pdf/Spaces.h"
#include "pdf/adp/Dictionary_Font.h"
#include "pdf/adp/Dictionary_Resource.h"
#include "pdf/adp/content/DecomposedMatrix.h"
#include "pdf/adp/content/Operator_TJ.h"
#include "pdf/adp/content/Operators.h"
#include "pdf/dal/ColorSpace.h"
#include "pdf/dal/Content.h"
#include "pdf/dal/Core.h"
#include "pdf/dal/Font.h"
#include "pdf/dal/text/TextObject.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

class TextToken : public TextObject {
public:
  typedef std::shared_ptr<TextToken> Ptr;
  typedef std::shared_ptr<const TextToken> ConstPtr;
  typedef ADP::Content::Operators::iterator OpIt;

  // The token's placement: from its own space (the unscaled text space of
  // its line) to user space, kept split as residual x skew x scale x
  // rotation x translation. The rotation is in degrees, clockwise with y
  // upwards; the skews are angles in radians.
  typedef MUZ::MatrixOC2US MatrixOC2US;
  typedef MUZ::MatrixOC2U MatrixOC2U;
  typedef MUZ::MatrixU2US MatrixU2US;

  // At most this many characters are read of one token, and GetText gives
  // at most this many UTF-16 units.
  static const size_t MaxChars = 1u << 20;

  // "MUZ::ERR_WRONG_PARAM" (data: the type code) when anchor is not a TJ of
  // the content.
  TextToken(Core::Ptr core, Content::Ptr content, OpIt anchor);
  // The text from anchor to last, a later TJ of the same run, placed as one:
  // what its placement edits shield is what follows last, and the lines
  // after the anchor's move with it. A block's placement goes through it.
  TextToken(Core::Ptr core, Content::Ptr content, OpIt anchor, OpIt last);
  // A token for new text on the empty TJ the caller has just inserted at
  // anchor: gives it font and size (a BT before and an ET after when it is
  // the last operator, else within the text object it stands in) and places
  // it by placement. "MUZ::ERR_WRONG_PARAM" for an empty font, a size of 0
  // or less (data: the size) or a singular placement;
  // "MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION" for a font of another document.
  TextToken(Core::Ptr core, Content::Ptr content, OpIt anchor, const DAL::Font::ConstPtr& font, double size,
            const MatrixOC2US& placement);
  OpIt GetTokenLastOpIt() const override;

  // The tokens of every TJ of the content that has a font, in content order
  // (text in form XObjects belongs to the form's content).
  static std::vector<Ptr> List(const Core::Ptr& core, const Content::Ptr& content);

  // True once the anchor was deleted.
  bool IsNull() const;
  const Content::Ptr& GetContent() const { return m_content; }
  const Core::Ptr& GetCore() const { return m_core; }
  OpIt GetAnchor() const { return m_anchor; }
  // Whether op anchors a token: a TJ (Tj), or a Tj or TJ given more operands
  // than it takes, which shows its last ones as other readers draw it
  // (redaction takes out such text too).
  static bool IsAnchor(const ADP::Content::Operator& op, const Core& core);

  // The text state at the anchor is read through the text object's
  // lookups (GetTffs, GetTc, GetTw, GetHorScaling, GetTl, GetTextRise,
  // GetTmode, GetFontSize), PDF defaults where nothing sets it.

  // Setters confined to this token (see above). Non-finite values and
  // values beyond 1e5: "MUZ::ERR_WRONG_PARAM", nothing changed.
  void SetTc(double value);
  void SetTw(double value);
  // The colours and line width the token paints with, confined as the text
  // state is: RGB components 0 to 1 and widths 0 to 1e5, else
  // "MUZ::ERR_WRONG_PARAM". Later paths, text, images and forms that read
  // the old value get it back after the token.
  void SetFillColorRGB(double red, double green, double blue);
  void SetStrokeColorRGB(double red, double green, double blue);
  void SetLineWidth(double width);
  // The colours in effect where the token is shown, converted into an
  // output colour space, read as every painted token reads them. A Pattern
  // space: "MUZ::ERR_PDF_UNSUPPORTED_FEATURE"; a colour space the resources
  // do not name: "MUZ::ERR_PDF_STREAM_CORRUPTED".
  std::vector<double> GetStrokeColor(DAL::ColorSpace space) const override;
  std::vector<double> GetFillColor(DAL::ColorSpace space) const override;

  // Characters. "MUZ::ERR_PDF_SYNTAX" without a font in effect.
  size_t GetCharsNum() const;
  void GetChars(OldChars& chars) const;
  // The unscaled text space of the token's line to user space (text line
  // matrix times CTM, the CTM counted from the content's start).
  void GetLineMatrix(double m[6]) const;
  // The token's box in user space: its characters' boxes (empty when it
  // shows nothing), x1 > x0 and y1 > y0 otherwise.
  bool GetBoundingRect(double& x0, double& y0, double& x1, double& y1) const;

  // Character edits. Positions count characters from 0; a position beyond
  // the characters (insertion: beyond their number) is "MUZ::ERR_WRONG_PARAM".
  // Text the font cannot encode: "MUZ::ERR_CANNOT_MAP_CHARACTER", nothing
  // changed. Empty text changes nothing (false).
  // keepFollowing false lets the text after the token on its line follow
  // the change (a line edited as a whole closes up or opens).
  virtual void SetText(const std::wstring& text);
  bool AddChars(size_t position, const std::u16string& text, bool keepFollowing = true);
  void RemoveChars(size_t position, size_t count, bool keepFollowing = true);
  // Moves character position and the rest of the token by offset (unscaled
  // text space) along the line; text after the token keeps its place.
  // keepFollowing false lets the text after the token on its line follow.
  void OffsetChar(size_t position, double offset, bool keepFollowing = true);
  // Moves the token and the text after it on its line by offset (unscaled
  // text space): an adjustment before its first item. Lines align by it.
  void MoveWithLine(double offset);
  // The placement is the text object's (TextObject.h): kept in the
  // anchor's record between calls and made anew from the content whenever
  // the content places the token elsewhere.

  // Inserts characters given by their codes and offsets (see NewChar) at
  // position; false when chars is empty. A code the font does not read as
  // one character, or an offset beyond 1e5: "MUZ::ERR_WRONG_PARAM".
  bool AddChars(size_t position, const NewChars& chars, bool keepFollowing = true);
  // The width of a space in unscaled text space: the font's own space, or
  // the core's space-width ratio of the size when the font has none.
  double GetSpaceWidth() const;
  // The lower and upper y of the font's bounding box per unit of size, as
  // the font program gives it; false (and 0, 0) when it gives none.
  bool GetFontExtent(double& bottom, double& top) const;

private:
  // The text object's SetTffs and GetBoundingRectOUTS, over this token's
  // range (TextObject.cpp).
  friend class TextObject;
  // The font and the size as one change, the font first. A new font
  // re-encodes every character through its Unicode text (a character
  // without one keeps its code); a character the font cannot encode fails
  // with "MUZ::ERR_CANNOT_MAP_CHARACTER" before anything is written. A
  // negative size turns the glyphs about the origin; a line step inside
  // the token then cannot be scaled: "KOB::wrongParam". "MUZ::ERR_PDF_SYNTAX"
  // without a font in effect.
  void WriteTffs(const Tffs& tffs);
  // The box of the glyphs from the anchor through the last operator, by the
  // fonts' advances and vertical extents, in the unscaled text space of the
  // anchor's line; a line without glyphs counts 0.001 wide.
  RectAltUTS WalkBox() const;
  // The placement changes of the text object over this token's range: a
  // move by (dx, dy) in user space, the turns about the user-space point
  // (x, y), a whole new placement and the fold of the split. Non-finite
  // arguments: "MUZ::ERR_WRONG_PARAM".
  void MoveBy(double dx, double dy);
  void TurnAbout(double x, double y, double degrees);
  void ScaleAbout(double x, double y, double factorX, double factorY);
  void SkewAbout(double x, double y, double angleX, double angleY);
  void ShearAbout(double x, double y, double horizontal, double vertical);
  void PlaceBy(const MatrixOC2US& m);
  void Fold();
  // The record's placement written as a Tm before the token, and the
  // shield of what follows it (the text object's
  // PropagateTMCTMCacheChangesToOps and ExcludeOpFromLinePar).
  void WritePlacement();
  void Shield(bool absolute);

  struct State;
  struct Font;
  void Check() const;
  State ReadState() const;
  State ReadStateAt(OpIt at) const;
  Font ReadFont(const State& state) const;
  Font ReadFont(const ADP::Dictionary_FontPtr& font) const;
  ADP::Dictionary_ResourcePtr GetResources() const;
  double Advance(const ADP::Content::Operator_TJ& tj, const State& state, const Font& font) const;
  // Keeps the token's end where later text on the line starts from it.
  void KeepEnd(double before, const State& state, const Font& font, bool keep = true);
  bool LaterTextDependsOnEnd() const;
  // The text line matrix at the anchor (content space) and the CTM.
  void GetMatrices(double line[6], double ctm[6]) const;
  // The pen's distance along the line where the anchor starts.
  double PenAtAnchor() const;
  // A TJ from the anchor to the last one whose codes change, with its items
  // re-encoded.
  struct Recoded {
    OpIt at;
    std::vector<ADP::Content::Operator_TJ::Item> items;
  };
  // Every TJ from the anchor to the last one with each character of font
  // from re-encoded in font to through its Unicode text; only the TJs whose
  // codes change are given. A character font to cannot show:
  // "MUZ::ERR_CANNOT_MAP_CHARACTER"; a slot without an operator on the way:
  // "MUZ::ERR_INCONSISTENCY".
  std::vector<Recoded> Recode(const ADP::Dictionary_FontPtr& from, const ADP::Dictionary_FontPtr& to) const;
  // Stores record in the anchor and writes it into the content.
  void Place(const DecomposedMatrixUTS2US& record);
  ADP::Content::Operator_TJ& AnchorTJ() const override { return TJ(); }
  // A change about the user-space point (x, y): change edits a copy of the
  // record, and the point is kept in place.
  template <class Change> void TransformAbout(double x, double y, Change change);
  // The state setter: type, new operator, operator restoring the old one.
  void SetParameter(int type, ADP::Content::Operator* setter, ADP::Content::Operator* restore);
  // A graphics parameter set by any of setters and read by readers: the
  // new operator goes before the token; copies of the operators that set
  // the old value go after it when later content reads it.
  void SetGraphicsParameter(const std::vector<int>& setters, const std::vector<int>& readers,
                            ADP::Content::Operator* setter, ADP::Content::Operator* fallback);
  std::string Encode(const std::u16string& text) const;
  // The anchor's text-showing operator: the anchor itself, or for an anchor
  // given more operands than it takes, the operator made of its last ones
  // (what drawing and extraction show); "MUZ::ERR_OBJECT_NOT_FOUND" when
  // the anchor shows no text.
  ADP::Content::Operator_TJ& TJ() const;
  // Empty when the anchor shows no text.
  ADP::Content::Operator_TJ* ShownTJ() const;
  // Every edit starts here: records the content for undo, and an anchor read
  // with extra operands becomes the operator it shows, so that the edit
  // writes what the user saw.
  void BackupForEdit();
  // After a Tm put the anchor's line origin pen units along: the lines
  // after the anchor, up to the last TJ, keep their places.
  void KeepLaterLines(double pen, bool horizontal);

  Core::Ptr m_core;
  Content::Ptr m_content;
  OpIt m_anchor;
  OpIt m_last;
  // The shown form of an anchor kept as it was read, and which anchor
  // operator it was made of.
  mutable std::unique_ptr<ADP::Content::Operator_TJ> m_shown;
  mutable const ADP::Content::Operator* m_shownOf = nullptr;
};

// Compacts a TJ's items: empty strings and zero adjustments go, neighbours
// of one kind merge.
void OptimizeTJItems(std::vector<ADP::Content::Operator_TJ::Item>& items);

// Replaces items by the TJ items that show chars in a font of the given
// writing direction at the given size and spacing.
void NewCharsToTJItems(const TextObject::NewChars& chars, bool horizontal,
                       std::vector<ADP::Content::Operator_TJ::Item>& items, double size, double tc, double tw,
                       double th);

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
