#pragma once
// A column line of the 9.0 settings: position in points, column type (1 auto,
// 2 text, 3 skipped) and column name.
#include "common/Points.h"

#include <cstdint>
#include <string>

namespace Brevanteclor {
namespace WRT {

class Property;

namespace G9 {

class VertLine {
public:
  typedef double Pos;
  enum ColumnType : int32_t { automatic = 1, text = 2, skipped = 3 };

  static const wchar_t* GetPosName() { return L"Pos"; }
  static Pos GetPosMin() { return 0; }
  static Pos GetPosMax();
  static Pos GetPosDefault() { return 0; }
  static const wchar_t* GetColumnTypeName() { return L"ColumnType"; }
  static ColumnType GetColumnTypeMin() { return automatic; }
  static ColumnType GetColumnTypeMax() { return skipped; }
  static ColumnType GetColumnTypeDefault() { return automatic; }
  static const wchar_t* GetColumnNameName() { return L"ColumnName"; }
  static std::wstring GetColumnNameDefault() { return std::wstring(); }
  bool IsPosApplicable() const { return true; }
  bool IsColumnTypeApplicable() const { return true; }
  bool IsColumnNameApplicable() const { return true; }

  VertLine() { SetDefaults(); }
  // The three values as given; then a position below 0 is "WRT::wrongParam"
  // with it. The type is not checked.
  VertLine(KOB::Points pos, ColumnType type, const std::wstring& name);
  void SetDefaults();

  Pos GetPos() const { return m_pos; }
  ColumnType GetColumnType() const { return m_columnType; }
  const std::wstring& GetColumnName() const { return m_columnName; }
  // Outside the range (NaN included): "WRT::outOfRange", the value stays.
  void SetPos(Pos v);
  void SetColumnType(ColumnType v);
  void SetColumnName(const std::wstring& v) { m_columnName = v; }

  bool operator==(const VertLine& o) const {
    return m_pos == o.m_pos && m_columnType == o.m_columnType && m_columnName == o.m_columnName;
  }
  bool operator!=(const VertLine& o) const { return !(*this == o); }
  bool operator<(const VertLine& o) const { return m_pos < o.m_pos; }

  // From the defaults, children "Pos", "ColumnType", "ColumnName" (others
  // skipped); a key child with children is "WRT::wrongFormat" with the key; a
  // bad child is its errors and one "WRT::wrongFormat". On failure the line
  // keeps what was read before.
  void Load(const Property& node);

private:
  Pos m_pos;
  ColumnType m_columnType;
  std::wstring m_columnName;
};

} // namespace G9

// A decimal number 1..3; another number is "WRT::inconsistency" with the text.
void StrToProp(const std::wstring& text, G9::VertLine::ColumnType& type);

} // namespace WRT
} // namespace Brevanteclor
