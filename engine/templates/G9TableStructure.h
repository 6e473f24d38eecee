#pragma once
// A table structure of the 9.0 settings: a name, its column lines and how
// its row lines are found (mode 0 std, 1 vg, 2 keyCol).
#include "engine/templates/G9VertLine.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace WRT {

class Property;

namespace G9 {

class TableStructure {
public:
  enum HorLinesCalcMode : int32_t { modeStd = 0, modeVG = 1, modeKeyCol = 2 };
  typedef uint32_t HorLinesCalcKeyColumn;
  typedef double HorLinesShift;

  static const wchar_t* GetNameName() { return L"Name"; }
  static std::wstring GetNameDefault() { return std::wstring(); }
  static const wchar_t* GetVertLinesName() { return L"VertLines"; }
  static std::vector<VertLine> GetVertLinesDefault() { return std::vector<VertLine>(); }
  static const wchar_t* GetHorLinesCalcModeName() { return L"HorLinesCalcMode"; }
  static HorLinesCalcMode GetHorLinesCalcModeMin() { return modeStd; }
  static HorLinesCalcMode GetHorLinesCalcModeMax() { return modeKeyCol; }
  static HorLinesCalcMode GetHorLinesCalcModeDefault() { return modeStd; }
  static const wchar_t* GetHorLinesCalcKeyColumnName() { return L"HorLinesCalcKeyColumn"; }
  static HorLinesCalcKeyColumn GetHorLinesCalcKeyColumnMin() { return 0; }
  static HorLinesCalcKeyColumn GetHorLinesCalcKeyColumnMax() { return 4294967295u; }
  static HorLinesCalcKeyColumn GetHorLinesCalcKeyColumnDefault() { return 0; }
  static const wchar_t* GetHorLinesShiftName() { return L"HorLinesShift"; }
  static HorLinesShift GetHorLinesShiftMin() { return 0; }
  static HorLinesShift GetHorLinesShiftMax();
  static HorLinesShift GetHorLinesShiftDefault() { return 0; }
  bool IsNameApplicable() const { return true; }
  bool IsVertLinesApplicable() const { return true; }
  bool IsHorLinesCalcModeApplicable() const { return true; }
  bool IsHorLinesCalcKeyColumnApplicable() const { return true; }
  bool IsHorLinesShiftApplicable() const { return true; }

  TableStructure() { SetDefaults(); }
  // The name as it is, without the name rule.
  explicit TableStructure(const std::wstring& name) {
    SetDefaults();
    m_name = name;
  }
  void SetDefaults();

  const std::wstring& GetName() const { return m_name; }
  // Empty, or a valid name ("WRT::wrongParam" with the name otherwise).
  void SetName(const std::wstring& name);
  std::vector<VertLine>& GetVertLines() { return m_vertLines; }
  const std::vector<VertLine>& GetVertLines() const { return m_vertLines; }
  void SetVertLines(const std::vector<VertLine>& lines) { m_vertLines = lines; }
  HorLinesCalcMode GetHorLinesCalcMode() const { return m_mode; }
  HorLinesCalcKeyColumn GetHorLinesCalcKeyColumn() const { return m_keyColumn; }
  HorLinesShift GetHorLinesShift() const { return m_shift; }
  // Outside the range: "WRT::outOfRange", the value stays (a NaN is stored).
  void SetHorLinesCalcMode(HorLinesCalcMode v);
  void SetHorLinesCalcKeyColumn(HorLinesCalcKeyColumn v) { m_keyColumn = v; }
  void SetHorLinesShift(HorLinesShift v);

  // No lines, or (for the two line numbers) every line skipped:
  // "WRT::inconsistency".
  bool IsSkipped() const;
  size_t GetTableLeftVLNo() const;
  size_t GetTableRightVLNo() const;
  void RemoveCloseVLs(double distance);

  // The key column counts only in mode 2.
  bool operator==(const TableStructure& o) const;
  bool operator!=(const TableStructure& o) const { return !(*this == o); }

  // Children "Name", "VertLine" (one a line), "HorLinesCalcMode",
  // "HorLinesCalcKeyColumn", "HorLinesShift"; others skipped. A bad child is
  // its errors and one "WRT::wrongFormat"; then the lines are sorted and
  // checked as the current structure's. Read in place from the defaults: a
  // failure leaves what was read before it.
  void Load(const Property& node);

private:
  std::wstring m_name;
  std::vector<VertLine> m_vertLines;
  HorLinesCalcMode m_mode;
  HorLinesCalcKeyColumn m_keyColumn;
  HorLinesShift m_shift;
};

} // namespace G9

// A decimal number 0..2; another number is "WRT::inconsistency" with the text.
void StrToProp(const std::wstring& text, G9::TableStructure::HorLinesCalcMode& mode);

} // namespace WRT
} // namespace Brevanteclor
