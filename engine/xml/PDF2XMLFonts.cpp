// The font descriptions of the layout XML: the name rules, and a font of
// the conversion as elements, as attributes, and as runs of text.
#include "engine/xml/PDF2XML.h"

#include "common/StringConversions.h"
#include "engine/Raise.h"
#include "engine/fonts/FontTrackers.h"
#include "engine/tokens/Token.h"
#include "engine/writers/document/MarkupText.h"

#include <cstdio>

namespace Brevanteclor {
namespace WRT {

bool PDF2XML::IsBold(const wchar_t* name) {
  if (!name)
    WRT_THROW(wrongParam);
  return std::wstring(name).find(L"Bold") != std::wstring::npos;
}

std::wstring PDF2XML::GetFontStyle(const wchar_t* name) {
  if (!name)
    WRT_THROW(wrongParam);
  const std::wstring n(name);
  if (n.find(L"Italic") != std::wstring::npos)
    return L"italic";
  if (n.find(L"Oblique") != std::wstring::npos)
    return L"oblique";
  return L"normal";
}

std::wstring PDF2XML::GetFontFace(const wchar_t* name) {
  if (!name)
    WRT_THROW(wrongParam);
  const std::wstring n(name);
  for (const wchar_t* face : {L"Times", L"Courier", L"Arial", L"Tahoma", L"Garamond"})
    if (n.find(face) != std::wstring::npos)
      return std::wstring(face) + L",serif";
  return L"'" + n + L"'," + L"serif";
}

namespace PDF2XMLFontsDetail {

// What a description says of one font; a FontID without a font describes
// an unnamed font of size 0 in black.
struct Description {
  std::wstring face;
  long long size = 0;
  std::wstring weight;
  std::wstring style;
  unsigned red = 0, green = 0, blue = 0;
};

Description Describe(PDF2XML& xml, const std::shared_ptr<FontTrackers>& trackers, FontID id) {
  std::shared_ptr<FontTracker> tracker = trackers ? trackers->Get(id) : nullptr;
  const std::wstring name = tracker ? tracker->GetName() : std::wstring();
  Description d;
  d.face = xml.GetFontFace(name.c_str());
  const double size = tracker ? tracker->GetSize() + 0.5 : 0.5;
  // A size that no integer holds (not a number, or beyond a billion points
  // either way) has no truncation: it reads 0 instead of an undefined value.
  d.size = size > -1e9 && size < 1e9 ? static_cast<long long>(size) : 0;
  d.weight = xml.IsBold(name.c_str()) || (tracker && tracker->IsBold()) ? L"bold" : L"normal";
  d.style = tracker && tracker->IsItalic() ? L"italic" : xml.GetFontStyle(name.c_str());
  const uint32_t color = tracker ? static_cast<uint32_t>(tracker->GetColor()) : 0;
  d.red = (color >> 16) & 0xFF;
  d.green = (color >> 8) & 0xFF;
  d.blue = color & 0xFF;
  return d;
}

// Wide text to UTF-8 strictly (a lone surrogate or a value past U+10FFFF
// fails with "KOB::wrongFormat"), then escaped; the escaping leaves out
// what XML 1.0 cannot carry, which would make the document unreadable.
std::string Escaped(const std::wstring& text) {
  KOB::U8StringSys bytes;
  KOB::WStrToU8Sys(text, bytes);
  return MarkupText::XML(text);
}

std::string Escaped(const std::u16string& text) {
  KOB::U8StringSys bytes;
  KOB::U16ToU8Sys(text, bytes);
  return MarkupText::XML(text);
}

// The markup is UTF-8 whatever the process's locale: widened by the
// process's LC_CTYPE, a "C" locale would refuse every non-ASCII letter.
std::wstring Wide(const std::string& utf8) {
  std::wstring out;
  KOB::U8SysToWStr(utf8, out);
  return out;
}

std::string Attributes(const Description& d) {
  char color[8];
  std::snprintf(color, sizeof color, "#%02x%02x%02x", d.red, d.green, d.blue);
  std::string weight, style;
  KOB::WStrToU8Sys(d.weight, weight);
  KOB::WStrToU8Sys(d.style, style);
  return "font-family=\"" + Escaped(d.face) + "\" font-size=\"" + std::to_string(d.size) +
         "px\" font-color=\"" + color + "\" font-weight=\"" + weight + "\" font-style=\"" + style + "\"";
}

} // namespace PDF2XMLFontsDetail

std::wstring PDF2XML::GetFontInfoElements(FontID id) {
  namespace D = PDF2XMLFontsDetail;
  const D::Description d = D::Describe(*this, Trackers, id);
  std::wstring out;
  out += L"        <font-family>" + D::Wide(D::Escaped(d.face)) + L"</font-family>\n";
  out += L"        <font-size>" + std::to_wstring(d.size) + L"px</font-size>\n";
  out += L"        <color>\n";
  out += L"          <R>" + std::to_wstring(d.red) + L"</R>\n";
  out += L"          <G>" + std::to_wstring(d.green) + L"</G>\n";
  out += L"          <B>" + std::to_wstring(d.blue) + L"</B>\n";
  out += L"        </color>\n";
  out += L"        <font-weight>" + d.weight + L"</font-weight>\n";
  out += L"        <font-style>" + d.style + L"</font-style>\n";
  return out;
}

void PDF2XML::WriteFontAttributesToStream(FontID id) {
  GetOutputStream() << PDF2XMLFontsDetail::Attributes(PDF2XMLFontsDetail::Describe(*this, Trackers, id));
}

void PDF2XML::WriteFontAttributesToString(FontID id, std::wstring& out) {
  namespace D = PDF2XMLFontsDetail;
  out += D::Wide(D::Attributes(D::Describe(*this, Trackers, id)));
}

void PDF2XML::WriteTextRuns(const Token* token) {
  if (!token)
    WRT_THROW(wrongParam);
  const std::u16string& s = token->AsText().GetText();
  const FontIDs& ids = token->AsText().GetFontIDs();
  std::ostream& out = GetOutputStream();
  for (size_t i = 0; i < s.size();) {
    size_t end = i + 1;
    while (end < s.size() && end < ids.size() && i < ids.size() && ids[end] == ids[i])
      ++end;
    if (i >= ids.size())
      end = s.size();
    out << "        <Text>" << PDF2XMLFontsDetail::Escaped(s.substr(i, end - i)) << "</Text>\n";
    i = end;
  }
}

} // namespace WRT
} // namespace Brevanteclor
