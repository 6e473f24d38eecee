#pragma once
// A column layout of template tables: column lines and row-line parameters.
// A named structure is shared by every table that carries its name.
#include "engine/HLsCalcParams.h"

#include <memory>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace WRT {

// Not empty, no character below 32, neither end a blank or a no-break space.
bool IsValidName(const std::wstring& name);

struct VertLine {
  enum Type : int { automatic = 0, text = 1, skipped = 2 };
  // x below 0: "WRT::wrongParam".
  VertLine(double x1, Type type, const std::wstring& name, const std::wstring& defaultValue);
  double GetX1() const { return x; }

  double x;
  Type type;
  std::wstring name;
  std::wstring defaultValue;
};

class TableStructure {
public:
  TableStructure() {}
  const std::wstring& GetName() const { return m_name; }
  // Empty, or a valid name ("WRT::wrongParam" otherwise).
  void SetName(const std::wstring& name);
  std::vector<VertLine>& GetColumns() { return m_columns; }
  const std::vector<VertLine>& GetColumns() const { return m_columns; }
  HLsCalcParams& GetHLsCalcParams() { return m_hls; }

private:
  std::wstring m_name;
  std::vector<VertLine> m_columns;
  HLsCalcParams m_hls;
};

} // namespace WRT
} // namespace Brevanteclor
