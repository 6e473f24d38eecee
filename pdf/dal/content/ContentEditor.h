#pragma once
// A page's (or form XObject's) content seen as editable tokens: text tokens
// (or, in text-block mode, text blocks), image tokens and vector (path)
// tokens in content order, new text, images and paths appended at the end, the whole content scaled about
// the origin, the Bates number stamp, and redaction. The editor keeps no
// state of its own: every query walks the operator list afresh and every
// change goes through the content's edits, so it is recorded in the open
// undo step and written back when the content is saved. Tokens keep the
// content alive on their own and stay valid after the editor is gone.
#include "pdf/Spaces.h"
#include "pdf/dal/Content.h"
#include "pdf/dal/Core.h"
#include "pdf/dal/Font.h"
#include "pdf/dal/Image.h"
#include "pdf/dal/content/ImageToken.h"
#include "pdf/dal/content/Paragraph.h"
#include "pdf/dal/content/Redaction.h"
#include "pdf/dal/content/Token.h"
#include "pdf/dal/content/VectorToken.h"
// Render takes the renderer's own option, adjustment and observer types.
#include "pdf/dal/rendering/Renderer.h"
#include "pdf/dal/text/TextBlock.h"
#include "pdf/dal/text/TextToken.h"

#include <memory>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

class ContentEditor {
public:
  typedef std::shared_ptr<ContentEditor> Ptr;

  // "MUZ::ERR_WRONG_PARAM" for an empty core or content.
  ContentEditor(Core::Ptr core, Content::Ptr content);
  virtual ~ContentEditor();
  ContentEditor(const ContentEditor&) = delete;
  ContentEditor& operator=(const ContentEditor&) = delete;

  // Draws the whole content with its resources: the buffer description goes
  // to the Renderer constructor, rect and the rest to its Render unchanged;
  // the renderer's failures pass on. Defined with the renderer
  // (pdf/dal/rendering/ContentEditor.cpp).
  void Render(uint8_t* buffer, uint32_t width, uint32_t height, DAL::ColorSpace colorSpace,
              const std::vector<double>& background, bool alpha, int32_t stride, const RectAltUS& area,
              const RectAltUS& rect, const KOB::RightAnglesDegs& rotation,
              Rendering::Renderer::RectAdjustment adjustment, const Rendering::Renderer::Options& options,
              Rendering::Renderer::Monitor* monitor, KOB::ProgressMonitor* progress) const;

  // Each empties tokens, then fills it in content order. Text is a token
  // where a font is known (a Tf inside BT ... ET, or a gs with a Font entry,
  // before it) and outside Bates number blocks; in text-block mode it is
  // the text block that starts at its TJ instead. Images are inline images and Do
  // of the resources' image XObjects; paths are the runs ended by a
  // painting operator (n included, so a clip alone is a path). Images and
  // paths inside Bates blocks are listed too.
  void GetTokens(std::vector<Token::Ptr>& tokens) const;
  // Empty in text-block mode.
  void GetTextTokens(std::vector<TextToken::Ptr>& tokens) const;
  void GetImageTokens(std::vector<ImageToken::Ptr>& tokens) const;
  void GetVectorTokens(std::vector<VectorToken::Ptr>& tokens) const;
  // A block at each TJ of a text object with a font, the next looked for
  // after the block's last TJ; empty unless in text-block mode.
  void GetTextBlocks(std::vector<TextBlock::Ptr>& blocks) const;

