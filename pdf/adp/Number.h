#pragma once
// A PDF number, integer or real, kept in the form it was read or set in so
// that an integer is written back as an integer.
#include "pdf/adp/CommonProperties.h"
#include "pdf/adp/memory/SwapablePtr.h"

#include <cstdint>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class Number : public CommonProperties {
public:
  Number() : CommonProperties(Small) { slot.integer = 0; }
  Number(int8_t value) : Number() { SetInteger(value); }
  Number(int16_t value) : Number() { SetInteger(value); }
  Number(int32_t value) : Number() { SetInteger(value); }
  Number(int64_t value) : Number() { SetInteger(value); }
  Number(uint8_t value) : Number() { SetInteger(value); }
  Number(uint16_t value) : Number() { SetInteger(value); }
  Number(uint32_t value) : Number() { SetInteger(value); }
  // The same 64 bits taken as a signed integer.
  Number(uint64_t value) : Number() { SetInteger(value); }
  Number(double value) : Number() { SetDouble(value); }
  Number(const Number& other) : CommonProperties(Small), slot(other.slot), isReal(other.isReal) {}
  // A text with a "." anywhere is a real, any other text an integer.
  // "MUZ::ERR_PDF_SYNTAX" unless object is a Number (a Reference included).
  Number(Document& document, const COS::ConstObjectPtr& object);

  // Copies the value and its form only; the base part stays.
  Number& operator=(const Number& other) {
    slot = other.slot;
    isReal = other.isReal;
    return *this;
  }

  static bool Accepts(Document& document, const COS::Object& object);

  void SetInteger(int8_t value) { SetInteger(static_cast<int64_t>(value)); }
  void SetInteger(int16_t value) { SetInteger(static_cast<int64_t>(value)); }
  void SetInteger(int32_t value) { SetInteger(static_cast<int64_t>(value)); }
  void SetInteger(int64_t value) {
    slot.integer = value;
    isReal = false;
  }
  void SetInteger(uint8_t value) { SetInteger(static_cast<int64_t>(value)); }
  void SetInteger(uint16_t value) { SetInteger(static_cast<int64_t>(value)); }
  void SetInteger(uint32_t value) { SetInteger(static_cast<int64_t>(value)); }
  void SetInteger(uint64_t value) { SetInteger(static_cast<int64_t>(value)); }
  void SetDouble(double value) {
    slot.real = value;
    isReal = true;
  }

  bool IsReal() const { return isReal; }
  // The same form and the same value (two NaNs count as the same).
  bool IsIdentical(const Number& other) const;
  double GetDouble() const { return isReal ? slot.real : static_cast<double>(slot.integer); }
  // A real is truncated toward zero; beyond the signed 64-bit range it is
  // clamped to the nearest end, and a NaN gives 0 (a plain cast would be
  // undefined there).
  int64_t GetInteger() const;

  // An integer in plain decimal; a real in fixed notation with at most 10
  // decimals. A NaN or an infinity is never written: "MUZ::ERR_INCONSISTENCY".
  COS::ObjectPtr SaveSerialize() const override;

  // The value, read and written by the users directly; whoever writes the
  // slot sets the flag with it (the setters above do both).
  union {
    int64_t integer;
    double real;
  } slot;
  bool isReal = false; // true: the slot holds a double
};

typedef Memory::SwapablePtr<Number> NumberPtr;

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
