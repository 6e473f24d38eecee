#pragma once
// Stand-in colour conversion for the renderer until the document model's
// colour converter is wired in: device gray, RGB and CMYK convert directly
// with the plain formulas, calibrated and ICC spaces by their component count,
// Lab through XYZ to sRGB, Indexed through its table, Separation and DeviceN
// through their tint transform (or as gray ink when it cannot be evaluated).
// Results are bytes of the output colour model (1, 3 or 4 of them).
#include "pdf/adp/ColorSpace.h"

#include <cstdint>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
namespace Rendering {

class ColorStandIn {
public:
  explicit ColorStandIn(int outputColors) : m_outputColors(outputColors) {}
  int OutputColors() const { return m_outputColors; }

  // The colour in space as output bytes. False for a colour that paints
  // nothing (the colorant None).
  bool Convert(const ADP::ColorSpacePtr& space, const std::vector<double>& components, uint8_t* out) const;
  // Gray, RGB or CMYK components (by their count) as output bytes.
  void ProcessToOutput(const double* process, int count, uint8_t* out) const;
  // The initial colour of a space: black in the device spaces, tint 1 for
  // Separation and DeviceN, index 0, the Lab and ICC zeros.
  static void DefaultColor(const ADP::ColorSpacePtr& space, std::vector<double>& components);
  // Components of the space's colour values (1 for Indexed); 0 for none.
  static int ComponentCount(const ADP::ColorSpacePtr& space);
  // Bytes of the indexed space's lookup table (empty when it has none).
  static const std::string& IndexedTable(const ADP::ColorSpace& space);

  // Gray, RGB or CMYK components of a colour (count 1, 3 or 4 in process).
  // False for the colorant None.
  bool ToProcess(const ADP::ColorSpacePtr& space, const std::vector<double>& components, std::vector<double>& process,
                 int depth = 0) const;

private:
  int m_outputColors;
};

} // namespace Rendering
} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
