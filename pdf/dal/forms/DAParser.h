#pragma once
// Reads a form field's default-appearance string (/DA): the font resource
// name and size of its last Tf and the fill colour of its last g, rg or k.
// The string comes from the file, so anything it holds is only read: a
// token that does not fit is skipped, never an error.
#include "pdf/dal/Core.h"

#include <string>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

class DAParser {
public:
  // "MUZ::ERR_WRONG_PARAM" for an empty core.
  DAParser(const Core::Ptr& core, const std::string& text);

  // Reads the string; font "Helv" and size 0, colour gray 0 when it sets none.
  void Evaluate();

  const std::string& GetFontName() const { return m_font; }
  double GetFontSize() const { return m_size; }
  // One (gray), three (RGB) or four (CMYK) components, each 0 to 1.
  const std::vector<double>& GetColor() const { return m_color; }

  // A DA string of the three, numbers written as appearance content writes them.
  static std::string Make(const std::string& font, double size, const std::vector<double>& color);

private:
  std::string m_text;
  std::string m_font = "Helv";
  double m_size = 0;
  std::vector<double> m_color{0};
};

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
