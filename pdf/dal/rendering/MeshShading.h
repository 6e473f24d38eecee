#pragma once
// Triangle meshes of the mesh shadings (free-form and lattice triangle
// meshes, Coons and tensor-product patch meshes), read from the shading's
// packed data and turned into triangles with one colour per corner in the
// output colour model, and patch meshes into patches with four corner
// colours.
#include "pdf/adp/Shading.h"
#include "pdf/dal/rendering/ColorConversion.h"

#include <agg_trans_affine.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
namespace Rendering {

struct TensorPatch;

class MeshShading {
public:
  // One vertex as read: its edge flag (free-form meshes), its place on the
  // device and its colour, packed into bytes only when a triangle is drawn.
  struct MeshVertex {
    double flag = 0;
    double x = 0;
    double y = 0;
    double color[4] = {0, 0, 0, 0}; // output colour components, 0..1
  };
  struct Triangle {
    MeshVertex corner[3];
  };
  // The drawing operation a mesh's own errors are raised in the name of:
  // its signature text (static, never copied) and source line.
  struct Raiser {
    const char* function;
    int line;
  };

  // Triangles (and patches) of hostile meshes are not counted past this.
  static constexpr size_t MaxTriangles = 1u << 20;

  // The triangles of a shading of type 4 to 7 on the device (each vertex
  // placed by shadingToDevice once, when it is read); false for other types
  // or data that give none. Each patch is cut into triangles a few device
  // pixels wide. Each triangle goes to sink as soon as it is made (a
  // page-filling mesh has hundreds of thousands). A free-form mesh whose
  // edge flag is none of 0, 1 and 2 where a triangle starts raises
  // "MUZ::ERR_PDF_SYNTAX" after the triangles before it, in the name of
  // raiser and with no data; errors of the functions and of the colour
  // conversion pass through.
  // Patch meshes give their patches on the device to patchSink, in order;
  // a patch whose edge flag is none of 0 to 3 (read with its points and
  // colours), or a first patch that would continue another, raises the
  // same error in the same name after the patches before it.
  static bool Build(const ADP::Shading& shading, const ColorConversion& colors,
                    const agg::trans_affine& shadingToDevice, const std::function<void(const Triangle&)>& sink,
                    const std::function<void(const TensorPatch&)>& patchSink, const Raiser& raiser);
};

} // namespace Rendering
} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
