/*
 * Draws a page into a tokenizer, completes its tokens, and can draw the page again as a cropped
 * background picture. Completion has two halves: ReadyGlyphs works on the collected characters
 * alone, then HandGlyphsOn turns them into tokens. FinishPage runs both at once; when the finish
 * is put off, ReadyPendingGlyphs and FinishTokenization run them apart, so that a threaded caller
 * can do the first half of several pages side by side. Draw2ndPass relies on the tokenizer left by
 * an earlier pass and changes its draw parameters. Background areas and segment intersection are
 * separate helpers.
 */
#include "engine/input/Draw.h"

#include "engine/Geometry.h"
#include "engine/Raise.h"
#include "engine/fonts/FontTrackers.h"
#include "engine/input/GlyphList.h"
#include "engine/input/ImageConverter.h"
#include "engine/input/ImageTransforms.h"
#include "engine/options/Options.h"
#include "engine/page/Page.h"
#include "engine/tokens/Tokenizer.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Brevanteclor {
namespace WRT {

namespace DrawDetail {

// Nearest integer, halves away from zero, clamped into the 32-bit range.
int64_t RoundAway(double v) {
  // The negated test also catches a NaN, which yields -2000000000; casting it to an integer would
  // be undefined.
  if (!(v > -2e9))
    return -2000000000;
  if (!(v < 2e9))
    return 2000000000;
  // 2.5 gives 3 and -2.5 gives -3.
  return static_cast<int64_t>(v < 0 ? std::ceil(v - 0.5) : std::floor(v + 0.5));
}

} // namespace DrawDetail

Draw::Draw(Document* document_, std::shared_ptr<Page> page_) : document(document_), page(std::move(page_)) {
  if (!document_)
    WRT_THROW(wrongParam);
}

Draw::Draw(std::shared_ptr<Page> page_) : page(std::move(page_)) {}

Draw::~Draw() {}

std::shared_ptr<Tokenizer> Draw::DrawAndTokenize(const std::shared_ptr<Draw>& draw, const Options& options,
                                                 std::shared_ptr<FontTrackers> fontTrackers,
                                                 const DrawParams& params, ProgressMonitor* monitor) {
  if (!draw)
    WRT_THROW(wrongParam);
  return draw->DrawAndTokenize(options, std::move(fontTrackers), params, monitor);
}

std::shared_ptr<Tokenizer> Draw::DrawAndTokenize(const std::shared_ptr<Draw>& draw, const Options& options,
                                                 const DrawParams& params, ProgressMonitor* monitor) {
  return DrawAndTokenize(draw, options, std::make_shared<FontTrackers>(), params, monitor);
}

std::shared_ptr<Tokenizer> Draw::DrawAndTokenize(const Options& options, std::shared_ptr<FontTrackers> fontTrackers,
                                                 const DrawParams& params, ProgressMonitor* monitor) {
  Draw2ndPassParams second;
  second.splitBackground = options.GetSplitBkgrImage();
  DrawThePage(params.plainTokens ? PlainTokens : FullTokens, options, std::move(fontTrackers), params, second, monitor);
  // The tokens are a side effect of DrawThePage: its returned picture is ignored here, and a
  // missing tokenizer is an error.
  if (!tokenizer)
    WRT_THROW(inconsistency);
  return tokenizer;
}

std::shared_ptr<Tokenizer> Draw::DrawAndTokenizePlain(const Options& options, const DrawParams& params,
                                                      ProgressMonitor* monitor) {
  Draw2ndPassParams second;
  second.splitBackground = options.GetSplitBkgrImage();
  DrawThePage(PlainTokens, options, std::make_shared<FontTrackers>(), params, second, monitor);
  if (!tokenizer)
    WRT_THROW(inconsistency);
  return tokenizer;
}

std::shared_ptr<ImageConverter> Draw::Draw2ndPass(bool excludeImages, const Draw2ndPassParams& params, double left,
                                                  double right, double top, double bottom, ProgressMonitor* monitor) {
  if (!tokenizer)
    WRT_THROW(inconsistency);
  // Pixels per point: 144 samples per inch give 2.
  const double scale = tokenizer->GetOptions().GetImageSPI() / 72.0;
  // A reference, so the changes below stay in the tokenizer after this call.
  DrawParams& drawParams = tokenizer->GetDrawParams();
  drawParams.text = false;
  // formFieldMode is zeroed below, so the mode met first is kept here; a second call would
  // otherwise read 0 and lose the form fields of mode 2.
  if (firstFormFieldMode < 0)
    firstFormFieldMode = drawParams.formFieldMode;
  backgroundFormFields = firstFormFieldMode == 2 && !excludeImages;
  drawParams.images = !excludeImages;
  drawParams.vectors = true;
  drawParams.formFieldMode = 0;
  // Copies: the drawing may replace the tokenizer's own values.
  const Options options = tokenizer->GetOptions();
  const DrawParams copy = drawParams;
  std::shared_ptr<ImageConverter> image = DrawThePage(params.renderBackground ? BackgroundImage : FullTokens, options,
                                                      tokenizer->GetFontTrackers(), copy, params, monitor);
  if (!image)
    return nullptr;
  // A margin that is not a number counts as one to cut.
  if (!(left == 0) || !(right == 0) || !(top == 0) || !(bottom == 0)) {
    if (!std::isfinite(left) || !std::isfinite(right) || !std::isfinite(top) || !std::isfinite(bottom))
      WRT_THROW(wrongParam);
    const RectAlt r = page->GetRect();
    // Both edges are rounded as positions and the size is their difference. With a scale of 2, a
    // 612 point wide page and 36 cut from each side, x is 72 and w is 1152 - 72 = 1080.
    const int64_t x = DrawDetail::RoundAway(left * scale), y = DrawDetail::RoundAway(top * scale);
    const int64_t w = DrawDetail::RoundAway((r.GetWidth() - right) * scale) - x;
    const int64_t h = DrawDetail::RoundAway((r.GetHeight() - bottom) * scale) - y;
    // A margin past the page's side leaves no picture to keep.
    const int64_t most = std::numeric_limits<uint32_t>::max();
    if (x < 0 || y < 0 || w <= 0 || h <= 0 || x > most || y > most || w > most || h > most)
      WRT_THROW(wrongParam);
    image->Crop(BitmapRect{static_cast<uint32_t>(x), static_cast<uint32_t>(y), static_cast<uint32_t>(w),
                           static_cast<uint32_t>(h)});
  }
  return image;
}

void Draw::FinishPage(PageTokenizationType type) {
  CompletePageTokenizationProcess(type);
  SettleOrientation();
}

// Marks the rotation as settled only after a pass that drew text with auto-rotation on. This
// writes to the page, which several drawings may share, so two of them must not get here at the
// same time.
void Draw::SettleOrientation() {
  if (tokenizer->GetOptions().GetPageAutoRotationThreshold() > 0 && !page->IsRotationDetermined() &&
      tokenizer->GetDrawParams().text)
    page->SetRotationDetermined(true);
}

void Draw::ReadyPendingGlyphs() {
  if (!m_finishPending || m_pendingGlyphsReady)
    return;
  // Set before the work, so FinishTokenization does not repeat the step, even if it threw.
  m_pendingGlyphsReady = true;
  ReadyGlyphs(m_pendingType);
}

void Draw::FinishTokenization() {
  if (!m_finishPending)
    return;
  // Does nothing if the glyphs were readied beforehand, perhaps on another thread's time;
  // otherwise the first half runs now.
  ReadyPendingGlyphs();
  // Cleared before the hand-over, so a second call returns at once.
  m_finishPending = false;
  m_pendingGlyphsReady = false;
  HandGlyphsOn();
  SettleOrientation();
}

void Draw::CompletePageTokenizationProcess(PageTokenizationType type) {
  ReadyGlyphs(type);
  HandGlyphsOn();
}

void Draw::ReadyGlyphs(PageTokenizationType type) {
  if (!tokenizer)
    WRT_THROW(notInitialized);
  if (!tokenizer->IsComplete()) {
    if (!chars)
      WRT_THROW(notInitialized);
    chars->Normalize();
    // Copied after Normalize and before HandGlyphsOn drops the characters, so the list holds the
    // normalized glyphs.
    if (keepChars)
      listedChars.assign(chars->GetGlyphs().begin(), chars->GetGlyphs().end());
    // PlainTokens skips the gap search.
    if (type == FullTokens || type == BackgroundImage) {
      const RectAlt r = page ? page->GetRect() : tokenizer->GetPageRect();
      const GlyphList::Rect rect = {0, 0, r.GetWidth(), r.GetHeight()};
      chars->MarkGlyphGaps(tokenizer->GetOptions(), rect, tokenizer->GetDrawParams().reducedGlyphGapRows);
    }
  }
}

void Draw::HandGlyphsOn() {
  if (!tokenizer)
    WRT_THROW(notInitialized);
  if (!tokenizer->IsComplete()) {
    if (!chars)
      WRT_THROW(notInitialized);
    chars->EmitToTokenizer(*tokenizer);
    // The characters are spent once emitted; from here on the tokens alone carry the page's text.
    chars.reset();
    tokenizer->CompleteTokenization();
  }
  // Runs even when the tokenizer was complete on entry, so empty tokens end up unselected either
  // way.
  for (Token* t = tokenizer->GetFirstContentToken(); t; t = t->next)
    if (t->empty)
      t->selected = false;
}

void Draw::AddBackgroundArea(int x1, int y1, int x2, int y2, int zOrder, bool merge) {
  if (!tokenizer)
    WRT_THROW(notInitialized);
  // 64-bit: the widening must not overflow at the ends of the range.
  int64_t a1 = x1, b1 = y1, a2 = x2, b2 = y2;
  // A line gets an extent of two units: x1 = x2 = 10 becomes 9 to 11.
  if (a1 == a2) {
    a1 = a2 - 1;
    a2 = a2 + 1;
  }
  if (b1 == b2) {
    b1 = b2 - 1;
    b2 = b2 + 1;
  }
  BackgroundArea box;
  box.x1 = static_cast<double>(std::min(a1, a2));
  box.y1 = static_cast<double>(std::min(b1, b2));
  box.x2 = static_cast<double>(std::max(a1, a2));
  box.y2 = static_cast<double>(std::max(b1, b2));
  box.zOrder = zOrder;
  std::list<BackgroundArea>& areas = tokenizer->backgroundAreas;
  if (!merge) {
    areas.push_front(box);
    return;
  }
  // Widened values can lie outside int, where the cast would be undefined.
  auto clampInt = [](double v) { return static_cast<int>(std::max(-2e9, std::min(2e9, v))); };
  auto absorbing = areas.end();
  // Each hit grows an area, which may then touch others, so the search restarts until nothing more
  // is met. With areas 0 to 10 and 20 to 30 (same y range) and a new 5 to 25, the first becomes 0
  // to 25, then the second becomes 0 to 30 and the first is erased.
  for (;;) {
    bool found = false;
    for (auto it = areas.begin(); it != areas.end(); ++it) {
      if (it == absorbing)
        continue;
      if (!RectsIntersect(clampInt(it->x1), clampInt(it->y1), clampInt(it->x2), clampInt(it->y2), clampInt(box.x1),
                          clampInt(box.y1), clampInt(box.x2), clampInt(box.y2)))
        continue;
      it->x1 = std::min(it->x1, box.x1);
      it->y1 = std::min(it->y1, box.y1);
      it->x2 = std::max(it->x2, box.x2);
      it->y2 = std::max(it->y2, box.y2);
      // Takes the absorbing area's zOrder too, so the caller's zOrder survives only when nothing
      // intersects.
      box = *it;
      // Erasing from a std::list leaves the iterator to the other area valid.
      if (absorbing != areas.end())
        areas.erase(absorbing);
      absorbing = it;
      found = true;
      break;
    }
    if (!found)
      break;
  }
  if (absorbing == areas.end())
    areas.push_front(box);
}

// Solves the two line equations by determinants, then checks that the point lies on both segments.
// For (0,0)-(10,10) and (0,10)-(10,0), det is -200, c1 is 0 and c2 is 100, which gives (5, 5).
bool IntersectSegments(double* result, const double (&a)[4], const double (&b)[4], double tolerance) {
  const double a1 = a[1] - a[3], b1 = a[2] - a[0];
  const double a2 = b[1] - b[3], b2 = b[2] - b[0];
  const double det = a1 * b2 - b1 * a2;
  // Parallel segments, overlapping ones included, return false with result untouched. The separate
  // zero test guards the division when tolerance is 0.
  if (tolerance * tolerance > std::fabs(det) || det == 0)
    return false;
  const double c1 = a1 * a[0] + b1 * a[1], c2 = a2 * b[0] + b2 * b[1];
  const double x = (b2 * c1 - b1 * c2) / det, y = (a1 * c2 - a2 * c1) / det;
  auto within = [tolerance](double v, double p, double q) {
    return v >= std::min(p, q) - tolerance && v <= std::max(p, q) + tolerance;
  };
  if (!within(x, a[0], a[2]) || !within(y, a[1], a[3]) || !within(x, b[0], b[2]) || !within(y, b[1], b[3]))
    return false;
  if (result) {
    result[0] = x;
    result[1] = y;
  }
  return true;
}

} // namespace WRT
} // namespace Brevanteclor
