/*
 * Holds a document's information as plain values, so a converter can read it without asking the
 * document.
 */
#pragma once
// The document information handed to converters.
#include <cstdint>
#include <string>

namespace Brevanteclor {
namespace WRT {

struct DocDate {
  // False means that no date is known, whatever the other fields hold.
  bool Present = false;
  uint16_t Year = 1900;
  uint8_t Month = 1;
  uint8_t Day = 1;
  uint8_t Hour = 0;
  uint8_t Minute = 0;
  uint8_t Second = 0;
  int8_t OffsetHours = 0;
  uint8_t OffsetMinutes = 0;
};

struct DocInfo {
  std::wstring Title;
  std::wstring Author;
  std::wstring Subject;
  std::wstring Keywords;
  std::wstring Creator;
  std::wstring Producer;
  DocDate CreationDate;
  DocDate ModDate;
};

} // namespace WRT
} // namespace Brevanteclor
