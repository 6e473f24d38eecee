// The PDF page drawer's images: image XObjects and inline images become
// bitmap tokens placed, oriented and cropped in drawing space.
#include "engine/Raise.h"
#include "engine/options/Options.h"
#include "engine/pdf/Draw.h"
#include "engine/page/Page.h"
#include "engine/pdf/Image.h"
#include "engine/tokens/BitmapToken.h"
#include "engine/tokens/Tokenizer.h"
#include "pdf/adp/Stream_XObject_Image.h"
#include "pdf/adp/content/Operator_BI_ID_EI.h"
#include "pdf/adp/memory/AutoLockPtr.h"

#include <algorithm>
#include <exception>
#include <cmath>

namespace Brevanteclor {
namespace WRT {
namespace PDF {

std::shared_ptr<Image> Draw::GetImageXObject(const std::string& name) {
  if (name.empty() || !resources)
    return nullptr;
  // Held while its entry is read: loading the image may swap objects out.
  const MUZ::ADP::Memory::AutoLockPtr pin(resources);
  auto found = resources->XObject.items1.find(name);
  if (found == resources->XObject.items1.end() || !found->second)
    return nullptr;
  const void* key = found->second.GetRef();
  for (const auto& known : images)
    if (known->GetXObject().GetRef() == key)
      return known;
  try {
    auto image = std::make_shared<Image>(core, found->second);
    images.push_back(image);
    return image;
  } catch (const KOB::Errors&) {
    return nullptr;
  } catch (const std::exception&) {
    return nullptr; // out of memory, or a library's own error: no image either way
  }
}

bool Draw::DrawOperator_BI_ID_EI(const MUZ::ADP::Content::Operator_BI_ID_EI& op) {
  if (markedContent.doNotConvert)
    return false;
  // A named colour space comes from the resources; the device families an
  // inline image may spell out by name need none.
  MUZ::ADP::ColorSpacePtr space;
  const std::string& n = op.colorSpaceName;
  if (!n.empty()) {
    if (resources) {
      auto it = resources->ColorSpace.items.find(n);
      if (it != resources->ColorSpace.items.end())
        space = it->second;
    }
    if (!space) {
      if (n == "G" || n == "DeviceGray")
        space.Reset(new MUZ::ADP::ColorSpace(MUZ::ADP::ColorSpace::DeviceGray));
      else if (n == "RGB" || n == "DeviceRGB")
        space.Reset(new MUZ::ADP::ColorSpace(MUZ::ADP::ColorSpace::DeviceRGB));
      else if (n == "CMYK" || n == "DeviceCMYK")
        space.Reset(new MUZ::ADP::ColorSpace(MUZ::ADP::ColorSpace::DeviceCMYK));
      else if (op.colorSpace)
        space = op.colorSpace; // an Indexed space over a base of that name
    }
  }
  std::shared_ptr<Image> image;
  try {
    image = std::make_shared<Image>(core, space, op);
  } catch (const KOB::Errors&) {
    // A colour space the resources do not hold: this image cannot be read,
    // the rest of the page still can.
    return false;
  }
  const bool answer = DrawImage(image);
  // Inline samples live in the content: a page with them keeps a background.
  tokenizer->hasBackgroundContent = true;
  return answer;
}

bool Draw::DrawImage(std::shared_ptr<WRT::Image> image) {
  if (!image)
    return false;
  if (countImages)
    ++tokenizer->imageCount;
  const uint32_t sw = image->GetWidth(), sh = image->GetHeight();
  if (sw == 0 || sh == 0)
    return false;
  // The document's images say whether they hold samples and are masks; any
  // other image holds its samples and paints them as they are.
  const auto pdfImage = std::dynamic_pointer_cast<Image>(image);
  if (pdfImage && !pdfImage->GetXObject() && pdfImage->GetData().empty())
    return false;
  // Images draw whatever the text rendering mode.
  const DrawParams& params = tokenizer->GetDrawParams();
  const bool large = sw > 10 || sh > 10;
  auto finalRule = [&](bool result) {
    if (!params.images && !secondPass.paintLargeImages && large)
      return false;
    return result;
  };
  if (tokenizer->IsComplete())
    return finalRule(true);
  const agg::trans_affine& m = state->ctm;
  const double a = m.sx, b = m.shy, c = m.shx, d = m.sy, e = m.tx, f = m.ty;
  if (!std::isfinite(a) || !std::isfinite(b) || !std::isfinite(c) || !std::isfinite(d) || !std::isfinite(e) ||
      !std::isfinite(f))
    return false;
  bool flip = false, skewed = false;
  int orientation = 0;
  float X, Y, W, H;
  if ((std::fabs(b) > 0.001 || std::fabs(c) > 0.001) && (std::fabs(a) > 0.001 || std::fabs(d) > 0.001)) {
    skewed = true;
    tokenizer->hasSmallOrSkewedImages = true;
  } else if (d == 0) {
    orientation = b < 0 ? 90 : 270;
    flip = b < 0 ? c > 0 : c < 0;
  } else {
    orientation = a <= 0 ? 180 : 0;
    flip = a <= 0 ? d < 0 : d > 0;
  }
  // The box of the unit square's image, whatever the turn: for a quarter
  // turn the image's width runs along the matrix's c and its height along b.
  {
    const double xs[4] = {e, e + a, e + c, e + a + c}, ys[4] = {f, f + b, f + d, f + b + d};
    X = static_cast<float>(*std::min_element(xs, xs + 4));
    Y = static_cast<float>(*std::min_element(ys, ys + 4));
    W = static_cast<float>(*std::max_element(xs, xs + 4) - X);
    H = static_cast<float>(*std::max_element(ys, ys + 4) - Y);
  }
  // Normalised first: the crop below works on boxes that grow right and down.
  if (W < 0) {
    X += W;
    W = -W;
  }
  if (H < 0) {
    Y += H;
    H = -H;
  }
  const RectAlt pageRect = page->GetRect();
  const double pw = pageRect.GetWidth(), ph = pageRect.GetHeight();
  const bool useClip = tokenizer->GetOptions().GetUseClippingPath();
  double cx1 = 0, cy1 = 0, cx2 = pw, cy2 = ph;
  state->GetClipBox(cx1, cy1, cx2, cy2);
  cx1 = std::max(0.0, cx1);
  cy1 = std::max(0.0, cy1);
  cx2 = std::min(pw, cx2);
  cy2 = std::min(ph, cy2);
  // The visible part, as fractions of the image, clamped into the image.
  double left = X, top = Y, right = static_cast<double>(X) + W, bottom = static_cast<double>(Y) + H;
  if (useClip) {
    left = std::max(left, cx1);
    top = std::max(top, cy1);
    right = std::min(right, cx2);
    bottom = std::min(bottom, cy2);
  } else {
    left = std::max(left, 0.0);
    top = std::max(top, 0.0);
    right = std::min(right, pw);
    bottom = std::min(bottom, ph);
  }
  if (!(right > left) || !(bottom > top))
    return false;
  KOB::Rect<UnknownSpaceD> crop(0, 0, 1, 1);
  if (W > 0.001 && H > 0.001) {
    const double x1 = std::max(0.0, std::min(1.0, (left - X) / W));
    const double x2 = std::max(0.0, std::min(1.0, (right - X) / W));
    const double y1 = std::max(0.0, std::min(1.0, (top - Y) / H));
    const double y2 = std::max(0.0, std::min(1.0, (bottom - Y) / H));
    crop = KOB::Rect<UnknownSpaceD>::Make(x1, y1, x2 - x1, y2 - y1);
  }
  if (crop.width <= 0)
    return false;
  // A clip that is not the rectangle just applied shapes the picture.
  const int outlineId = useClip ? RecordClipOutline(left, top, right - left, bottom - top) : -1;
  // Graphics extent in whole units (a page may be wider than an int); a
  // skewed image reaches beyond its unskewed box by up to half a diagonal.
  auto whole = [](double v) { return static_cast<int32_t>(std::max(0.0, std::min(2e9, v))); };
  const double pad = skewed ? std::max(bottom - top, right - left) * 0.70710677 : 0.0;
  int32_t x1 = whole(left - pad), y1 = whole(top - pad);
  int32_t x2 = whole(right + pad + 0.9), y2 = whole(pad + bottom + 0.9 + 1.0);
  if (tokenizer->vectorMinX < 0 || x1 < tokenizer->vectorMinX)
    tokenizer->vectorMinX = x1;
  if (tokenizer->vectorMinY < 0 || y1 < tokenizer->vectorMinY)
    tokenizer->vectorMinY = y1;
  tokenizer->vectorMaxX = std::max(tokenizer->vectorMaxX, x2);
  tokenizer->vectorMaxY = std::max(tokenizer->vectorMaxY, y2);
  // Where a skewed image lands is not known closer than the page.
  if (skewed) {
    x1 = 0;
    y1 = 0;
    x2 = whole(pw);
    y2 = whole(ph);
  }
  if (y2 >= y1 && x2 >= x1) {
    // Filled rectangles drawn before the image, under it, are hidden by it.
    if (tokenizer->GetOptions().GetUseFilledRects())
      for (FilledRect& r : tokenizer->rects) {
        const int64_t rx2 = static_cast<int64_t>(r.rect.x) + r.rect.width - 1;
        const int64_t ry2 = static_cast<int64_t>(r.rect.y) + r.rect.height - 1;
        if (r.zOrder > operatorNumber || rx2 > INT32_MAX || ry2 > INT32_MAX || r.rect.x == INT32_MAX ||
            r.rect.y == INT32_MAX)
          continue;
        if (RectsIntersect(r.rect.x + 1, r.rect.y + 1, static_cast<int>(rx2), static_cast<int>(ry2), x1 + 1, y1 + 1,
                           x2 - 1, y2 - 1))
          r.state = -2;
      }
    if (secondPass.splitBackground)
      AddBackgroundArea(x1, y1, x2, y2, operatorNumber, true);
  }
  if (y1 == y2 && x1 == x2)
    tokenizer->needsBackgroundImage = true;
  if (lastImageOperator == operatorNumber)
    return finalRule(false);
  if (!large) {
    tokenizer->hasSmallOrSkewedImages = true;
    lastImageOperator = operatorNumber;
    return finalRule(true);
  }
  if (tokenizer->firstImageOperator == 0 || tokenizer->firstImageOperator > operatorNumber)
    tokenizer->firstImageOperator = operatorNumber;
  tokenizer->lastImageOperator = std::max(tokenizer->lastImageOperator, operatorNumber);
  uint32_t color = state->fillColor;
  if ((pdfImage && pdfImage->IsMask()) || (color >> 24) < 200) {
    color &= 0x00FFFFFFu;
    tokenizer->needsBackgroundImage = true;
  }
  // An image with a mask of its own shows through where the mask is clear:
  // only the page's picture keeps that.
  if (pdfImage) {
    const Image::XObjectADP& xobject = pdfImage->GetXObject();
    if (xobject && (xobject->SMask || xobject->Mask))
      tokenizer->needsBackgroundImage = true;
  }
  // Counter-clockwise degrees: the token keeps the clockwise turn.
  const KOB::RightAnglesDegs turn(static_cast<uint16_t>(orientation), false);
  tokenizer->AddBitmapToken(new BitmapToken(KOB::Rect<Space>(left, top, right - left, bottom - top), flip, turn,
                                            operatorNumber, image, color, crop, outlineId >= 0, outlineId));
  lastImageOperator = operatorNumber;
  return finalRule(true);
}

} // namespace PDF
} // namespace WRT
} // namespace Brevanteclor
