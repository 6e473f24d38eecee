#pragma once
// A column layout of template tables: column lines, row-line parameters and
// the header and footer bands. A named structure is shared by every table
// that carries its name.
#include "engine/HLsCalcParams.h"
#include "engine/templates/VertLine.h"

#include <memory>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace WRT {

namespace G8 {
class Section;
}
namespace G9 {
class TableStructure;
}

// Not empty, no character below 32, neither end a blank or a no-break space.
bool IsValidName(const std::wstring& name);

class TableStructure {
public:
  // How the text of a table's header and footer bands is treated.
  enum HeaderFooterMode : int { cutAll = 0, keepMain = 1, cutMain = 2 };
  typedef double HeaderOffset;
  typedef double FooterOffset;
  typedef HeaderFooterMode HeaderMode;
  typedef HeaderFooterMode FooterMode;

  static const wchar_t* GetNameName() { return L"Name"; }
  static std::wstring GetNameDefault() { return std::wstring(); }
  static const wchar_t* GetColsName() { return L"Cols"; }
  static std::vector<VertLine> GetColsDefault() { return std::vector<VertLine>(); }
  static const wchar_t* GetHLsCalcParamsName() { return L"HLsCalcParams"; }
  static HLsCalcParams GetHLsCalcParamsDefault() { return HLsCalcParams(); }
  static const wchar_t* GetHeaderOffsetName() { return L"HeaderOffset"; }
  static HeaderOffset GetHeaderOffsetMin() { return 0; }
  static HeaderOffset GetHeaderOffsetMax();
  static HeaderOffset GetHeaderOffsetDefault() { return 0; }
  static const wchar_t* GetHeaderModeName() { return L"HeaderMode"; }
  static HeaderMode GetHeaderModeMin() { return cutAll; }
  static HeaderMode GetHeaderModeMax() { return cutMain; }
  static HeaderMode GetHeaderModeDefault() { return cutAll; }
  static const wchar_t* GetFooterOffsetName() { return L"FooterOffset"; }
  static FooterOffset GetFooterOffsetMin();
  static FooterOffset GetFooterOffsetMax() { return 0; }
  static FooterOffset GetFooterOffsetDefault() { return 0; }
  static const wchar_t* GetFooterModeName() { return L"FooterMode"; }
  static FooterMode GetFooterModeMin() { return cutAll; }
  static FooterMode GetFooterModeMax() { return cutMain; }
  static FooterMode GetFooterModeDefault() { return cutAll; }
  bool IsNameApplicable() const { return true; }
  bool IsColsApplicable() const { return true; }
  bool IsHLsCalcParamsApplicable() const { return true; }
  bool IsHeaderOffsetApplicable() const { return true; }
  bool IsHeaderModeApplicable() const { return true; }
  bool IsFooterOffsetApplicable() const { return true; }
  bool IsFooterModeApplicable() const { return true; }

  TableStructure() { SetDefaults(); }
  // The name is taken as it is, without the name rule.
  explicit TableStructure(const std::wstring& name) {
    SetDefaults();
    m_name = name;
  }
  explicit TableStructure(const G8::Section& section);
  explicit TableStructure(const G9::TableStructure& ts);
  TableStructure& operator=(const G8::Section& section);
  TableStructure& operator=(const G9::TableStructure& ts);

  void SetDefaults();

  const std::wstring& GetName() const { return m_name; }
  // Empty, or a valid name ("WRT::wrongParam" with the name otherwise).
  void SetName(const std::wstring& name);
  std::vector<VertLine>& GetCols() { return m_columns; }
  const std::vector<VertLine>& GetCols() const { return m_columns; }
  void SetCols(const std::vector<VertLine>& cols) { m_columns = cols; }
  HLsCalcParams& GetHLsCalcParams() { return m_hls; }
  const HLsCalcParams& GetHLsCalcParams() const { return m_hls; }
  void SetHLsCalcParams(const HLsCalcParams& params) { m_hls = params; }

  // The header band ends HeaderOffset below the table's top (0 or more); the
  // footer band starts FooterOffset from its bottom (0 or less). Below the
  // lower limit or above the upper one, or a mode outside 0..2:
  // "WRT::outOfRange", the value stays; a NaN is neither and is stored.
  double GetHeaderOffset() const { return m_headerOffset; }
  double GetFooterOffset() const { return m_footerOffset; }
  HeaderFooterMode GetHeaderMode() const { return m_headerMode; }
  HeaderFooterMode GetFooterMode() const { return m_footerMode; }
  void SetHeaderOffset(HeaderOffset offset);
  void SetFooterOffset(FooterOffset offset);
  void SetHeaderMode(HeaderMode mode);
  void SetFooterMode(FooterMode mode);

  // The first line that is not skipped, and one past the last such line; no
  // lines, or every line skipped: "WRT::inconsistency".
  size_t GetTableLeftVLNo() const;
  size_t GetTableRightVLNo() const;
  // Every line skipped; no lines: "WRT::inconsistency".
  bool IsSkipped() const;

  // Removes each line that stands no further than distance right of the line
  // kept before it; a removal at or before the key column ends the key-column
  // mode.
  void RemoveCloseVLs(double distance);

  // A mode counts only where its offset is not 0.
  bool operator==(const TableStructure& other) const;
  bool operator!=(const TableStructure& other) const { return !(*this == other); }

  // Children "Name", one "Col" a line, "HLsCalcParams", "HeaderOffset",
  // "HeaderMode", "FooterOffset", "FooterMode"; each left out at its default
  // unless all is set (the lines always).
  void Save(ExProperty& node, bool all) const;
  // From the defaults, children in stored order. A bad child: its errors and
  // one more "WRT::wrongFormat". Afterwards the lines are sorted and checked:
  // none, two at one place, the first not at 0, or a key column past the last
  // line in the key-column mode: "WRT::wrongFormat". Read in place: on
  // failure the structure holds the defaults and what was applied before.
  void Load(const Property& node);
  // The 7.0 form: "aVLines" (whole numbers separated by spaces) and
  // "aVLineTypes" ("D" auto, "@" text, "-" skipped, in ascending order of
  // position); other children are ignored; without "aVLines" the structure
  // has no lines. Read in place from the defaults, like Load.
  void Load_7_0_CL(const Property& node);
  void Load_7_0_Server(const Property& node);

private:
  void Load_7_0(const Property& node, const char* where);

  std::wstring m_name;
  std::vector<VertLine> m_columns;
  HLsCalcParams m_hls;
  double m_headerOffset = 0;
  HeaderFooterMode m_headerMode = cutAll;
  double m_footerOffset = 0;
  HeaderFooterMode m_footerMode = cutAll;
};

// "cutAll", "keepMain", "cutMain"; anything else is "WRT::inconsistency".
void StrToProp(const std::wstring& text, TableStructure::HeaderFooterMode& mode);
std::wstring PropToStr(TableStructure::HeaderFooterMode mode);

// Whole decimal numbers separated by runs of spaces (blanks at both ends
// allowed); a piece that is not one number: "WRT::wrongFormat".
void StrToArr(const std::wstring& text, std::vector<int>& array);

} // namespace WRT
} // namespace Brevanteclor
