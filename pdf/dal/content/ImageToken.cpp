#include "pdf/dal/content/ImageToken.h"

#include "pdf/Raise.h"
#include "pdf/adp/Dictionary_Resource.h"
#include "pdf/adp/content/Operator_BI_ID_EI.h"
#include "pdf/adp/content/Operator_Do.h"

#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

namespace ImageTokenDetail {

namespace C = ADP::Content;

bool IsDevice(ADP::ColorSpace::Type t) {
  return t == ADP::ColorSpace::DeviceGray || t == ADP::ColorSpace::DeviceRGB || t == ADP::ColorSpace::DeviceCMYK;
}

// A copy of a colour space that may stand inside an inline image: a device
// space, or Indexed over a direct device base with its table in a string.
ADP::ColorSpacePtr InlineCopy(const ADP::ColorSpacePtr& space) {
  const ADP::ColorSpace::Type type = space->type;
  ADP::ColorSpacePtr copy(new ADP::ColorSpace(type == ADP::ColorSpace::Indexed ? ADP::ColorSpace::Indexed : type));
  if (IsDevice(type))
    return copy;
  if (type != ADP::ColorSpace::Indexed)
    MUZ_THROW(ERR_INCONSISTENCY, std::to_string(static_cast<int32_t>(type)));
  const ADP::ColorSpacePtr& base = space->indexedBase;
  if (!base || !base.IsDirect())
    MUZ_THROW(ERR_INCONSISTENCY);
  if (!IsDevice(base->type))
    MUZ_THROW(ERR_INCONSISTENCY, std::to_string(static_cast<int32_t>(base->type)));
  if (space->lookupStream)
    MUZ_THROW(ERR_INCONSISTENCY);
  copy->indexedBase = ADP::ColorSpacePtr(new ADP::ColorSpace(base->type));
  copy->hiVal = space->hiVal;
  copy->lookupString = space->lookupString;
  return copy;
}

} // namespace ImageTokenDetail

ImageToken::ImageToken(Core::Ptr core, Content::Ptr content, const OpIt& it)
    : Token(Image, std::move(core), std::move(content), it) {
  const ADP::Content::OperatorType type = (*it)->GetType();
  if (type != ADP::Content::OP_Do && type != ADP::Content::OP_BI_ID_EI)
    MUZ_THROW(ERR_WRONG_PARAM, std::to_string(static_cast<uint32_t>(type)));
}

ImageToken::ImageToken(Core::Ptr core, Content::Ptr content, const OpIt& it, const DAL::Image::ConstPtr& image,
                       const MatrixOC2US& matrix)
    : Token(Image, std::move(core), std::move(content), it) {
  if ((*it)->GetType() != ADP::Content::OP_Do)
    MUZ_THROW(ERR_INCONSISTENCY, std::to_string(static_cast<uint32_t>((*it)->GetType())));
  if (!image)
    MUZ_THROW(ERR_WRONG_PARAM);
  if (image->GetCore() != GetCore())
    MUZ_THROW(ERR_OBJ_NOT_SUPPORTED_OPERATION);
  if (matrix.a * matrix.d - matrix.c * matrix.b == 0)
    MUZ_THROW(ERR_WRONG_PARAM);
  if (image->GetImageADP()) {
    static_cast<ADP::Content::Operator_Do*>(*it)->xObjectName = GetContent()->AddResourceIfNotExists(image->GetImageADP());
  } else {
    // The node was inserted in this step: undoing that insertion leaves a
    // placeholder whatever it holds, so the exchange needs no record.
    ADP::Content::Operator* inlineImage = MakeInline(*image);
    // The new operator takes the matrix in force at the node, as the Do's
    // placement holds it: the placement below starts from it, so a content
    // that ends under an open matrix still draws the image where asked.
    auto* drawing = dynamic_cast<ADP::Content::DrawingOperator*>(inlineImage);
    drawing->CTMCache = GetCTMCacheRef();
    delete *it;
    *GetOpIt() = inlineImage;
  }
  ResetPropertiesToDefaults();
  SetTransMtxF(matrix);
}

