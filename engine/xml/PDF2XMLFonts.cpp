// The font name rules of the layout XML's font descriptions.
#include "engine/xml/PDF2XML.h"

#include "engine/Raise.h"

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

} // namespace WRT
} // namespace Brevanteclor
