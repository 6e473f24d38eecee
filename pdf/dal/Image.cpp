#include "pdf/dal/Image.h"

#include "pdf/Raise.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

Image::Image(Core::Ptr core, ADP::Stream_XObject_ImagePtr image) : m_core(std::move(core)), m_image(std::move(image)) {
  if (!m_core || !m_image)
    MUZ_THROW(ERR_WRONG_PARAM);
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
