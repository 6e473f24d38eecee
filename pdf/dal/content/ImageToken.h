#pragma once
// The token of one image a content draws: an image XObject drawn with Do,
// or an inline image. In its own coordinates an image is the unit square,
// which the token's full matrix maps onto the page. Besides the moves of
// every token it reads and replaces the image itself, in place: a new image
// is drawn where the old one was, whatever its pixel size.
#include "pdf/dal/Image.h"
#include "pdf/dal/content/Token.h"

#include <memory>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

class ImageToken : public Token {
public:
  typedef std::shared_ptr<ImageToken> Ptr;

  // Over a Do or an inline image; another operator: "MUZ::ERR_WRONG_PARAM"
  // (data: its type code).
  ImageToken(Core::Ptr core, Content::Ptr content, const OpIt& it);
  // Completes the empty Do just appended at it: the image (of this
  // document, else "MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION") is named in the
  // resources, or written inline when it has no XObject, and placed with
  // matrix. Not a Do: "MUZ::ERR_INCONSISTENCY"; no image or a singular
  // matrix: "MUZ::ERR_WRONG_PARAM".
  ImageToken(Core::Ptr core, Content::Ptr content, const OpIt& it, const DAL::Image::ConstPtr& image,
             const MatrixOC2US& matrix);

  // The image as a new DAL::Image. A name the resources lack (or naming a
  // form): "MUZ::ERR_OBJECT_NOT_FOUND"; an image mask:
  // "MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION".
  DAL::Image::Ptr GetImage() const;
  // Replaces the image in place (a Do may become an inline image and back).
  void SetImage(const DAL::Image::ConstPtr& image);

  // True on the image or its border.
  bool IsInside(const PointUS& point) const override;
  // The unit square.
  RectAltOC GetBoundingRectO() const override;
  // The image alone, with its own transformation and nothing else of the
  // page's graphics state (no clip, no soft mask); defined with the
  // renderer (pdf/dal/rendering/ImageToken.cpp).
  void Render(uint8_t* buffer, uint32_t width, uint32_t height, DAL::ColorSpace colorSpace,
              const std::vector<double>& background, bool alpha, int32_t stride, const RectAltUS& area,
              const KOB::RightAnglesDegs& rotation) const override;
  // The image operator becomes a placeholder; q, cm and Q around it stay.
  void Delete() override;

private:
  ADP::Content::Operator* MakeInline(const DAL::Image& image);
};

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
