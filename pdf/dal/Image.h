#pragma once
// An image XObject of an open document, as the application holds it.
// Building one changes nothing in the document.
#include "pdf/adp/Stream_XObject_Image.h"
#include "pdf/dal/Core.h"

#include <memory>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

class Image {
public:
  typedef std::shared_ptr<Image> Ptr;
  typedef std::shared_ptr<const Image> ConstPtr;

  // "MUZ::ERR_WRONG_PARAM" for an empty core or image.
  Image(Core::Ptr core, ADP::Stream_XObject_ImagePtr image);

  const Core::Ptr& GetCore() const { return m_core; }
  const ADP::Stream_XObject_ImagePtr& GetImageADP() const { return m_image; }

private:
  Core::Ptr m_core;
  ADP::Stream_XObject_ImagePtr m_image;
};

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
