#pragma once
// The normal look of an annotation that its kind drew from its keys, framed
// for drawing and cut loose from its document: drawing it reads nothing of
// the document (no stored form, no named resources, no text, images or
// marked content), so that it may be drawn on another thread while the
// document goes on being used. The pixels are those RenderAnnotationLook
// gives for the same look.
#include "common/RectAlt.h"
#include "common/RightAngles.h"
#include "pdf/Spaces.h"
#include "pdf/dal/ColorSpace.h"
#include "pdf/dal/annotations/Annotation.h"
#include "pdf/dal/annotations/AnnotationLooks.h"

#include <cstdint>
#include <memory>

namespace Brevanteclor {
namespace MUZ {

typedef KOB::RectAlt<UserSpace> RectAltUS;

namespace DAL {

class Core;

namespace Rendering {

class DetachedAnnotationLook {
public:
  // Under the document's lock: takes look (unspent, from
  // AnnotationLooks::GetDrawnRect of the normal appearance), which is then spent.
  // Null, with look untouched, when its drawing would read the document.
  static std::unique_ptr<DetachedAnnotationLook> Take(const Annotation& annotation,
                                                      const std::shared_ptr<AnnotationLooks::Look>& look);
  ~DetachedAnnotationLook();
  DetachedAnnotationLook(const DetachedAnnotationLook&) = delete;
  DetachedAnnotationLook& operator=(const DetachedAnnotationLook&) = delete;

  // On any thread, once: as RenderAnnotationLook with the look, into an RGBA
  // buffer of width x height (rows stride bytes apart, negative: top row
  // first) showing rect turned by rotation. False when nothing is drawn.
  bool Draw(uint8_t* buffer, uint32_t width, uint32_t height, ColorSpace colorSpace, bool alpha, int32_t stride,
            const RectAltUS& rect, const KOB::RightAnglesDegs& rotation);

private:
  struct Parts;
  explicit DetachedAnnotationLook(std::unique_ptr<Parts> parts);
  std::unique_ptr<Parts> m_parts;
};

} // namespace Rendering
} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