ADP::Content::Operator* ImageToken::MakeInline(const DAL::Image& image) {
  std::unique_ptr<ADP::Content::Operator_BI_ID_EI> op(new ADP::Content::Operator_BI_ID_EI());
  op->bitsPerComponent = static_cast<uint8_t>(image.GetBPC());
  // An image from samples always has its colour space (DAL::Image refuses
  // one without).
  const ADP::ColorSpacePtr& space = image.GetColorSpaceADP();
  if (space.IsDirect())
    op->colorSpace = ImageTokenDetail::InlineCopy(space);
  else
    op->colorSpaceName = GetContent()->AddResourceIfNotExists(space);
  op->width = image.GetWidth();
  op->height = image.GetHeight();
  op->decode = image.GetDecode();
  op->data = image.GetData();
  return op.release();
}

DAL::Image::Ptr ImageToken::GetImage() const {
  CheckNotNull();
  const ADP::Content::Operator* op = *GetOpIt();
  if (op->GetType() == ADP::Content::OP_Do) {
    const ADP::Dictionary_ResourcePtr resources = GetContent()->GetResources();
    if (!resources)
      MUZ_THROW(ERR_INCONSISTENCY);
    const auto found = resources->XObject.items1.find(static_cast<const ADP::Content::Operator_Do*>(op)->xObjectName);
    if (found == resources->XObject.items1.end() || !found->second)
      MUZ_THROW(ERR_OBJECT_NOT_FOUND);
    if (found->second->ImageMask)
      MUZ_THROW(ERR_OBJ_NOT_SUPPORTED_OPERATION);
    return std::make_shared<DAL::Image>(GetCore(), found->second);
  }
  const auto* bi = static_cast<const ADP::Content::Operator_BI_ID_EI*>(op);
  if (bi->imageMask)
    MUZ_THROW(ERR_OBJ_NOT_SUPPORTED_OPERATION);
  ADP::ColorSpacePtr space;
  // The operator's own colour space first, then its name in the resources.
  if (bi->colorSpace) {
    if (!bi->colorSpace.IsDirect())
      MUZ_THROW(ERR_INCONSISTENCY);
    space = ImageTokenDetail::InlineCopy(bi->colorSpace);
  } else {
    const ADP::Dictionary_ResourcePtr resources = GetContent()->GetResources();
    if (!resources)
      MUZ_THROW(ERR_INCONSISTENCY);
    const auto found = resources->ColorSpace.items.find(bi->colorSpaceName);
    if (found == resources->ColorSpace.items.end() || !found->second)
      MUZ_THROW(ERR_OBJECT_NOT_FOUND);
    space = found->second;
  }
  return std::make_shared<DAL::Image>(GetCore(), bi->width, bi->height, bi->bitsPerComponent, space, bi->decode,
                                      bi->data);
}

void ImageToken::SetImage(const DAL::Image::ConstPtr& image) {
  CheckNotNull();
  if (!image)
    MUZ_THROW(ERR_WRONG_PARAM);
  if (image->GetCore() != GetCore())
    MUZ_THROW(ERR_OBJ_NOT_SUPPORTED_OPERATION);
  if (!image->GetImageADP() && image->GetWidth() == 0)
    MUZ_THROW(ERR_OBJECT_NOT_FOUND);
  if (image->GetImageADP()) {
    const std::string name = GetContent()->AddResourceIfNotExists(image->GetImageADP());
    GetContent()->ReplaceOperator(GetOpIt(), new ADP::Content::Operator_Do(name));
  } else {
    GetContent()->ReplaceOperator(GetOpIt(), MakeInline(*image));
  }
}

bool ImageToken::IsInside(const PointUS& point) const {
  CheckNotNull();
  const KOB::Point<ObjectContextSpace> p = GetTransMtxF().GetInverted().Transform(point);
  return p.x >= 0 && p.x <= 1 && p.y >= 0 && p.y <= 1;
}

RectAltOC ImageToken::GetBoundingRectO() const {
  CheckNotNull();
  return RectAltOC(0, 0, 1, 1);
}

void ImageToken::Delete() {
  CheckNotNull();
  if (GetOpIt() == GetContent()->GetOperators().end())
    MUZ_THROW(ERR_INCONSISTENCY);
  GetContent()->DeleteOperator(GetOpIt());
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
