#include "pdf/dal/rendering/DetachedAnnotationLook.h"

#include "pdf/Raise.h"
#include "pdf/adp/ColorSpace.h"
#include "pdf/adp/Dictionary_Resource.h"
#include "pdf/adp/content/Operator.h"
#include "pdf/adp/content/Operators.h"
#include "pdf/dal/Core.h"
#include "pdf/dal/ResourceNames.h"
#include "pdf/dal/annotations/AnnotationLooks.h"
#include "pdf/dal/rendering/AnnotationAppearances.h"
#include "pdf/dal/rendering/AppearanceRenderOptions.h"
#include "pdf/dal/rendering/Renderer.h"

#include <cmath>
#include <utility>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
namespace Rendering {

namespace {

// Operators whose drawing reads no resource and no font: paths, clips,
// device colours and the graphics state (gs only of the opacity framing
// adds, whose dictionary is made apart from the document).
bool ReadsNothingOfDocument(const ADP::Content::Operators& operators) {
  using namespace ADP::Content;
  for (const Operator* op : operators) {
    if (!op)
      return false;
    switch (op->GetType()) {
    case OP_q:
    case OP_Q:
    case OP_cm:
    case OP_w:
    case OP_J:
    case OP_j:
    case OP_M:
    case OP_d:
    case OP_ri:
    case OP_i:
    case OP_m:
    case OP_l:
    case OP_c:
    case OP_v:
    case OP_y:
    case OP_h:
    case OP_re:
    case OP_S:
    case OP_s:
    case OP_f:
    case OP_f_star:
    case OP_B:
    case OP_B_star:
    case OP_b:
    case OP_b_star:
    case OP_n:
    case OP_W:
    case OP_W_star:
    case OP_G:
    case OP_g:
    case OP_RG:
    case OP_rg:
    case OP_K:
    case OP_k: break;
    default: return false;
    }
  }
  return true;
}

} // namespace

struct DetachedAnnotationLook::Parts {
  // Keeps the document's colour service alive; only its device conversions
  // are used, which may be shared between threads.
  Core::Ptr core;
  ADP::Content::Operators operators;
  ADP::Memory::SwapablePtr<ADP::Dictionary_Resource> resources;
  bool drawn = false;
};

DetachedAnnotationLook::DetachedAnnotationLook(std::unique_ptr<Parts> parts) : m_parts(std::move(parts)) {}

DetachedAnnotationLook::~DetachedAnnotationLook() = default;

std::unique_ptr<DetachedAnnotationLook>
DetachedAnnotationLook::Take(const Annotation& annotation, const std::shared_ptr<AnnotationLooks::Look>& look) {
  if (!look || look->spent || !look->built)
    return nullptr;
  if (!AnnotationLooks::GetDrawnStream(annotation, Annotation::N).IsEmpty())
    return nullptr;
  if (!look->resources.IsEmpty() || !ReadsNothingOfDocument(look->operators))
    return nullptr;
  const Core::Ptr& core = annotation.GetCore();
  if (!core)
    return nullptr;
  // Device colours turn into the document's default spaces where its
  // catalog names any (which drawing would read); the look then stays.
  {
    const ADP::Dictionary_ResourcePtr none;
    const auto isDevice = [](const ADP::ColorSpacePtr& space) {
      return space && (space->type == ADP::ColorSpace::DeviceGray || space->type == ADP::ColorSpace::DeviceRGB ||
                       space->type == ADP::ColorSpace::DeviceCMYK);
    };
    if (!isDevice(FindDefaultGray(none, *core)) || !isDevice(FindDefaultRGB(none, *core)) ||
        !isDevice(FindDefaultCMYK(none, *core)))
      return nullptr;
  }
  auto parts = std::make_unique<Parts>();
  parts->core = core;
  // The colour service the drawing converts with, made here, under the
  // lock, if the document has none yet.
  core->GetColors();
  ADP::Content::Operators operators;
  operators.swap(look->operators);
  // An empty clip draws nothing, as the drawing on the document's thread.
  if (!FrameGeneratedLook(annotation, operators, look->clip, parts->resources))
    parts->drawn = true;
  // A render asks what stands for each device space, the resources first,
  // then the catalogue: the look's own resources answer with the device
  // spaces themselves, so that its drawing never reads the catalogue away
  // from the document's lock.
  if (parts->resources.IsEmpty())
    parts->resources.New();
  for (const auto& device : {std::make_pair("DefaultGray", ADP::ColorSpace::DeviceGray),
                             std::make_pair("DefaultRGB", ADP::ColorSpace::DeviceRGB),
                             std::make_pair("DefaultCMYK", ADP::ColorSpace::DeviceCMYK)}) {
    ADP::ColorSpacePtr space;
    space.Reset(new ADP::ColorSpace(device.second));
    parts->resources->ColorSpace.items[device.first] = space;
  }
  look->spent = true;
  parts->operators.swap(operators);
  return std::unique_ptr<DetachedAnnotationLook>(new DetachedAnnotationLook(std::move(parts)));
}

bool DetachedAnnotationLook::Draw(uint8_t* buffer, uint32_t width, uint32_t height, ColorSpace colorSpace,
                                  bool alpha, int32_t stride, const RectAltUS& rect,
                                  const KOB::RightAnglesDegs& rotation) {
  if (!(rect.x1 < rect.x2) || !(rect.y1 < rect.y2) || !std::isfinite(rect.x2 - rect.x1) ||
      !std::isfinite(rect.y2 - rect.y1))
    MUZ_THROW(ERR_WRONG_PARAM);
  if (rotation.degrees % 90 != 0 || rotation.degrees >= 360)
    MUZ_THROW(ERR_WRONG_PARAM, rotation.degrees);
  Renderer renderer(buffer, width, height, colorSpace, {}, alpha, stride, rect);
  if (m_parts->drawn)
    return false;
  m_parts->drawn = true;
  renderer.Render(m_parts->core, rect, rotation, Renderer::NoAdjustment, m_parts->operators, m_parts->resources,
                  AppearanceRenderOptions(), nullptr, nullptr);
  return true;
}

} // namespace Rendering
} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
