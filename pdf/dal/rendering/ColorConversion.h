#pragma once
// The renderer's side of the document's colour service: colours of any
// typed colour space become bytes of the output colour space, images become
// rows of output pixels, and functions are evaluated, each failure of the
// service turning into "paint nothing" rather than aborting the page.
// Single colours are remembered, because the service builds a colour
// transform on every call and pages set the same few colours again and again.
#include "pdf/adp/ColorSpace.h"
#include "pdf/adp/Function.h"
#include "pdf/dal/ColorSpace.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
class Colors;
namespace Rendering {

class ColorConversion {
public:
  explicit ColorConversion(DAL::ColorSpace output);
  // The service of the document being drawn; colours convert only while
  // one is attached (null detaches). Another service forgets the colours
  // remembered under the previous one.
  void Attach(DAL::Colors* colors);
  DAL::Colors* Service() const { return m_colors; }
  DAL::ColorSpace Output() const { return m_output; }
  int OutputColors() const { return m_outputColors; }

  // The colour in space as output bytes. False for a colour that paints
  // nothing (the colorant None) or one the service cannot convert.
  bool Convert(const ADP::ColorSpacePtr& space, const std::vector<double>& components, uint8_t* out) const;
  // The same colour as output components 0..1, as the service gives them
  // (OutputColors() of them), before they are packed into bytes.
  bool ConvertComponents(const ADP::ColorSpacePtr& space, const std::vector<double>& components, double* out) const;
  // count colours of space (components after components) as output bytes,
  // one conversion for the whole run. False when the run cannot be converted.
  bool ConvertRun(const ADP::ColorSpacePtr& space, const double* components, uint32_t count, uint8_t* out) const;
  // The same run as output components 0..1, count x OutputColors() of them,
  // into the caller's buffer.
  bool ConvertRun(const ADP::ColorSpacePtr& space, const double* components, uint32_t count, double* out) const;
  // Device gray, RGB or CMYK components (by their count) as output bytes.
  void ProcessToOutput(const double* process, int count, uint8_t* out) const;
  // While set, colours of DeviceGray, DeviceRGB and DeviceCMYK are colours
  // of these spaces instead (empty: the device space itself).
  void SetDeviceStandIns(const ADP::ColorSpacePtr& gray, const ADP::ColorSpacePtr& rgb,
                         const ADP::ColorSpacePtr& cmyk);
  // The space that replaces a device family (0 gray, 1 RGB, 2 CMYK); empty for none.
  const ADP::ColorSpacePtr& DeviceStandIn(int family) const { return m_standIns[family]; }
  // The graphics state's undercolour-removal and black-generation
  // functions, handed to the service with every single colour (which never
  // evaluates them, so remembered colours stay as they are); null: none.
  void FollowStateFunctions(const ADP::FunctionPtr* ucr, const ADP::FunctionPtr* bg) {
    m_ucr = ucr;
    m_bg = bg;
  }
  // Forgets every remembered colour.
  void ForgetColors();
  // The initial colour of a space (empty for none).
  static void DefaultColor(const ADP::ColorSpacePtr& space, std::vector<double>& components);
  // Components of the space's colour values (1 for Indexed); 0 for none.
  static int ComponentCount(const ADP::ColorSpacePtr& space);
  // Evaluates function at in; out receives its outputs. False when the
  // function cannot be evaluated (kind, damage, nesting).
  static bool Evaluate(const ADP::FunctionPtr& function, const std::vector<double>& in, std::vector<double>& out);
  // Evaluates a function of one input at every value of in, in one call;
  // out receives the outputs point after point, perPoint of them each.
  static bool EvaluateMany(const ADP::FunctionPtr& function, const std::vector<double>& in, std::vector<double>& out,
                           size_t& perPoint);

private:
  DAL::Colors* m_colors = nullptr;
  DAL::ColorSpace m_output;
  int m_outputColors;
  // Remembered single colours: space record and components to output bytes
  // (empty for "paints nothing"). Shared by copies, which convert alike.
  struct Memo;
  std::shared_ptr<Memo> m_memo;
  ADP::ColorSpacePtr m_standIns[3];
  const ADP::FunctionPtr* m_ucr = nullptr;
  const ADP::FunctionPtr* m_bg = nullptr;
  const ADP::ColorSpacePtr& StandIn(const ADP::ColorSpacePtr& space) const;
  struct Converted;
  const Converted& Remembered(const ADP::ColorSpacePtr& space, const std::vector<double>& components) const;
};

} // namespace Rendering
} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
