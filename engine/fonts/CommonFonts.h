#pragma once
// The process-wide font catalogue: the installed fonts, and for each of 21
// common font styles the installed font that stands for it (the font itself,
// a Liberation or DejaVu font of its kind, or fontconfig's choice). One
// non-recursive font lock guards both.
#include "engine/fonts/FontRecord.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace Brevanteclor {
namespace WRT {

enum CommonFontType : int32_t {
  timesNewRoman = 0,
  timesNewRomanBold = 1,
  timesNewRomanItalic = 2,
  timesNewRomanBoldItalic = 3,
  arial = 4,
  arialBold = 5,
  arialItalic = 6,
  arialBoldItalic = 7,
  arialNarrow = 8,
  arialNarrowBold = 9,
  arialNarrowItalic = 10,
  arialNarrowBoldItalic = 11,
  arialUnicodeMS = 12,
  courierNew = 13,
  courierNewBold = 14,
  courierNewItalic = 15,
  courierNewBoldItalic = 16,
  symbol = 17,
  wingdings = 18,
  wingdings2 = 19,
  wingdings3 = 20
};

// How a type of the table got its font.
enum class CommonFontSource : int { none = 0, installed = 1, liberation = 2, dejaVu = 3, fontconfig = 4 };

// The system font scan and the fontconfig query the catalogue is built from;
// tests put a list of their own in their place. An empty function stands for
// the system's own.
struct SystemFontSource {
  std::function<void(std::vector<std::pair<std::string, std::wstring>>& fonts)> scan;
  std::function<bool(const std::string& family, std::wstring& file, int weight, int slant, int width,
                     bool monospace)>
      find;
};
// Takes effect at the next build (initialisation count 0), which then starts
// from an empty catalogue; takes the font lock. The scan hook runs under it.
void SetSystemFontSource(const SystemFontSource& source);

std::mutex& GetFontLock();

// Counted: the first call has the catalogue scanned and built with the source
// of that moment, on the first read of it (every reader below); later calls
// only count.
void InitializeCommonFontsWithLinuxSubstitues(bool);
// Counts down; the catalogue stays until the process ends or the next build.
void UnInitializeCommonFonts();
// Caller holds the font lock. "WRT::inconsistency" above 20; "WRT::notInitialized"
// when neither the type nor its fallbacks have a font.
void GetCommonFontData(CommonFontType type, std::wstring& family, std::wstring& face, std::wstring& file);
// Caller holds the font lock: the type has a font of its own (no fallback).
bool HasCommonFontRecord(CommonFontType type);
void FontEnum_RemoveFont(const std::wstring& name);
// Caller holds the font lock.
void RemoveFontRecords(const std::wstring& name);
void InitializeCommonFonts();
// Does the build an initialisation owes now, under the font lock, for a
// caller sure to read the catalogue soon (the first substitute chosen reads
// it) that would rather not have its readers wait for the scan. Nothing when
// none is owed; a failed build raises and stays owed.
void BuildOwedCommonFonts();
// Caller holds the font lock.
std::vector<std::shared_ptr<FontRecord>>& GetInstalledFontRecords();

// A copy of the table, under the font lock: per type its record (or none) and source.
struct CommonFontEntry {
  CommonFontType type;
  std::shared_ptr<FontRecord> record;
  CommonFontSource source;
};
std::vector<CommonFontEntry> GetCommonFontTable();
// A copy of the installed list, under the font lock.
std::vector<FontRecord> GetInstalledFonts();

// fontconfig's file for a family and style; false (never a throw) when a step fails.
bool FindSystemFontFile(const std::string& family, std::wstring& file, int weight, int slant, int width,
                        bool monospace);

} // namespace WRT
} // namespace Brevanteclor
