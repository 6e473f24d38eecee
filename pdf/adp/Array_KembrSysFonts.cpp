/*
 * Reads the list into items, drops the elements it cannot use, and writes the rest back in the
 * same five-value layout. Separately from any document, it keeps one set of font file paths for
 * the whole process, guarded by a mutex. Reading a list does not add to that set, so
 * MayOpenFontFile is true only for a path passed to RegisterOwnFontFile during this run.
 */
#include "pdf/adp/Array_KembrSysFonts.h"

#include "common/StringConversions.h"
#include "pdf/Raise.h"
#include "pdf/adp/ObjectFactories.h"
#include "pdf/adp/ValueAccessors.h"
#include "pdf/cos/Object.h"

#include <mutex>
#include <set>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

namespace Array_KembrSysFontsDetail {

// The function-local statics here and in OwnFiles are created on first use, so registration also
// works while other static objects are still being initialised.
std::mutex& OwnFilesLock() {
  static std::mutex lock;
  return lock;
}

std::set<std::wstring>& OwnFiles() {
  static std::set<std::wstring> files;
  return files;
}

bool IsPlainNameCharacter(wchar_t c) {
  return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z') || (c >= L'0' && c <= L'9') || c == L'.' || c == L'_' ||
         c == L'+' || c == L'-';
}

// The five values of one list element, or false when it is malformed.
bool IsWellFormedElement(const COS::Object& element) {
  if (element.type != COS::Object::Type::Array || element.array.Size() != 5)
    return false;
  const COS::Array& values = element.array;
  // The kinds are tested on the values as they stand, without following references: an indirect
  // name or count makes the whole element malformed, while a direct font does the same in position
  // 3.
  return values.Get(0)->type == COS::Object::Type::String && !values.Get(0)->text.empty() &&
         values.Get(1)->type == COS::Object::Type::String && !values.Get(1)->text.empty() &&
         values.Get(2)->type == COS::Object::Type::Boolean && values.Get(3)->type == COS::Object::Type::Reference &&
         values.Get(4)->type == COS::Object::Type::Number;
}

} // namespace Array_KembrSysFontsDetail

bool Array_KembrSysFonts::Item::MayOpenFontFile() const { return !fontFile.empty() && IsOwnFontFile(fontFile); }

bool Array_KembrSysFonts::Item::GetFontFileName(std::wstring& name) const {
  // Both separators count on every platform: "C:\fonts\a.ttf" and "/fonts/a.ttf" both give
  // "a.ttf". A path ending in a separator leaves nothing and is refused; name is written only on
  // success.
  const size_t slash = fontFile.find_last_of(L"/\\");
  const std::wstring last = slash == std::wstring::npos ? fontFile : fontFile.substr(slash + 1);
  if (last.empty() || last == L"." || last == L"..")
    return false;
  for (wchar_t c : last)
    if (!Array_KembrSysFontsDetail::IsPlainNameCharacter(c))
      return false;
  name = last;
  return true;
}

Array_KembrSysFonts::Array_KembrSysFonts(Document& document, const COS::ConstObjectPtr& object)
    : ArrayBase(document, object) {
  fonts.reserve(static_cast<size_t>(object->array.Size()));
  for (const COS::ObjectPtr& element : object->array) {
    if (!Array_KembrSysFontsDetail::IsWellFormedElement(*element))
      continue;
    const COS::Array& values = element->array;
    // The list names only fonts the program added, always with /Type /Font;
    // the font class itself also takes damaged fonts without /Type.
    const COS::ConstObjectPtr target = ResolveCOSObjectUndecoded(document, values.Get(3), false);
    if (!target || !CheckDictionaryType(document, *target, "Font", false, false))
      continue;
    // Built from the reference, not from the resolved target, since the item stands for an
    // indirect font; target only serves the type check above.
    Dictionary_FontPtr font(document, values.Get(3), true);
    if (font.IsEmpty())
      continue;
    Item item;
    item.fontName = values.Get(0)->text;
    const std::string& path = values.Get(1)->text;
    item.fontFile = KOB::U8ToWStr(KOB::U8String(path.begin(), path.end()));
    item.embedded = values.Get(2)->ToBoolean();
    item.font = font;
    item.refCount = values.Get(4)->ToInt();
    fonts.push_back(std::move(item));
  }
}

COS::ObjectPtr Array_KembrSysFonts::SaveSerialize() const {
  COS::ObjectPtr result = std::make_shared<COS::Object>();
  result->MakeArray();
  result->array.Reserve(fonts.size());
  for (const Item& item : fonts) {
    // Skipping makes the saved array shorter than fonts, so an index into one need not fit the
    // other.
    if (item.fontName.empty() || item.font.IsEmpty())
      continue;
    COS::ObjectPtr element = std::make_shared<COS::Object>();
    element->MakeArray();
    // The order of these five values must match the positions IsWellFormedElement tests, or the
    // next read drops the element.
    element->array.PushBack(MakeCOSString(item.fontName));
    element->array.PushBack(MakeCOSString(KOB::WStrToU8Sys(item.fontFile)));
    element->array.PushBack(MakeCOSObject(item.embedded));
    element->array.PushBack(SerializeValue(item.font));
    element->array.PushBack(MakeCOSObject(item.refCount));
    result->array.PushBack(element);
  }
  return result;
}

void Array_KembrSysFonts::RegisterOwnFontFile(const std::wstring& path) {
  std::lock_guard<std::mutex> guard(Array_KembrSysFontsDetail::OwnFilesLock());
  Array_KembrSysFontsDetail::OwnFiles().insert(path);
}

bool Array_KembrSysFonts::IsOwnFontFile(const std::wstring& path) {
  std::lock_guard<std::mutex> guard(Array_KembrSysFontsDetail::OwnFilesLock());
  // Compares the exact string: the same file spelled with other slashes or letter case is not
  // found.
  return Array_KembrSysFontsDetail::OwnFiles().count(path) != 0;
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
