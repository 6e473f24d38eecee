#pragma once
// Triangle meshes of the mesh shadings (free-form and lattice triangle
// meshes, Coons and tensor-product patch meshes), read from the shading's
// packed data and turned into triangles with one colour per corner in the
// output colour model. Patches are cut into a grid of small triangles.
#include "pdf/adp/Shading.h"
#include "pdf/dal/rendering/ColorStandIn.h"

#include <cstdint>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
namespace Rendering {

class MeshShading {
public:
  struct Corner {
    double x = 0;
    double y = 0;
    double color[4] = {0, 0, 0, 0}; // output colour bytes, 0..255
  };
  struct Triangle {
    Corner corner[3];
  };

  // Triangles of hostile meshes are not counted past this.
  static constexpr size_t MaxTriangles = 1u << 20;

  // The triangles of a shading of type 4 to 7 in shading space; false for
  // other types or data too damaged to give any.
  static bool Build(const ADP::Shading& shading, const ColorStandIn& colors, int patchSteps,
                    std::vector<Triangle>& triangles);
};

} // namespace Rendering
} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
