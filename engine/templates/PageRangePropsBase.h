#pragma once
// The header and footer properties of a template page range, in points.
// The fields stay public for the passes that read them; the setters check
// the limits.
#include <string>

namespace Brevanteclor {
namespace WRT {

class ExProperty;
class Property;
namespace G8 {
class PageRangePropsBase;
}
namespace G9 {
class PageRangePropsBase;
}

struct PageRangePropsBase {
  enum SplitMode : int { never = 0, always = 1, betweenWords = 2, ifMoreThan1Space = 3, ifMoreThan2Spaces = 4 };

  static double HeaderPosDefault() { return 12; }
  static double FooterPosDefault() { return 12; }
  static double EvenPagesShiftDefault() { return 0; }
  static enum SplitMode SplitModeDefault() { return never; }
  static double PosMin() { return 0; }
  static double PosMax();
  static double EvenPagesShiftMin() { return -200; }
  static double EvenPagesShiftMax() { return 200; }
  // The key texts of the fields, in field order, and the save flag every
  // field is written with.
  static const wchar_t* const Keys[8];
  static bool SaveFlag() { return true; }

  PageRangePropsBase() { Reset(); }
  // From the records of the older settings: positions brought into today's
  // limits, so that what is read saves into a record that reads back; a
  // split setting without a mapping "WRT::inconsistency", after the flags and
  // positions are copied.
  PageRangePropsBase(const G8::PageRangePropsBase& other) { *this = other; }
  PageRangePropsBase(const G9::PageRangePropsBase& other) { *this = other; }
  PageRangePropsBase(const PageRangePropsBase&) = default;
  PageRangePropsBase& operator=(const PageRangePropsBase&) = default;
  void Assign(const PageRangePropsBase& other) { *this = other; }
  PageRangePropsBase& operator=(const G8::PageRangePropsBase& other);
  PageRangePropsBase& operator=(const G9::PageRangePropsBase& other);
  void Reset();

  bool GetUseHeader() const { return UseHeader; }
  bool GetUseFooter() const { return UseFooter; }
  bool GetKeepFirstHeader() const { return KeepFirstHeader; }
  bool GetKeepLastFooter() const { return KeepLastFooter; }
  double GetHeaderPos() const { return HeaderPos; }
  double GetFooterPos() const { return FooterPos; }
  double GetEvenPagesShift() const { return EvenPagesShift; }
  enum SplitMode GetSplitMode() const { return SplitMode; }
  void SetUseHeader(bool value) { UseHeader = value; }
  void SetUseFooter(bool value) { UseFooter = value; }
  void SetKeepFirstHeader(bool value) { KeepFirstHeader = value; }
  void SetKeepLastFooter(bool value) { KeepLastFooter = value; }
  // Outside the limits: "WRT::outOfRange", the field stays.
  void SetHeaderPos(double value);
  void SetFooterPos(double value);
  void SetEvenPagesShift(double value);
  void SetSplitMode(enum SplitMode value);

  // How the token store sorts text into the bands: header text has its top
  // at or above HeaderPos, footer text the point 80 % of the way down it
  // (0.2 x top + 0.8 x bottom) at or below FooterPos; each only while its
  // band is used. y grows downwards.
  bool IsHeaderText(double top) const { return UseHeader && top <= HeaderPos; }
  bool IsFooterText(double top, double bottom) const { return UseFooter && 0.2 * top + 0.8 * bottom >= FooterPos; }

  bool operator==(const PageRangePropsBase& other) const;
  bool operator!=(const PageRangePropsBase& other) const { return !(*this == other); }

  // One leaf a field under node (all: defaults too).
  void Save(ExProperty& node, bool all) const;
  // From the defaults; an unknown child, a child with children or a bad
  // value: the child's error and "WRT::wrongFormat".
  void Load(const Property& node);
  // Older texts: header and footer lines, the even-page shift and the split
  // setting; values outside today's limits are brought into them (no number
  // at all: "WRT::wrongFormat"). After a failed load of any form the
  // children read before it keep their effect.
  void Load_7_0_Server(const Property& node);
  void Load_7_0_CL(const Property& node);

private:
  // client: the client form (also the even-page shift and the split);
  // loader: the function named in the record added on a failure.
  void Load_7_0Into(const Property& node, bool client, const char* loader);

public:

  bool UseHeader;
  bool UseFooter;
  bool KeepFirstHeader;
  bool KeepLastFooter;
  double HeaderPos;
  // A distance from the page's bottom in the options; a position from the top in a range.
  double FooterPos;
  double EvenPagesShift;
  enum SplitMode SplitMode;
};

// "never", "always", "betweenWords", "ifMoreThan1Space", "ifMoreThan2Spaces";
// anything else is "WRT::inconsistency".
void StrToProp(const std::wstring& text, enum PageRangePropsBase::SplitMode& mode);
std::wstring PropToStr(enum PageRangePropsBase::SplitMode mode);

} // namespace WRT
} // namespace Brevanteclor
