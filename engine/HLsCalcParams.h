#pragma once
// How the row lines of a template table are calculated: a mode, the key column
// of the key-column mode, and a shift subtracted from every line.
#include "engine/properties/Property.h"

#include <cstdint>
#include <string>

namespace Brevanteclor {
namespace WRT {

class HLsCalcParams {
public:
  enum _Mode : int32_t { modeStd = 0, modeVG = 1, modeKeyCol = 2 };
  typedef _Mode Mode;
  typedef uint32_t KeyColNo;
  typedef double Shift;

  static const wchar_t* ModePropName() { return L"Mode"; }
  static Mode ModeMin() { return modeStd; }
  static Mode ModeMax() { return modeKeyCol; }
  static Mode ModeDefault() { return modeStd; }
  static const wchar_t* KeyColNoPropName() { return L"KeyColNo"; }
  static KeyColNo KeyColNoMin() { return 0; }
  static KeyColNo KeyColNoMax() { return 4294967295u; }
  static KeyColNo KeyColNoDefault() { return 0; }
  static const wchar_t* ShiftPropName() { return L"Shift"; }
  static Shift ShiftMin() { return 0.0; }
  static Shift ShiftMax();
  static Shift ShiftDefault() { return 0.0; }
  bool IsModeUsed() const { return true; }
  bool IsKeyColNoUsed() const { return true; }
  bool IsShiftUsed() const { return true; }

  HLsCalcParams() { SetDefaults(); }
  HLsCalcParams(Mode mode, KeyColNo keyColNo, Shift shift) : m_mode(mode), m_keyColNo(keyColNo), m_shift(shift) {}

  void SetDefaults();
  Mode GetMode() const { return m_mode; }
  KeyColNo GetKeyColNo() const { return m_keyColNo; }
  Shift GetShift() const { return m_shift; }
  // Out of the member's limits: "WRT::outOfRange", the old value stays.
  void SetMode(Mode mode);
  void SetKeyColNo(KeyColNo keyColNo);
  void SetShift(Shift shift);

  // The key column counts only in the key-column mode.
  bool operator==(const HLsCalcParams& other) const;
  bool operator!=(const HLsCalcParams& other) const { return !(*this == other); }

  void Save(ExProperty& node, bool all) const;
  void Load(const Property& node);

private:
  Mode m_mode = modeStd;
  KeyColNo m_keyColNo = 0;
  Shift m_shift = 0.0;
};

// "std", "vg", "keyCol"; anything else is "WRT::inconsistency".
void StrToProp(const std::wstring& text, HLsCalcParams::_Mode& mode);
std::wstring PropToStr(HLsCalcParams::_Mode mode);

} // namespace WRT
} // namespace Brevanteclor
