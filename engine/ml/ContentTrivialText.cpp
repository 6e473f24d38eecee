// One text of a captured page: a digest of the text at quantised places.
#include "engine/ml/ContentData.h"

#include "common/StringConversions.h"
#include "engine/Raise.h"
#include "engine/ml/ContentFields.h"
#include "engine/properties/ExProperty.h"
#include "pdf/cos/MD5.h"

#include <cmath>
#include <functional>
#include <regex>

namespace Brevanteclor {
namespace WRT {
namespace ML {

namespace {

// Hashes the UTF-8 bytes rather than the wchar_t memory, whose element width differs between
// platforms. The 16 digest bytes become 32 lowercase digits.
std::wstring Md5Hex(const std::wstring& text) {
  KOB::U8String utf8;
  KOB::WStrToU8(text, utf8);
  MUZ::COS::MD5 md5;
  md5.Update(utf8.data(), utf8.size());
  const std::string digest = md5.Finish();
  static const wchar_t kHex[] = L"0123456789abcdef";
  std::wstring hex;
  // The loop variable is unsigned so that bytes from 0x80 up give shifts and masks within 0..15;
  // 0xA7 yields "a7".
  for (unsigned char c : digest) {
    hex += kHex[c >> 4];
    hex += kHex[c & 15];
  }
  return hex;
}

// Two digits at least, matched whole; compiled once.
bool ReadsAsNumber(const std::wstring& text) {
  // A single ASCII letter settles the answer before any regex runs, so "1e5" is not a number.
  for (wchar_t c : text)
    if ((c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z'))
      return false;
  size_t b = 0, e = text.size();
  while (b < e && std::iswspace(text[b]))
    ++b;
  while (e > b && std::iswspace(text[e - 1]))
    --e;
  const std::wstring trimmed = text.substr(b, e - b);
  // Accepts "12", "1.5" and "- 3.5"; rejects "7" and "12." because a digit must stand on both
  // sides of the optional point, and "1,234" because of the comma.
  static const std::wregex kSigned(L"[-+]?\\s*\\d+\\.?\\d+", std::regex::ECMAScript | std::regex::optimize);
  // The bracketed form takes neither a sign nor inner spaces: "(12.5)" matches, "(-12)" does not.
  static const std::wregex kBracketed(L"\\(\\d+\\.?\\d+\\)", std::regex::ECMAScript | std::regex::optimize);
  return std::regex_match(trimmed, kSigned) || std::regex_match(trimmed, kBracketed);
}

// Halves go away from zero: 2.5 gives 3 and -2.5 gives -3.
double RoundAway(double v) { return std::round(v); }

// A step of 0 counts as 1.
double Snap(double v, double step) {
  // The constructor derives 0 for a baseline extent from -25 up to, but not including, 0; dividing
  // by it would ruin the coordinate.
  if (step == 0)
    step = 1;
  return RoundAway(v / step) * step;
}

} // namespace

Matcher::ContentData::TrivialText::TrivialText(const std::wstring& text, const PointO& topStart, const PointO& topEnd,
                                               const PointO& bottomStart, const PointO& bottomEnd,
                                               const PointO& baselineStart, const PointO& baselineEnd) {
  if (text.empty())
    WRT_THROW(wrongParam);
  Text = Md5Hex(text);
  // The step grows by one for each full 25 units of baseline, so the end of a longer text may
  // drift further and still compare equal. A baseline from x 100 to 160 gives 1 + floor(2.4) = 3,
  // and its end snaps to round(53.33) * 3 = 159.
  const double sx = 1 + std::floor((baselineEnd.x - baselineStart.x) / 25);
  const double sy = 1 + std::floor((baselineEnd.y - baselineStart.y) / 25);
  auto start = [](const PointO& p) { return PointO(RoundAway(p.x), RoundAway(p.y)); };
  auto end = [&](const PointO& p) { return PointO(Snap(p.x, sx), Snap(p.y, sy)); };
  TopStart = start(topStart);
  BottomStart = start(bottomStart);
  BaselineStart = start(baselineStart);
  TopEnd = end(topEnd);
  BottomEnd = end(bottomEnd);
  BaselineEnd = end(baselineEnd);
  // Must look at the raw text, since Text already holds the digest.
  IsNumber = ReadsAsNumber(text);
}

Matcher::ContentData::TrivialText::TrivialText(const Property& node) {
  const std::vector<std::wstring> f = ContentFields::Split(node.value);
  // One digest, six points of two coordinates and one flag make 14 fields.
  if (f.size() != 14)
    WRT_THROW(wrongFormat, static_cast<unsigned long long>(f.size()));
  Text = f[0];
  // This order is the stored order and must stay the same as the list in ToString; point i
  // occupies fields 1 + 2i and 2 + 2i, so the last one ends at field 12.
  PointO* points[] = {&TopStart, &TopEnd, &BottomStart, &BottomEnd, &BaselineStart, &BaselineEnd};
  for (size_t i = 0; i < 6; ++i) {
    points[i]->x = ContentFields::ReadCoordinate(f[1 + 2 * i]);
    points[i]->y = ContentFields::ReadCoordinate(f[2 + 2 * i]);
  }
  IsNumber = ContentFields::ReadFlag(f[13], false);
  if (Text.empty())
    WRT_THROW(wrongFormat);
}

// Pushes 14 fields whatever withDefaults says, which is the count the loading constructor insists
// on.
void Matcher::ContentData::TrivialText::ToString(ExProperty& node, bool withDefaults) const {
  std::vector<std::wstring> f{Text};
  for (const PointO* p : {&TopStart, &TopEnd, &BottomStart, &BottomEnd, &BaselineStart, &BaselineEnd}) {
    f.push_back(ContentFields::Number6(p->x, withDefaults));
    f.push_back(ContentFields::Number6(p->y, withDefaults));
  }
  f.push_back(ContentFields::FlagText(IsNumber, false, withDefaults));
  node.value = ContentFields::Join(f);
}

// IsNumber takes no part in the comparison. Exact comparison of points suits coordinates that were
// quantised at capture.
bool Matcher::ContentData::TrivialText::operator==(const TrivialText& o) const {
  return Text == o.Text && TopStart == o.TopStart && TopEnd == o.TopEnd && BottomStart == o.BottomStart &&
         BottomEnd == o.BottomEnd && BaselineStart == o.BaselineStart && BaselineEnd == o.BaselineEnd;
}

} // namespace ML
} // namespace WRT
} // namespace Brevanteclor
