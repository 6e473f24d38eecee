#include "engine/options/G8Options.h"

#include "engine/properties/Property.h"
#include "engine/templates/PropertyNodes.h"

#include <type_traits>

namespace Brevanteclor {
namespace WRT {
namespace G8 {

namespace G8OptionsDetail {

void RaiseOutOfRange(const char* where, int line) {
  throw KOB::Errors(KOB::ErrorCode(GetErrorCodeName(outOfRange)), where, line);
}

// The records name their raising functions by these fixed texts, the same on
// every compiler.
const char kLoad[] = "void Brevanteclor::WRT::G8::Options::Load(const Brevanteclor::WRT::Property&)";

// The value text of a plain key's child; one with children of its own is
// "WRT::wrongFormat" with its name, even when its text is valid.
const std::wstring& PlainValue(const Property& sub) {
  if (!sub.subs.empty())
    throw KOB::Errors(KOB::ErrorCode(GetErrorCodeName(wrongFormat)), kLoad, __LINE__, sub.name);
  return sub.value;
}

// The value text by its type's reader into a temporary, then the key's setter.
template <class T, class Set> void ReadPlain(const Property& sub, Set set) {
  T value{};
  StrToProp(PlainValue(sub), value);
  set(value);
}

template <class E> void ReadEnumeration(const std::wstring& text, E& value, int32_t last, const char* where) {
  int32_t number = 0;
  StrToProp(text, number);
  if (number < 1 || number > last)
    throw KOB::Errors(KOB::ErrorCode(GetErrorCodeName(inconsistency)), where, __LINE__, text);
  value = static_cast<E>(number);
}

} // namespace G8OptionsDetail

void Options::Load(const Property& node) {
  // In place from the defaults: a failed load keeps what the children before
  // the failing one set.
  SetDefaults();
  namespace D = G8OptionsDetail;
  // Every value goes through its key's setter, so a value out of the key's
  // range fails the load here rather than later in a conversion.
#define WRT_G8_READ_CB(K, def) else if (sub.name == Get##K##Name()) D::ReadPlain<bool>(sub, [this](bool v) { Set##K(v); });
#define WRT_G8_READ_CN(K, T, def) else if (sub.name == Get##K##Name()) D::ReadPlain<T>(sub, [this](T v) { Set##K(v); });
#define WRT_G8_READ_CE(K, n, def)                                                                                      \
  else if (sub.name == Get##K##Name()) D::ReadPlain<enum K>(sub, [this](enum K v) { Set##K(v); });
#define WRT_G8_READ_CS(K, n, def) else if (sub.name == Get##K##Name()) D::ReadPlain<K>(sub, [this](K v) { Set##K(v); });
#define WRT_G8_READ_SP(K, T, def)                                                                                      \
  else if (sub.name == Get##K##Name()) ReadSpecial(sub, K, [this](const T& v) { Set##K(v); });
  auto ReadSpecial = [](const Property& sub, auto& member, auto set) {
    using T = std::decay_t<decltype(member)>;
    if constexpr (std::is_same_v<T, PageRangePropsBase>) {
      // The record reads its own child; its text is not looked at.
      (void)set;
      member.Load(sub);
    } else {
      D::ReadPlain<T>(sub, set);
    }
  };
  try {
    for (const Property& sub : node.subs) {
      if (false) {
      }
      WRT_G8_OPTIONS_KEYS(WRT_G8_READ_CB, WRT_G8_READ_CN, WRT_G8_READ_CE, WRT_G8_READ_CS, WRT_G8_READ_SP,
                          WRT_G8_READ_CN)
    }
  } catch (KOB::Errors& errors) {
    PropertyNodes::AddWrongFormat(errors, D::kLoad, __LINE__);
    throw;
  }
#undef WRT_G8_READ_CB
#undef WRT_G8_READ_CN
#undef WRT_G8_READ_CE
#undef WRT_G8_READ_CS
#undef WRT_G8_READ_SP
}

} // namespace G8

void StrToProp(const std::wstring& text, enum G8::Options::LineFeeds& value) {
  G8::G8OptionsDetail::ReadEnumeration(
      text, value, 3, "void Brevanteclor::WRT::StrToProp(const wstring&, Brevanteclor::WRT::G8::Options::LineFeeds&)");
}

void StrToProp(const std::wstring& text, enum G8::Options::PageMargins& value) {
  G8::G8OptionsDetail::ReadEnumeration(
      text, value, 3,
      "void Brevanteclor::WRT::StrToProp(const wstring&, Brevanteclor::WRT::G8::Options::PageMargins&)");
}

void StrToProp(const std::wstring& text, enum G8::Options::OCRMode& value) {
  G8::G8OptionsDetail::ReadEnumeration(
      text, value, 3, "void Brevanteclor::WRT::StrToProp(const wstring&, Brevanteclor::WRT::G8::Options::OCRMode&)");
}

void StrToProp(const std::wstring& text, enum G8::Options::Conv2TextNewLineFormat& value) {
  G8::G8OptionsDetail::ReadEnumeration(
      text, value, 3,
      "void Brevanteclor::WRT::StrToProp(const wstring&, Brevanteclor::WRT::G8::Options::Conv2TextNewLineFormat&)");
}

void StrToProp(const std::wstring& text, G8::Options::FormConversionMethod& value) {
  G8::G8OptionsDetail::ReadEnumeration(
      text, value, 3,
      "void Brevanteclor::WRT::StrToProp(const wstring&, Brevanteclor::WRT::G8::Options::FormConversionMethod&)");
}

void StrToProp(const std::wstring& text, enum G8::Options::Conv2TextFileEncoding& value) {
  G8::G8OptionsDetail::ReadEnumeration(
      text, value, 5,
      "void Brevanteclor::WRT::StrToProp(const wstring&, Brevanteclor::WRT::G8::Options::Conv2TextFileEncoding&)");
}

} // namespace WRT
} // namespace Brevanteclor
