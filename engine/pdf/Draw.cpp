// The PDF page drawer: the drawing of a page, the dispatch, the graphics
// state operators, marked content, forms, links and the background picture.
#include "engine/pdf/Draw.h"

#include "common/StringConversions.h"
#include "engine/Geometry.h"
#include "engine/Raise.h"
#include "engine/input/GlyphList.h"
#include "engine/input/ImageConverter.h"
#include "engine/options/Options.h"
#include "engine/pdf/BackgroundRendererOptions.h"
#include "engine/pdf/ColorToRGB.h"
#include "engine/pdf/Document.h"
#include "engine/pdf/Font.h"
#include "engine/pdf/FontCodeFacts.h"
#include "engine/pdf/Image.h"
#include "engine/pdf/Page.h"
#include "engine/pdf/PageBuffer.h"
#include "engine/pdf/TextLeftOut.h"
#include "engine/properties/ProgressReporter.h"
#include "engine/tokens/Tokenizer.h"
#include "pdf/adp/Array2.h"
#include "pdf/adp/Dictionary_Action.h"
#include "pdf/adp/Dictionary_Annotation.h"
#include "pdf/adp/Dictionary_GraphicsStateParameter.h"
#include "pdf/adp/Dictionary_InteractiveForm_Field.h"
#include "pdf/adp/Dictionary_Page.h"
#include "pdf/adp/Document.h"
#include "pdf/adp/FixedArray2.h"
#include "pdf/adp/Function.h"
#include "pdf/adp/Number.h"
#include "pdf/adp/Stream_XObject_Form.h"
#include "pdf/adp/Warnings.h"
#include "pdf/adp/content/Operator.h"
#include "pdf/adp/content/Operator_BDC.h"
#include "pdf/adp/content/Operator_BI_ID_EI.h"
#include "pdf/adp/content/Operator_BMC.h"
#include "pdf/adp/content/Operator_CS.h"
#include "pdf/adp/content/Operator_Do.h"
#include "pdf/adp/content/Operator_G.h"
#include "pdf/adp/content/Operator_K.h"
#include "pdf/adp/content/Operator_RG.h"
#include "pdf/adp/content/Operator_SC.h"
#include "pdf/adp/content/Operator_SCN.h"
#include "pdf/adp/content/Operator_TJ.h"
#include "pdf/adp/content/Operator_TL.h"
#include "pdf/adp/content/Operator_Tc.h"
#include "pdf/adp/content/Operator_Td.h"
#include "pdf/adp/content/Operator_Tf.h"
#include "pdf/adp/content/Operator_Tm.h"
#include "pdf/adp/content/Operator_Tr.h"
#include "pdf/adp/content/Operator_Ts.h"
#include "pdf/adp/content/Operator_Tw.h"
#include "pdf/adp/content/Operator_Tz.h"
#include "pdf/adp/content/Operator_Undocumented.h"
#include "pdf/adp/content/Operator_c.h"
#include "pdf/adp/content/Operator_cm.h"
#include "pdf/adp/content/Operator_cs.h"
#include "pdf/adp/content/Operator_g.h"
#include "pdf/adp/content/Operator_gs.h"
#include "pdf/adp/content/Operator_k.h"
#include "pdf/adp/content/Operator_l.h"
#include "pdf/adp/content/Operator_m.h"
#include "pdf/adp/content/Operator_re.h"
#include "pdf/adp/content/Operator_rg.h"
#include "pdf/adp/content/Operator_sc.h"
#include "pdf/adp/content/Operator_scn.h"
#include "pdf/adp/content/Operator_v.h"
#include "pdf/adp/content/Operator_w.h"
#include "pdf/adp/content/Operator_y.h"
#include "pdf/dal/Colors.h"
#include "pdf/dal/Content.h"
#include "pdf/dal/Document.h"
#include "pdf/dal/Initialization.h"
#include "pdf/dal/Page.h"
#include "pdf/dal/helpers/Fonts.h"
#include "pdf/dal/rendering/ConvClipper.h"
#include "pdf/dal/rendering/WidgetAppearances.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace Brevanteclor {
namespace WRT {
namespace PDF {

using namespace MUZ::ADP::Content;

namespace PdfDrawDetail {

// The range test rests on the order of OperatorType: an operator placed between OP_Tc and OP_Ts
// counts as text here, and Handle then skips it in a drawing that takes no text.
bool IsTextOperator(OperatorType t) {
  return t == OP_BT || t == OP_ET || (t >= OP_Tc && t <= OP_Ts) || t == OP_Td || t == OP_Tm || t == OP_T_star ||
         t == OP_TJ || t == OP_d0 || t == OP_d1;
}

// This also depends on enum order, with everything from OP_f_star to OP_n taken as painting. OP_n
// belongs to the group because it ends a path although it paints nothing.
bool IsPaintOperator(OperatorType t) { return t == OP_S || t == OP_s || t == OP_f || (t >= OP_f_star && t <= OP_n); }

// Both tests are false for NaN in the outer comparison, so NaN gives 0 and the result can be
// scaled to a byte without a further check.
double Clamp01(double v) { return v > 0 ? (v < 1 ? v : 1) : 0; }

// Reads six numbers in the PDF order a b c d e f, which is also the order of the agg constructor:
// sx, shy, shx, sy, tx, ty.
agg::trans_affine ToAffine(const double* m) { return agg::trans_affine(m[0], m[1], m[2], m[3], m[4], m[5]); }

// Asked before a matrix is stored. One infinite or NaN entry would spread through multiplication
// into all coordinates computed from it later.
bool FiniteAffine(const agg::trans_affine& m) {
  return std::isfinite(m.sx) && std::isfinite(m.shy) && std::isfinite(m.shx) && std::isfinite(m.sy) &&
         std::isfinite(m.tx) && std::isfinite(m.ty);
}

// The page rectangle as the first clip of a drawing.
std::shared_ptr<const ClipperLib::Paths> PageClip(double width, double height) {
  // Clip paths hold integers in units of 1/kClipScale. The corners start at (0, 0) because the
  // clip lies in page space, after the user-to-space matrix, and not in the coordinates of the
  // page's box.
  const double s = GraphicsState::kClipScale;
  ClipperLib::Path p;
  p.push_back(ClipperLib::IntPoint(0, 0));
  p.push_back(ClipperLib::IntPoint(MUZ::AGG::ToClipperUnit(width, s), 0));
  p.push_back(ClipperLib::IntPoint(MUZ::AGG::ToClipperUnit(width, s), MUZ::AGG::ToClipperUnit(height, s)));
  p.push_back(ClipperLib::IntPoint(0, MUZ::AGG::ToClipperUnit(height, s)));
  return std::make_shared<const ClipperLib::Paths>(1, p);
}

// Restores the walking state whatever way a form's walk ends.
struct FormScope {
  Draw* owner;
  // Runs from the destructor, thus also while an exception unwinds the walk. It must not throw
  // itself, since that would end the program. An empty function is skipped.
  std::function<void()> leave;
  ~FormScope() {
    if (leave)
      leave();
  }
};

} // namespace PdfDrawDetail

// The base class is initialised before the members, so it receives page_ before the move into
// pdfPage empties it. The body must therefore test pdfPage and not page_.
Draw::Draw(Document* document_, std::shared_ptr<Page> page_)
    : WRT::Draw(document_, page_), pdfDocument(document_), pdfPage(std::move(page_)) {
  if (!pdfPage)
    WRT_THROW(wrongParam);
  core = document_->GetDocumentMUZ()->GetCore();
  // Waits for a drawing of the same document that holds the lock.
  MUZ::DAL::Core::AutoLock lock(core);
}

Draw::~Draw() {}

// Clears what one walk over the operators leaves behind. It runs before each pass and once more
// when the drawing ends, by whatever way. The graphics state, resources and tokenizer are not
// touched; DrawThePage sets those itself.
void Draw::ResetWalk() {
  stateStack.clear();
  stateStackFloor = 0;
  markedContent.Clear();
  path.remove_all();
  clipPending = false;
  resourceStack.clear();
  m_formsInProgress.clear();
  // The limit on form runs thus holds for one pass and not for the life of the object.
  m_formRuns = 0;
}

// Draws the page in one pass, or in two when AutoRotate turns it after the first. Tokens gather in
// the tokenizer, which stays with the object for later calls; the return value is a picture for
// BackgroundImage and null for the other types.
std::shared_ptr<ImageConverter> Draw::DrawThePage(PageTokenizationType type, const Options& options,
                                                  std::shared_ptr<FontTrackers> fontTrackers,
                                                  const DrawParams& params, const Draw2ndPassParams& second,
                                                  ProgressMonitor* monitor) {
  using namespace PdfDrawDetail;
  // Held until the function returns, so the cleanup in End and Release below also runs under the
  // lock.
  MUZ::DAL::Core::AutoLock lock(core);
  std::shared_ptr<ImageConverter> result;
  tokenizationType = type;
  secondPass = second;
  m_turned = false;
  // Declared outside the try block, so its destructor runs after a catch clause has rethrown as
  // well as on success. It clears m_rendering too, which would stay set if the renderer threw.
  struct End {
    Draw& d;
    ~End() {
      d.ResetWalk();
      d.progress.reset();
      d.progressPosition = 0;
      d.m_rendering = false;
      // A text run over thousands of pages would otherwise keep every typed
      // page it drew; the later stages work on glyphs and tokens only, and a
      // page drawn again is read anew from the file.
      d.resources = ResourcesADP();
      try {
        d.core->GetDocument().Unload(d.pdfPage->GetPageADP());
      } catch (...) {
        // Letting the page go is an optimisation; a destructor must not throw.
      }
    }
  } end{*this};
  try {
    // Left by the break at its end or by an exception. The one continue follows a turn of the
    // page, and m_turned lets that happen once in a drawing.
    for (;;) {
      ResetWalk();
      drawnChars.clear();
      listedChars.clear();
      lastImageOperator = -1;
      // A tokenizer from an earlier call is kept and its results are added to or reused.
      // AutoRotate drops it, and then this line builds a new one for the turned page.
      if (!tokenizer)
        tokenizer = std::make_shared<Tokenizer>(false, page, options, fontTrackers, params);
      try {
        resources = pdfPage->GetResourcesADP();
      } catch (const KOB::Errors&) {
        // A page without resources still shows what needs none.
        resources = ResourcesADP();
      }
      pdfPage->NoteFormsToLoad(resources);
      state = std::make_shared<GraphicsState>();
      const KOB::SimpleMatrix<MUZ::UserSpace, Space> base = pdfPage->GetUserToSpaceMatrix();
      // From here on the matrix maps user space to page space, so cm operators and forms multiply
      // in front of it and results come out in page coordinates.
      state->ctm = agg::trans_affine(base.a, base.b, base.c, base.d, base.e, base.f);
      const RectAlt pageRect = page->GetRect();
      state->clipPath = PageClip(pageRect.GetWidth(), pageRect.GetHeight());
      state->clipRule = 1;
      // A completed tokenizer needs no new glyph list, for instance when a background picture is
      // drawn after the tokens.
      if (!tokenizer->IsComplete())
        chars = std::make_unique<GlyphList>();
      // Points and images are counted only while the tokenizer has none, so drawing the same page
      // again with a kept tokenizer does not count them twice.
      countPathPoints = tokenizer->pathPointCount == 0;
      countImages = tokenizer->imageCount == 0;
      // An incomplete tokenizer may still hold figures from an earlier pass. Without this reset
      // the direction counts would add up over both and AutoRotate would judge by the sum.
      if (!tokenizer->IsComplete()) {
        tokenizer->directionCounts.fill(0);
        tokenizer->readingOrderGlyphs.clear();
        tokenizer->readingOrderFull = false;
        tokenizer->readingOrderLeft = 0;
        tokenizer->backgroundAreas.clear();
        tokenizer->vectorMinX = tokenizer->vectorMaxX = tokenizer->vectorMinY = tokenizer->vectorMaxY = -1;
      }
      if (type == FullTokens)
        CollectLinks();
      // Drawn in a pipeline, the contents trimmed from the cache are freed
      // with the drawing, by the thread that takes it, not under the lock.
      struct Release {
        // Declared before content below, so it is destroyed after it: this pass has given up its
        // own reference to the page's operators when the cache is trimmed.
        Draw& d;
        ~Release() {
          try {
            d.core->ReleaseContents(d.m_finishPutOff ? &d.m_droppedContents : nullptr);
          } catch (...) {
            // Trimming is an optimisation; a destructor must not throw.
          }
        }
      } release{*this};
      // The local pointer keeps the content alive for as long as the reference to its operators is
      // in use.
      std::shared_ptr<MUZ::DAL::Content> content = core->GetContent(pdfPage->GetPageADP());
      const Operators& operators = content->GetOperators();
      operatorNumber = 0;
      progressPosition = 0;
      // Progress is measured in the page's own operators. Those inside forms do not move it, as
      // Handle checks, so the range stays right however much the forms hold.
      const int64_t n = static_cast<int64_t>(operators.size());
      progress = std::make_unique<ProgressReporter>(
          monitor, 0, n, type == BackgroundImage ? ProgressMonitor::BackgroundImage : ProgressMonitor::ParsingPageContent);
      // For a picture the renderer walks the operators and reports them through OnOperator.
      // Otherwise the loop below walks them, and Handle does the work in both cases.
      if (type == BackgroundImage) {
        result = RenderBackground(monitor);
      } else {
        for (const Operator* op : operators)
          if (op)
            Dispatch(*op);
      }
      progress->SetProgress(n);
      countPathPoints = false;
      if (tokenizer->GetDrawParams().text && AutoRotate())
        continue;
      break;
    }
    // Read after the loop, so that a turn made by AutoRotate is already in the size.
    const RectAlt r = page->GetRect();
    tokenizer->SetPageSize(r.GetWidth(), r.GetHeight());
    if (type != BackgroundImage)
      AddFormFields(params.formFieldMode);
    // When finishing is put off, the type and a flag are left for a later step and FinishPage is
    // not called here. A background picture is finished at once.
    if (m_finishPutOff && type != BackgroundImage) {
      m_pendingType = type;
      m_finishPending = true;
    } else {
      FinishPage(type);
    }
  } catch (const KOB::Errors&) {
    // The engine's own errors pass unchanged; the clauses below turn anything else into such an
    // error, so callers have one type to catch.
    throw;
  } catch (const std::exception& e) {
    // The caller learns what went wrong, not only that something did.
    throw KOB::Errors(KOB::ErrorCode::FromException(e), __PRETTY_FUNCTION__, __LINE__);
  } catch (...) {
    WRT_THROW(unknown);
  }
  return result;
}

// Decides by the direction counts of the pass just made. With counts 10, 80, 5, 5 and a threshold
// of 50, half of 100 is more than the 10 upright ones, and 80 beats the other two, so the page
// turns by 90. After true, the tokenizer is gone and the caller must start another pass.
bool Draw::AutoRotate() {
  if (m_turned || tokenizer->IsComplete())
    return false;
  // A percentage. The negated comparison also turns the feature off for NaN, as for zero and
  // below.
  const double t = tokenizer->GetOptions().GetPageAutoRotationThreshold();
  if (!(t > 0) || !page->IsRotationEnabled() || page->IsRotationDetermined())
    return false;
  const auto& c = tokenizer->directionCounts;
  const int64_t u = c[0], r90 = c[1], r180 = c[2], r270 = c[3];
  const double all = static_cast<double>(u + r90 + r180 + r270);
  // With no counts at all this compares 0 with 0, so an empty page is not turned.
  if (!(t / 100.0 * all > static_cast<double>(u)))
    return false;
  // The comparisons are strict: with 40 at 90 degrees and 40 at 270 there is no clear winner,
  // angle stays 0 and the page is left alone.
  int angle = 0;
  if (r90 > std::max(r180, r270))
    angle = 90;
  else if (r270 > std::max(r90, r180))
    angle = 270;
  else if (r180 > std::max(r90, r270))
    angle = 180;
  if (angle == 0)
    return false;
  // One turn a drawing: the turned page is drawn once more and settles.
  page->Rotate(KOB::RightAnglesDegs(static_cast<uint16_t>(angle), true));
  m_turned = true;
  // What was gathered belongs to the unturned page. Keeping it would mix glyph positions of both
  // orientations.
  tokenizer.reset();
  chars.reset();
  core->ReleaseContents();
  return true;
}

// Used by the walks of this class, which ignore the result; an operator that was left out does not
// stop them.
void Draw::Dispatch(const Operator& op) { Handle(op); }

// Called back by the renderer while RenderBackground runs. The result goes to the renderer, and
// false marks an operator that is to be left out.
bool Draw::OnOperator(const Operator& op) { return Handle(op); }

// The one place where an operator changes the state, whether the page, a form, a field's
// appearance or the renderer supplies it.
bool Draw::Handle(const Operator& op) {
  using namespace PdfDrawDetail;
  // Counts operators inside forms as well, since kMaxOperators is meant to bound the whole work of
  // a page.
  ++operatorNumber;
  // An empty resourceStack means the operator is the page's own. Forms and field appearances push
  // an entry before their first operator arrives.
  if (resourceStack.empty() && progress) {
    progress->SetProgress(progressPosition);
    ++progressPosition;
  }
  const OperatorType type = op.GetType();
  const DrawParams& params = tokenizer->GetDrawParams();
  const Options& options = tokenizer->GetOptions();
  // BT, Td, Tm and T* are skipped along with the showing operators, so the text matrices do not
  // move in such a drawing.
  if (!params.text && !options.GetRotatedCharsToBkgrnd() && IsTextOperator(type))
    return false;
  // Paths can be passed over only when nothing asks for them: no vectors, no vector pictures, no Z
  // order, and a tokenizer that is already complete.
  if (!params.vectors && !params.vectorPictures && !options.GetUseZOrder() && tokenizer->IsComplete() &&
      IsPaintOperator(type)) {
    // A painting operator ends the current path in PDF. In this class's own walk a skipped one
    // still has to drop it, or its segments would join the next path.
    if (!m_rendering)
      path.remove_all();
    return false;
  }
  switch (type) {
  case OP_q: DrawOperator_q(); break;
  case OP_Q: DrawOperator_Q(); break;
  case OP_cm: DrawOperator_cm(static_cast<const Operator_cm&>(op).matrix); break;
  case OP_w: {
    const double w = static_cast<const Operator_w&>(op).lineWidth;
    // The sign is dropped, so -2 becomes 2, and an infinite or NaN width becomes 1.
    state->lineWidth = std::isfinite(w) ? std::fabs(w) : 1;
    break;
  }
  case OP_gs: DrawOperator_gs(static_cast<const Operator_gs&>(op).dictName); break;
  case OP_m: MoveTo(static_cast<const Operator_m&>(op).x, static_cast<const Operator_m&>(op).y); break;
  case OP_l: LineTo(static_cast<const Operator_l&>(op).x, static_cast<const Operator_l&>(op).y); break;
  case OP_c: {
    const auto& o = static_cast<const Operator_c&>(op);
    CurveTo(o.x1, o.y1, o.x2, o.y2, o.x3, o.y3);
    break;
  }
  case OP_v: {
    const auto& o = static_cast<const Operator_v&>(op);
    // In this form of curve the current point serves as the first control point, so it must be
    // read before CurveTo moves it.
    double x = 0, y = 0;
    CurrentPoint(x, y);
    CurveTo(x, y, o.x2, o.y2, o.x3, o.y3);
    break;
  }
  case OP_y: {
    const auto& o = static_cast<const Operator_y&>(op);
    // Here the end point doubles as the second control point, hence x3 and y3 twice.
    CurveTo(o.x1, o.y1, o.x3, o.y3, o.x3, o.y3);
    break;
  }
  case OP_h: path.close_polygon(); break;
  case OP_re: {
    const auto& o = static_cast<const Operator_re&>(op);
    Rectangle(o.x, o.y, o.width, o.height);
    break;
  }
  // Painting, text showing and image operators return their own verdict; operators that only
  // change state break and fall to the true at the end.
  case OP_S: return DrawOperator_S();
  case OP_s: return DrawOperator_s();
  case OP_f: return DrawOperator_f();
  case OP_f_star: return DrawOperator_f_star();
  case OP_B: return DrawOperator_B();
  case OP_B_star: return DrawOperator_B_star();
  case OP_b: return DrawOperator_b();
  case OP_b_star: return DrawOperator_b_star();
  case OP_n: DrawOperator_n(); return true;
  case OP_W: DrawOperator_W(); break;
  case OP_W_star: DrawOperator_W_star(); break;
  case OP_BT:
    // Both matrices start as identity in each text object: one moves as text is shown, the other
    // remembers the start of the line for Td and T*.
    textMatrix.reset();
    textLineMatrix.reset();
    break;
  case OP_Tc: state->charSpacing = static_cast<const Operator_Tc&>(op).charSpacing; break;
  case OP_Tw: state->wordSpacing = static_cast<const Operator_Tw&>(op).wordSpacing; break;
  case OP_Tz: state->horizontalScaling = static_cast<const Operator_Tz&>(op).horScaling; break;
  case OP_TL: state->leading = static_cast<const Operator_TL&>(op).leading; break;
  case OP_Tf: {
    const auto& o = static_cast<const Operator_Tf&>(op);
    DrawOperator_Tf(o.fontName, o.fontSize);
    break;
  }
  case OP_Tr: state->renderMode = static_cast<const Operator_Tr&>(op).mode; break;
  case OP_Ts: state->rise = static_cast<const Operator_Ts&>(op).rise; break;
  case OP_Td: DrawOperator_Td(static_cast<const Operator_Td&>(op).tx, static_cast<const Operator_Td&>(op).ty); break;
  case OP_Tm: {
    const agg::trans_affine m = ToAffine(static_cast<const Operator_Tm&>(op).matrix);
    // A matrix with an infinite or NaN entry is ignored as a whole, and text goes on from the
    // previous position.
    if (FiniteAffine(m)) {
      textMatrix = m;
      textLineMatrix = m;
    }
    break;
  }
  // The same as Td with the negative leading: with a leading of 12 the next line starts 12 units
  // lower.
  case OP_T_star: DrawOperator_Td(0, -state->leading); break;
  case OP_TJ: return DrawOperator_TJ(static_cast<const Operator_TJ&>(op));
  case OP_CS: SetColorSpace(static_cast<const Operator_CS&>(op).colorSpaceName, true); break;
  case OP_cs: SetColorSpace(static_cast<const Operator_cs&>(op).colorSpaceName, false); break;
  case OP_SC: {
    const auto& o = static_cast<const Operator_SC&>(op);
    // The count is held to 4, so a larger componentCount does not make the copy run past the
    // fourth number.
    SetColor(std::vector<double>(o.components, o.components + std::min<size_t>(o.componentCount, 4)), true);
    break;
  }
  case OP_sc: {
    const auto& o = static_cast<const Operator_sc&>(op);
    SetColor(std::vector<double>(o.components, o.components + std::min<size_t>(o.componentCount, 4)), false);
    break;
  }
  // No limit of four here: these operators serve colour spaces such as DeviceN, which may have
  // more components.
  case OP_SCN: SetColor(static_cast<const Operator_SCN&>(op).components, true); break;
  case OP_scn: SetColor(static_cast<const Operator_scn&>(op).components, false); break;
  case OP_G: SetDeviceColor(MUZ::ADP::ColorSpace::DeviceGray, {static_cast<const Operator_G&>(op).gray}, true); break;
  case OP_g: SetDeviceColor(MUZ::ADP::ColorSpace::DeviceGray, {static_cast<const Operator_g&>(op).gray}, false); break;
  case OP_RG: {
    const auto& o = static_cast<const Operator_RG&>(op);
    SetDeviceColor(MUZ::ADP::ColorSpace::DeviceRGB, {o.red, o.green, o.blue}, true);
    break;
  }
  case OP_rg: {
    const auto& o = static_cast<const Operator_rg&>(op);
    SetDeviceColor(MUZ::ADP::ColorSpace::DeviceRGB, {o.red, o.green, o.blue}, false);
    break;
  }
  case OP_K: {
    const auto& o = static_cast<const Operator_K&>(op);
    SetDeviceColor(MUZ::ADP::ColorSpace::DeviceCMYK, {o.cyan, o.magenta, o.yellow, o.black}, true);
    break;
  }
  case OP_k: {
    const auto& o = static_cast<const Operator_k&>(op);
    SetDeviceColor(MUZ::ADP::ColorSpace::DeviceCMYK, {o.cyan, o.magenta, o.yellow, o.black}, false);
    break;
  }
  // A shading is not turned into tokens. The page is marked as needing a background picture, in
  // which the renderer paints it.
  case OP_sh:
    tokenizer->needsBackgroundImage = true;
    tokenizer->SetUsesPatterns(true);
    break;
  case OP_BI_ID_EI: return DrawOperator_BI_ID_EI(static_cast<const Operator_BI_ID_EI&>(op));
  case OP_Do: return DrawOperator_Do(static_cast<const Operator_Do&>(op));
  case OP_BMC: markedContent.BMC(static_cast<const Operator_BMC&>(op)); break;
  case OP_BDC: markedContent.BDC(static_cast<const Operator_BDC&>(op)); break;
  case OP_EMC: markedContent.EMC(); break;
  default: break;
  }
  return true;
}

// The copy goes on the stack and the current object stays in use, so later changes do not reach
// the saved one.
void Draw::DrawOperator_q() { stateStack.push_back(std::make_shared<GraphicsState>(*state)); }

void Draw::DrawOperator_Q() {
  // A Q without its q is ignored. Inside a form the floor lies at the form's start, so the form
  // cannot take states that belong to its caller.
  if (stateStack.size() <= stateStackFloor)
    return;
  state = stateStack.back();
  stateStack.pop_back();
}

void Draw::DrawOperator_cm(const double* m) {
  using namespace PdfDrawDetail;
  agg::trans_affine product = ToAffine(m);
  if (!FiniteAffine(product))
    return;
  // agg applies the left matrix first, so the new matrix acts before the old one. With a current
  // scale of 2 and a cm that shifts by 10, x = 1 becomes 11 and then 22; the other order would
  // give 12.
  product.multiply(state->ctm);
  // Two finite matrices can still overflow when multiplied. Then the old matrix stays.
  if (FiniteAffine(product))
    state->ctm = product;
}

void Draw::DrawOperator_gs(const std::string& name) {
  using namespace PdfDrawDetail;
  if (name.empty() || !resources)
    return;
  auto found = resources->ExtGState.items.find(name);
  if (found == resources->ExtGState.items.end() || !found->second)
    return;
  const MUZ::ADP::Dictionary_GraphicsStateParameter& gs = *found->second;
  // Of the parameter set only the alphas and the font count here; line style,
  // blend mode, soft mask and the rest are the renderer's. An alpha beyond
  // 0..1 is held to it: its byte would otherwise wrap (1.5 would read half
  // transparent).
  if (gs.Font && !gs.Font->empty() && gs.Font->front().first) {
    const auto& pair = gs.Font->front();
    // The font is looked up in the fonts already known to this drawing and loaded if absent, so
    // repeated use of a parameter set does not read it again.
    state->font = Font::FindOrLoad(fonts, m_fontIndex, core, pair.first, tokenizer->GetOptions());
    if (pair.second) {
      const double size = pair.second->GetDouble();
      state->fontSize = std::isfinite(size) ? size : 0;
    }
  }
  if (gs.ca) {
    state->fillAlpha = Clamp01(gs.ca->GetDouble());
    // Alpha sits in the top byte and the colour below it is kept: 0.5 gives 127, so 0xFF336699
    // becomes 0x7F336699. The state holds alpha both as a number and in the colour, and both must
    // change together.
    state->fillColor = (state->fillColor & 0x00FFFFFFu) | (static_cast<uint32_t>(state->fillAlpha * 255.0) << 24);
  }
  if (gs.CA) {
    state->strokeAlpha = Clamp01(gs.CA->GetDouble());
    state->strokeColor = (state->strokeColor & 0x00FFFFFFu) | (static_cast<uint32_t>(state->strokeAlpha * 255.0) << 24);
  }
}

// Device names and their short forms are matched before the resources are searched, so a resource
// entry of the same name is not consulted. An unknown name falls back to DeviceGray; an empty name
// or a drawing without resources gives a null space.
MUZ::ADP::ColorSpacePtr Draw::GetObjectNamedColorSpace(const std::string& name) const {
  MUZ::ADP::ColorSpacePtr space;
  if (name.empty() || !resources)
    return space;
  if (name == "DeviceRGB" || name == "RGB")
    space.Reset(new MUZ::ADP::ColorSpace(MUZ::ADP::ColorSpace::DeviceRGB));
  else if (name == "DeviceGray" || name == "G")
    space.Reset(new MUZ::ADP::ColorSpace(MUZ::ADP::ColorSpace::DeviceGray));
  else if (name == "DeviceCMYK" || name == "CMYK" || name == "CalCMYK")
    space.Reset(new MUZ::ADP::ColorSpace(MUZ::ADP::ColorSpace::DeviceCMYK));
  else if (name == "Pattern")
    space.Reset(new MUZ::ADP::ColorSpace(MUZ::ADP::ColorSpace::Pattern));
  else {
    auto it = resources->ColorSpace.items.find(name);
    if (it != resources->ColorSpace.items.end() && it->second)
      space = it->second;
    else
      space.Reset(new MUZ::ADP::ColorSpace(MUZ::ADP::ColorSpace::DeviceGray));
  }
  return space;
}

// Choosing a space also sets its initial colour, as PDF requires; otherwise the colour of the
// previous space would go on being used.
void Draw::SetColorSpace(const std::string& name, bool stroke) {
  const MUZ::ADP::ColorSpacePtr space = GetObjectNamedColorSpace(name);
  (stroke ? state->strokeColorSpace : state->fillColorSpace) = space;
  if (space && space->type == MUZ::ADP::ColorSpace::Pattern) {
    // Patterns call for a background picture only when the drawing asks for shadings and tilings.
    // The mid-grey is set in either case.
    if (tokenizer->GetDrawParams().shadingTiling) {
      tokenizer->needsBackgroundImage = true;
      tokenizer->SetUsesPatterns(true);
    }
    // What the pattern paints is the renderer's: its facts take mid-grey.
    if (stroke)
      state->SetStrokeRGB(128 / 255.0, 128 / 255.0, 128 / 255.0);
    else
      state->SetFillRGB(128 / 255.0, 128 / 255.0, 128 / 255.0);
    return;
  }
  std::vector<double> initial;
  try {
    if (space)
      MUZ::DAL::Colors::GetDefaultColor(space, initial);
  } catch (const KOB::Errors&) {
    initial.clear();
  }
  // If the space is null, fails or names no default, one zero component stands in, which is black
  // in a grey space.
  if (initial.empty())
    initial.assign(1, 0.0);
  SetColor(initial, stroke);
}

// The space is stored before the colour, because SetColor converts the components by the space it
// finds in the state.
void Draw::SetDeviceColor(MUZ::ADP::ColorSpace::Type type, const std::vector<double>& components, bool stroke) {
  MUZ::ADP::ColorSpacePtr space;
  space.Reset(new MUZ::ADP::ColorSpace(type));
  (stroke ? state->strokeColorSpace : state->fillColorSpace) = space;
  SetColor(components, stroke);
}

void Draw::SetColor(const std::vector<double>& components, bool stroke) {
  double rgb[3];
  // When the components cannot be converted, the previous colour stays, although the new space is
  // already set.
  if (!ColorToRGB(core, stroke ? state->strokeColorSpace : state->fillColorSpace, components, rgb))
    return;
  if (stroke)
    state->SetStrokeRGB(rgb[0], rgb[1], rgb[2]);
  else
    state->SetFillRGB(rgb[0], rgb[1], rgb[2]);
}

// Turns the page's link annotations into areas in page space. It does nothing when the tokenizer
// already has links, so a repeated drawing does not add them twice.
void Draw::CollectLinks() {
  if (!tokenizer->GetOptions().GetProcessAnnots() || !tokenizer->links.empty())
    return;
  const Page::PageADP& dict = pdfPage->GetPageADP();
  if (!dict || !dict->Annots)
    return;
  const KOB::SimpleMatrix<MUZ::UserSpace, Space> m = pdfPage->GetUserToSpaceMatrix();
  MUZ::ADP::Document& document = core->GetDocument();
  for (const auto& item : *dict->Annots) {
    // A text run reads the links of every page once: what it loaded for
    // them leaves memory again when read (a later reader loads it anew).
    struct Release {
      MUZ::ADP::Document& document;
      const MUZ::ADP::Memory::SwapablePtrBase& pointer;
      // Also true for a null pointer, so the destructor unloads just what this loop brought into
      // memory and leaves objects that others had loaded.
      const bool wasLoaded;
      ~Release() {
        if (!wasLoaded && pointer)
          document.Unload(pointer);
      }
    };
    // The loaded flag has to be taken before the first use of item.second, which loads it. This
    // guard lies outside the try block and so goes last: the two inside refer to pointers held in
    // the annotation, which must still be there when they are released.
    const Release annotRelease{document, item.second, !item.second || item.second.IsLoaded()};
    try {
      if (!item.second || item.second->Subtype != MUZ::ADP::Dictionary_Annotation::Subtype::Link)
        continue;
      const MUZ::ADP::Dictionary_Annotation& annot = *item.second;
      std::string uri;
      const auto& link = annot.link;
      const Release paRelease{document, link.PA, !link.PA || link.PA.IsLoaded()};
      const Release aRelease{document, link.A, !link.A || link.A.IsLoaded()};
      // PA wins over A. If PA exists but is not a URI action, A is not looked at and the link is
      // skipped.
      if (link.PA && link.PA->S == MUZ::ADP::Dictionary_Action::S::URI)
        uri = link.PA->uri.URI;
      else if (!link.PA && link.A && link.A->S == MUZ::ADP::Dictionary_Action::S::URI)
        uri = link.A->uri.URI;
      // Only web and mail targets leave the page as link areas.
      std::string lower(uri.substr(0, 8));
      // Plain ASCII lowering, independent of the locale. Only the first eight characters matter,
      // the length of the longest prefix tested below; the address itself keeps its case.
      std::transform(lower.begin(), lower.end(), lower.begin(), [](char c) {
        return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
      });
      if (uri.empty() || !(lower.compare(0, 7, "http://") == 0 || lower.compare(0, 8, "https://") == 0 ||
                           lower.compare(0, 7, "mailto:") == 0))
        continue;
      // The corners of Rect may come in either order: 100, 50, 20, 80 becomes 20, 50, 100, 80.
      double r[4] = {std::min(annot.Rect[0], annot.Rect[2]), std::min(annot.Rect[1], annot.Rect[3]),
                     std::max(annot.Rect[0], annot.Rect[2]), std::max(annot.Rect[1], annot.Rect[3])};
      // Eight numbers are one quadrilateral. With several of them, or none, the annotation's
      // rectangle is used.
      if (link.QuadPoints.size() == 8) {
        double q[4] = {link.QuadPoints[0], link.QuadPoints[1], link.QuadPoints[0], link.QuadPoints[1]};
        for (size_t i = 0; i < 8; i += 2) {
          q[0] = std::min(q[0], link.QuadPoints[i]);
          q[2] = std::max(q[2], link.QuadPoints[i]);
          q[1] = std::min(q[1], link.QuadPoints[i + 1]);
          q[3] = std::max(q[3], link.QuadPoints[i + 1]);
        }
        // The quadrilateral's bounds replace the rectangle only when they lie inside it. For a
        // rectangle 0, 0, 100, 20, bounds of 10, 5, 60, 15 are taken, while bounds that reach to
        // 110 are ignored.
        if (q[0] >= r[0] && q[1] >= r[1] && q[2] <= r[2] && q[3] <= r[3])
          std::copy(std::begin(q), std::end(q), r);
      }
      if (!std::isfinite(r[0]) || !std::isfinite(r[1]) || !std::isfinite(r[2]) || !std::isfinite(r[3]))
        continue;
      const RectAlt area = m.Transform(MUZ::RectAltUS(r[0], r[1], r[2], r[3]));
      HyperlinkArea h;
      h.x0 = area.x1;
      h.y0 = area.y1;
      h.x1 = area.x2;
      h.y1 = area.y2;
      h.url = KOB::StrToWStr(uri, L'?');
      tokenizer->links.push_back(h);
    } catch (const KOB::Errors&) {
      // One damaged annotation costs only itself.
    }
  }
}

// Paints the page into a buffer of its own through the renderer, with this object as observer.
// Handle thus decides on the operators during painting and keeps its state in step.
std::shared_ptr<ImageConverter> Draw::RenderBackground(ProgressMonitor* monitor) {
  const Options& options = tokenizer->GetOptions();
  // There are 72 units to the inch: at 300 dpi a page 612 units wide gives 612 * 300 / 72 = 2550
  // pixels.
  const double scale = options.GetImageSPI() / 72.0;
  const RectAlt r = page->GetRect();
  const double w = std::floor(r.GetWidth() * scale + 0.5), h = std::floor(r.GetHeight() * scale + 0.5);
  const int model = options.GetOutputColorModelSpace();
  const uint32_t c = GetNumOfColorComponents(static_cast<ColorModelSpace>(model));
  // Sizes in 64 bits, with a cap: a page of 200 inches at 600 dpi asks for
  // billions of pixels.
  if (!(w >= 1) || !(h >= 1) || w > MUZ::DAL::Rendering::Renderer::MaxDimension ||
      h > MUZ::DAL::Rendering::Renderer::MaxDimension || w * h > static_cast<double>(kMaxBackgroundPixels))
    WRT_THROW(wrongParam, w, h);
  // The casts come after the range test, which also rejects NaN because its comparisons are
  // negated.
  const uint32_t width = static_cast<uint32_t>(w), height = static_cast<uint32_t>(h);
  // The renderer fills the rows with the page's white before drawing.
  const size_t bytes = static_cast<size_t>(width) * height * c;
  std::vector<uint8_t> pixels = MakePageBuffer(bytes, 0);
  const double* box = pdfPage->GetBox();
  const MUZ::RectAltUS area(box[0], box[1], box[2], box[3]);
  // Rows have no padding: 2550 pixels of 3 components take 7650 bytes. The renderer gets this step
  // negated, and ImageConverter below gets the same step as a positive number.
  MUZ::DAL::Rendering::Renderer renderer(pixels.data(), width, height, Document::GetColorSpaceMUZ(model), {}, false,
                                         -static_cast<int32_t>(width * c), area);
  const MUZ::DAL::Rendering::Renderer::Options ro = BackgroundRendererOptions(options.GetUseClippingPath(), false);
  std::shared_ptr<MUZ::DAL::Content> content = core->GetContent(pdfPage->GetPageADP());
  // While this is set, DrawOperator_Do does not walk forms, because the renderer enters them and
  // calls EnteringXObjectForm and ExitingXObjectForm. Without it their content would be handled
  // twice.
  m_rendering = true;
  renderer.Render(core, area, page->GetRotation(), MUZ::DAL::Rendering::Renderer::GrowToPixels,
                  content->GetOperators(), resources, ro, this, monitor);
  m_rendering = false;
  // Fields taken as pictures of their looks, whose pictures are not written
  // apart, show in the background as a viewer draws them over the page.
  // Text and choice fields whose values are written as text are drawn
  // without them, or a reader would show each value twice.
  if (backgroundFormFields) {
    const MUZ::DAL::Page fields(core, pdfPage->GetPageADP());
    TextLeftOut withoutText;
    MUZ::DAL::Rendering::DrawWidgetAppearances(renderer, fields, area, page->GetRotation(), false, false,
                                               tokenizer->GetDrawParams().FieldValuesAsText ? &withoutText : nullptr);
  }
  return std::make_shared<ImageConverter>(pixels.data(), width, height, static_cast<uint8_t>(8 * c), width * c, false,
                                          KOB::RightAnglesDegs(), false);
}

// Does for the renderer's walk what DrawOperator_Do does for its own: save the state, apply the
// form's matrix and switch resources.
void Draw::EnteringXObjectForm(const std::string& name) {
  MUZ::ADP::Memory::SwapablePtr<MUZ::ADP::Stream_XObject_Form> form;
  if (resources) {
    auto found = resources->XObject.items3.find(name);
    if (found != resources->XObject.items3.end())
      form = found->second;
  }
  // State and resources are pushed even when the form is not found, since ExitingXObjectForm takes
  // one of both back in any case.
  DrawOperator_q();
  if (form)
    DrawOperator_cm(form->Matrix);
  resourceStack.push_back(resources);
  // A form without resources of its own goes on with those of its caller.
  if (form && form->Resources)
    resources = form->Resources;
}

void Draw::ExitingXObjectForm(const std::string&) {
  // An exit without a matching entry is an error, not something to pass over: from there on names
  // would be looked up in the wrong resources.
  if (resourceStack.empty())
    WRT_THROW(inconsistency);
  resources = resourceStack.back();
  resourceStack.pop_back();
  DrawOperator_Q();
}

bool Draw::DrawOperator_Do(const Operator_Do& op) {
  const std::string& name = op.xObjectName;
  if (name.empty() || !resources)
    return true;
  // Images are looked up before forms, so an image wins if both carry the name. One that cannot be
  // obtained is passed over with true.
  if (resources->XObject.items1.count(name)) {
    std::shared_ptr<Image> image = GetImageXObject(name);
    if (image) {
      // Marked content may exclude pictures from conversion; false then goes back to the caller
      // without the image being drawn.
      if (markedContent.doNotConvert)
        return false;
      return DrawImage(image);
    }
    return true;
  }
  if (m_rendering)
    return true; // the renderer enters forms itself and tells the observer
  auto found = resources->XObject.items3.find(name);
  if (found == resources->XObject.items3.end() || !found->second)
    return true;
  // A copy of the pointer, because resources, where it was found, is replaced below while the form
  // is still in use.
  const MUZ::ADP::Memory::SwapablePtr<MUZ::ADP::Stream_XObject_Form> form = found->second;
  pdfPage->NoteFormToLoad(form);
  // All three entries must be present for the form to be left out; a form with just one or two of
  // them is walked.
  if (form->Ref && form->Metadata && form->PieceInfo)
    return false;
  const void* key = form.GetRef();
  // A form that invokes itself, or a nesting too deep, is not entered.
  if (m_formsInProgress.count(key) || resourceStack.size() >= kMaxFormDepth || m_formRuns >= kMaxFormRuns ||
      operatorNumber >= kMaxOperators)
    return true;
  // The ban on cycles does not stop growth by repetition. If each form in a chain invokes the next
  // twice, the eleventh form would run 1024 times without any cycle, hence the separate limit on
  // runs.
  ++m_formRuns;
  // Fetched before any state is saved, so a failure here leaves nothing to restore.
  std::shared_ptr<MUZ::DAL::Content> content = core->GetContent(form);
  markedContent.Save();
  DrawOperator_q();
  const size_t floor = stateStackFloor;
  // Raised after the q above, so that the saved state lies below the floor. With 3 states on the
  // stack, q makes 4 and the floor becomes 4; a stray Q in the form finds 4 <= 4 and does nothing.
  stateStackFloor = stateStack.size();
  DrawOperator_cm(form->Matrix);
  resourceStack.push_back(resources);
  if (form->Resources)
    resources = form->Resources;
  m_formsInProgress.insert(key);
  // Undoes the steps above when the loop ends or throws. The order inside matters, as the next
  // notes tell.
  PdfDrawDetail::FormScope scope{this, [this, floor, key]() {
                                   m_formsInProgress.erase(key);
                                   // Drops states the form saved with q and did not restore, so
                                   // that the top is again the one saved on entry.
                                   while (stateStack.size() > stateStackFloor)
                                     stateStack.pop_back();
                                   // The floor must come down before the Q that follows. With the
                                   // form's floor still in place, that Q would be ignored and the
                                   // caller would go on with the form's matrix and colours.
                                   stateStackFloor = floor;
                                   DrawOperator_Q();
                                   if (!markedContent.savedDepths.empty())
                                     markedContent.Restore();
                                   if (!resourceStack.empty()) {
                                     resources = resourceStack.back();
                                     resourceStack.pop_back();
                                   }
                                 }};
  for (const Operator* inner : content->GetOperators())
    if (inner)
      Dispatch(*inner);
  return true;
}

// Takes the text out of a field's appearance and places it where the field stands on the page. r
// is the field's rectangle in user space, in the order x1, y1, x2, y2.
void Draw::AddFieldText(const MUZ::ADP::Memory::SwapablePtr<MUZ::ADP::Stream_XObject_Form>& appearance,
                        const double* r) {
  using namespace PdfDrawDetail;
  // Without a glyph list there is nowhere to put the text. The depth and operator limits are those
  // used for forms.
  if (!appearance || !chars || resourceStack.size() >= kMaxFormDepth || operatorNumber >= kMaxOperators)
    return;
  // The appearance's box as its matrix turns it, fitted onto the rectangle.
  const agg::trans_affine matrix = ToAffine(appearance->Matrix);
  if (!FiniteAffine(matrix))
    return;
  const double* b = appearance->BBox;
  // All four corners are transformed, not two, because a matrix that rotates or slants moves the
  // extremes to other corners.
  double xs[4] = {b[0], b[2], b[2], b[0]}, ys[4] = {b[1], b[1], b[3], b[3]};
  for (int i = 0; i < 4; ++i)
    matrix.transform(&xs[i], &ys[i]);
  const double x1 = *std::min_element(xs, xs + 4), x2 = *std::max_element(xs, xs + 4);
  const double y1 = *std::min_element(ys, ys + 4), y2 = *std::max_element(ys, ys + 4);
  // The sizes are divisors below, so an empty or infinite box ends here.
  if (!(x2 - x1 > 0) || !(y2 - y1 > 0) || !std::isfinite(x2 - x1) || !std::isfinite(y2 - y1))
    return;
  // The steps apply in the order written. For a box 0, 0, 100, 20 and a rectangle 200, 500, 300,
  // 540 the scales are 1 and 2, so with an identity matrix the point (10, 10) becomes (10, 20) and
  // then (210, 520). The page's own matrix comes last.
  agg::trans_affine ctm = matrix;
  ctm.multiply(agg::trans_affine_translation(-x1, -y1));
  ctm.multiply(agg::trans_affine_scaling((r[2] - r[0]) / (x2 - x1), (r[3] - r[1]) / (y2 - y1)));
  ctm.multiply(agg::trans_affine_translation(r[0], r[1]));
  const KOB::SimpleMatrix<MUZ::UserSpace, Space> base = pdfPage->GetUserToSpaceMatrix();
  ctm.multiply(agg::trans_affine(base.a, base.b, base.c, base.d, base.e, base.f));
  if (!FiniteAffine(ctm))
    return;
  std::shared_ptr<MUZ::DAL::Content> content = core->GetContent(appearance);
  // A fresh state over the whole page, whatever the page's content left.
  const std::shared_ptr<GraphicsState> saved = state;
  const size_t floor = stateStackFloor;
  // No q is needed here: the old state is held in saved, and the floor at the current stack size
  // keeps a stray Q in the appearance from replacing the new one.
  stateStackFloor = stateStack.size();
  state = std::make_shared<GraphicsState>();
  state->ctm = ctm;
  const RectAlt pageRect = page->GetRect();
  state->clipPath = PageClip(pageRect.GetWidth(), pageRect.GetHeight());
  state->clipRule = 1;
  markedContent.Save();
  resourceStack.push_back(resources);
  if (appearance->Resources)
    resources = appearance->Resources;
  // Captures saved by value, so the page's state lives on until it is put back, also when an
  // operator throws.
  PdfDrawDetail::FormScope scope{this, [this, floor, saved]() {
                                   while (stateStack.size() > stateStackFloor)
                                     stateStack.pop_back();
                                   stateStackFloor = floor;
                                   state = saved;
                                   path.remove_all();
                                   if (!markedContent.savedDepths.empty())
                                     markedContent.Restore();
                                   if (!resourceStack.empty()) {
                                     resources = resourceStack.back();
                                     resourceStack.pop_back();
                                   }
                                 }};
  for (const Operator* inner : content->GetOperators()) {
    if (!inner)
      continue;
    // The filter relies on enum order from OP_m to OP_W_star. Because Do is skipped as well, text
    // in forms nested inside the appearance is not taken.
    const OperatorType type = inner->GetType();
    // Borders, backgrounds, pictures and clips belong to the field's look.
    if ((type >= OP_m && type <= OP_W_star) || type == OP_sh || type == OP_BI_ID_EI || type == OP_Do ||
        type == OP_d0 || type == OP_d1)
      continue;
    // Goes through Handle like the page's operators, so the same options decide about the text.
    // The pushed resources keep it from moving the progress.
    Dispatch(*inner);
  }
}

} // namespace PDF
} // namespace WRT
} // namespace Brevanteclor
