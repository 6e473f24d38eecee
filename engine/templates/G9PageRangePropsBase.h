#pragma once
// The page-range record of the 9.0 settings: header and footer use, their
// positions, the shift of even pages and the split mode (1 never, 2 always,
// 3 betweenWords, 4 ifMoreThan1Space, 5 ifMoreThan2Spaces).
#include <cstdint>
#include <string>

namespace Brevanteclor {
namespace WRT {

class Property;

namespace G9 {

class PageRangePropsBase {
public:
  typedef double HeaderPos;
  typedef double FooterPos;
  typedef double EvenPagesShift;
  enum SplitMode : int32_t { never = 1, always = 2, betweenWords = 3, ifMoreThan1Space = 4, ifMoreThan2Spaces = 5 };

  static const wchar_t* GetUseHeaderName() { return L"UseHeader"; }
  static bool GetUseHeaderDefault() { return false; }
  static const wchar_t* GetUseFooterName() { return L"UseFooter"; }
  static bool GetUseFooterDefault() { return false; }
  static const wchar_t* GetKeepFirstHeaderName() { return L"KeepFirstHeader"; }
  static bool GetKeepFirstHeaderDefault() { return false; }
  static const wchar_t* GetKeepLastFooterName() { return L"KeepLastFooter"; }
  static bool GetKeepLastFooterDefault() { return false; }
  static const wchar_t* GetHeaderPosName() { return L"HeaderPos"; }
  static HeaderPos GetHeaderPosMin() { return 0; }
  static HeaderPos GetHeaderPosMax();
  static HeaderPos GetHeaderPosDefault() { return 12; }
  static const wchar_t* GetFooterPosName() { return L"FooterPos"; }
  static FooterPos GetFooterPosMin() { return 0; }
  static FooterPos GetFooterPosMax();
  static FooterPos GetFooterPosDefault() { return 12; }
  static const wchar_t* GetEvenPagesShiftName() { return L"EvenPagesShift"; }
  static EvenPagesShift GetEvenPagesShiftMin() { return -200; }
  static EvenPagesShift GetEvenPagesShiftMax() { return 200; }
  static EvenPagesShift GetEvenPagesShiftDefault() { return 0; }
  static const wchar_t* GetSplitModeName() { return L"SplitMode"; }
  static SplitMode GetSplitModeMin() { return never; }
  static SplitMode GetSplitModeMax() { return ifMoreThan2Spaces; }
  static SplitMode GetSplitModeDefault() { return never; }
  bool IsUseHeaderApplicable() const { return true; }
  bool IsUseFooterApplicable() const { return true; }
  bool IsKeepFirstHeaderApplicable() const { return true; }
  bool IsKeepLastFooterApplicable() const { return true; }
  bool IsHeaderPosApplicable() const { return true; }
  bool IsFooterPosApplicable() const { return true; }
  bool IsEvenPagesShiftApplicable() const { return true; }
  bool IsSplitModeApplicable() const { return true; }

  PageRangePropsBase() { SetDefaults(); }
  void SetDefaults();

  bool GetUseHeader() const { return m_useHeader; }
  bool GetUseFooter() const { return m_useFooter; }
  bool GetKeepFirstHeader() const { return m_keepFirstHeader; }
  bool GetKeepLastFooter() const { return m_keepLastFooter; }
  HeaderPos GetHeaderPos() const { return m_headerPos; }
  FooterPos GetFooterPos() const { return m_footerPos; }
  EvenPagesShift GetEvenPagesShift() const { return m_evenPagesShift; }
  SplitMode GetSplitMode() const { return m_splitMode; }
  void SetUseHeader(bool v) { m_useHeader = v; }
  void SetUseFooter(bool v) { m_useFooter = v; }
  void SetKeepFirstHeader(bool v) { m_keepFirstHeader = v; }
  void SetKeepLastFooter(bool v) { m_keepLastFooter = v; }
  // Outside the range: "WRT::outOfRange", the value stays (a NaN is stored).
  void SetHeaderPos(HeaderPos v);
  void SetFooterPos(FooterPos v);
  void SetEvenPagesShift(EvenPagesShift v);
  void SetSplitMode(SplitMode v);

  bool operator==(const PageRangePropsBase& o) const;
  bool operator!=(const PageRangePropsBase& o) const { return !(*this == o); }

  // From the node's children (unknown ones skipped). A key child with
  // children of its own is "WRT::wrongFormat" with the key; a bad child is
  // its errors and one "WRT::wrongFormat". Read in place from the defaults: a
  // failure leaves what was read before it.
  void Load(const Property& node);

private:
  bool m_useHeader;
  bool m_useFooter;
  bool m_keepFirstHeader;
  bool m_keepLastFooter;
  HeaderPos m_headerPos;
  FooterPos m_footerPos;
  EvenPagesShift m_evenPagesShift;
  SplitMode m_splitMode;
};

} // namespace G9

// A decimal number 1..5; another number is "WRT::inconsistency" with the text.
void StrToProp(const std::wstring& text, G9::PageRangePropsBase::SplitMode& mode);

} // namespace WRT
} // namespace Brevanteclor