  // New text at the end of the content: BT, the font (named in the
  // resources) and size, the matrix as text matrix, an empty TJ, ET. token
  // must be empty ("MUZ::ERR_NOT_IMPLEMENTED"); an empty font or a size of
  // 0 or below (data: the size), a singular matrix, or a size or matrix
  // number that is not finite: "MUZ::ERR_WRONG_PARAM"; a font of another document, or
  // text-block mode: "MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION". A refused call
  // changes nothing.
  TextToken::Ptr AddTextToken(const TextToken::Ptr& token, const Font::ConstPtr& font, double size,
                              const MatrixOC2US& matrix);
  // The same in text-block mode, from the default graphics state (the
  // content before it in a q ... Q where it leaves the state changed): an
  // empty TJ appended, on which the block for new text writes BT, the font
  // and size, the placement and ET; text goes in with AddChars(0, 0, text).
  // The same checks, and "MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION" outside
  // text-block mode. The font program is not loaded here: a font whose
  // program does not load fails the first text that goes in.
  TextBlock::Ptr AddTextBlock(const TextBlock::Ptr& block, const Font::ConstPtr& font, double size,
                              const MatrixOC2US& matrix);
  // A new image at the end of the content, placed by matrix (the unit
  // square to user space). The same checks as above.
  ImageToken::Ptr AddImageToken(const ImageToken::Ptr& token, const Image::ConstPtr& image, const MatrixOC2US& matrix);
  // A new path at the end of the content: its construction operators (path
  // in the token's own space) and the painting operator that fillMode and
  // stroke name (n, S; f, B; f*, B*), drawn from the default graphics state
  // (see StartFromDefaultState) and placed by matrix. token must be empty
  // ("MUZ::ERR_NOT_IMPLEMENTED"); a singular or non-finite matrix, a fill
  // mode other than 0, 1, 2 (data: the mode) or an element kind outside 0
  // to 3 (data: the kind): "MUZ::ERR_WRONG_PARAM". A refused call changes
  // nothing.
  VectorToken::Ptr AddVectorToken(const VectorToken::Ptr& token, const PathOC& path, FillMode fillMode, bool stroke,
                                  const MatrixOC2US& matrix);

  // Scales the whole content about the origin of user space: a leading cm
  // takes the factor on, or a new cm goes first, and the placement caches
  // follow. A factor of 0 or below, or not finite: "MUZ::ERR_WRONG_PARAM".
  void Scale(double factor);

  // Bates numbers. Add wraps everything the content held in q ... Q (so the
  // stamp starts from the default graphics state) and appends q, BMC with
  // the tag, a text object with an empty TJ, EMC, Q; the token shows its
  // text once SetText gives it one (encoded with the font's own encoding).
  // Checks as AddTextToken's, but a standard font without a dictionary is
  // taken (the dictionary is added to the document then); always a text
  // token, also in text-block mode.
  TextToken::Ptr AddBatesNumberToken(const Font::ConstPtr& font, double size, const MatrixOC2US& matrix);
  // The token of the last TJ inside a Bates number block; null without one
  // or when the content ends inside an open block.
  TextToken::Ptr GetBatesNumberToken() const;
  // Removes the last Bates number block (with the q ... Q around it);
  // nothing when there is none or the content ends inside an open block.
  void DeleteBatesNumberToken();

  // Groups the text tokens into paragraphs: tokens showing only spaces and
  // tabs left out, the rest put in reading order (top down, left to right
  // within a row) and offered to the paragraphsToTry most recent
  // paragraphs, newest first; a token none takes starts a new one. Drop
  // caps are split off and short paragraphs dropped as params say. Empty
  // unless params.enabled, and in text-block mode.
  void GetParagraphs(const RecognizingParams& params, std::vector<Paragraph::Ptr>& paragraphs) const;

  // Takes every character overlapping area out of the content, a page's or
  // a form's in its own space (see Redaction.h for what counts and what is
  // reported).
  RedactionReport Redact(const RectAltUS& area);

private:
  // What a walk makes tokens of.
  enum WalkKinds : unsigned { WalkText = 1, WalkImages = 2, WalkVectors = 4 };
  template <class Keep> void Walk(unsigned kinds, const Keep& keep) const;
  // A standard font given by value gets its dictionary when it is written.
  void CheckTextArguments(const Font::ConstPtr& font, double size, const MatrixOC2US& matrix) const;
  // New paths and blocks start from the default graphics state: when the
  // content may leave another one at its end, it is wrapped in q ... Q.
  void StartFromDefaultState();

  Core::Ptr m_core;
  Core::AutoContentRelease m_release;
  Content::Ptr m_content;
};

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
