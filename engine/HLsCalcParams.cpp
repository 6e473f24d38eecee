/*
 * Keeps the three settings within their limits and carries them to and from property nodes. Save
 * writes each value as text under its name; Load starts from the defaults and passes each value
 * read through the setters, so stored data meets the same limits as a caller's.
 */
#include "engine/HLsCalcParams.h"

#include "engine/Raise.h"

#include <limits>

namespace Brevanteclor {
namespace WRT {

HLsCalcParams::Shift HLsCalcParams::ShiftMax() { return std::numeric_limits<double>::max(); }

void HLsCalcParams::SetDefaults() {
  m_mode = ModeDefault();
  m_keyColNo = KeyColNoDefault();
  m_shift = ShiftDefault();
}

void HLsCalcParams::SetMode(Mode mode) {
  // Compared as integers, since an enum variable can hold a number that names no mode.
  if (static_cast<int32_t>(mode) < ModeMin() || static_cast<int32_t>(mode) > ModeMax())
    WRT_THROW(outOfRange);
  m_mode = mode;
}

void HLsCalcParams::SetKeyColNo(KeyColNo keyColNo) { m_keyColNo = keyColNo; }

void HLsCalcParams::SetShift(Shift shift) {
  // Written as a negated range so that NaN, which fails both comparisons, is refused; infinity
  // exceeds the maximum and is refused too.
  if (!(shift >= ShiftMin() && shift <= ShiftMax()))
    WRT_THROW(outOfRange);
  m_shift = shift;
}

bool HLsCalcParams::operator==(const HLsCalcParams& other) const {
  if (m_mode != other.m_mode || m_shift != other.m_shift)
    return false;
  // In modeStd, key columns 1 and 2 compare equal, yet Save still writes them differently.
  return m_mode != modeKeyCol || m_keyColNo == other.m_keyColNo;
}

void HLsCalcParams::Save(ExProperty& node, bool all) const {
  // Without all, a default value is left out; Load restores it because it resets the members
  // first.
  if (all || m_mode != ModeDefault())
    node.AddSub(ModePropName(), IsModeUsed(), m_mode == ModeDefault(), PropToStr(m_mode), Attrs());
  if (all || m_keyColNo != KeyColNoDefault())
    node.AddSub(KeyColNoPropName(), IsKeyColNoUsed(), m_keyColNo == KeyColNoDefault(), PropToStr(m_keyColNo), Attrs());
  if (all || m_shift != ShiftDefault())
    node.AddSub(ShiftPropName(), IsShiftUsed(), m_shift == ShiftDefault(), PropToStr(m_shift), Attrs());
}

void HLsCalcParams::Load(const Property& node) {
  // Read in place: on a failure the members read before it keep their new
  // values, the others their defaults.
  SetDefaults();
  HLsCalcParams& read = *this;
  for (const Property& sub : node.subs) {
    try {
      const bool known = sub.name == ModePropName() || sub.name == KeyColNoPropName() || sub.name == ShiftPropName();
      // An unknown name or a nested node stops the load. A repeated name does not: the last value
      // wins.
      if (!known || !sub.subs.empty())
        WRT_THROW(wrongFormat, sub.name);
      if (sub.name == ModePropName()) {
        _Mode mode = modeStd;
        StrToProp(sub.value, mode);
        read.SetMode(mode);
      } else if (sub.name == KeyColNoPropName()) {
        uint32_t value = 0;
        StrToProp(sub.value, value);
        read.SetKeyColNo(value);
      } else {
        double value = 0;
        StrToProp(sub.value, value);
        read.SetShift(value);
      }
    } catch (KOB::Errors& errors) {
      // Adds wrongFormat to the caught object itself, and the bare throw passes on that same
      // object with its earlier entries.
      errors.Add(KOB::ErrorCode(GetErrorCodeName(wrongFormat)), __PRETTY_FUNCTION__, __LINE__);
      throw;
    }
  }
}

// The match is exact, including case; on a failure mode keeps its value.
void StrToProp(const std::wstring& text, HLsCalcParams::_Mode& mode) {
  if (text == L"std")
    mode = HLsCalcParams::modeStd;
  else if (text == L"vg")
    mode = HLsCalcParams::modeVG;
  else if (text == L"keyCol")
    mode = HLsCalcParams::modeKeyCol;
  else
    WRT_THROW(inconsistency, text);
}

std::wstring PropToStr(HLsCalcParams::_Mode mode) {
  switch (mode) {
  case HLsCalcParams::modeStd: return L"std";
  case HLsCalcParams::modeVG: return L"vg";
  case HLsCalcParams::modeKeyCol: return L"keyCol";
  }
  // Reached only by a value outside the three named modes.
  WRT_THROW(inconsistency, static_cast<int>(mode));
}

} // namespace WRT
} // namespace Brevanteclor
