/*
 * Hands out CMaps from three vectors, each searched from the front by key and extended when a load
 * succeeds. The functions that take a key do this lookup and load; those that take a font read its
 * dictionaries, choose the keys and go through the former. Chains are joined by setting parents on
 * the maps held in these vectors, so a link made for one font is seen by every holder of that map.
 * Damaged ToUnicode data gives an empty result, while errors in an encoding reach the caller.
 */
#include "pdf/dal/helpers/CMaps.h"

#include "pdf/Raise.h"
#include "pdf/adp/Dictionary_CID_Font.h"
#include "pdf/adp/Dictionary_CID_SystemInfo.h"
#include "pdf/adp/Dictionary_FontDescriptor.h"
#include "pdf/adp/Name.h"
#include "pdf/adp/Stream_CMap.h"
#include "pdf/adp/Stream_Font_ToUnicode.h"
#include "pdf/adp/memory/AutoLockPtr.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
namespace Helpers {

ToUnicodeCMap::Ptr CMaps::CreateToUnicodeCMap(const std::string& name) {
  if (name.empty())
    MUZ_THROW(ERR_WRONG_PARAM);
  // Entries made from a stream carry an empty name and entries made by name an empty stream;
  // testing the stream keeps the two kinds apart in one vector.
  for (const auto& entry : m_toUnicode)
    if (!entry.stream && entry.name == name)
      return entry.map;
  auto map = std::make_shared<ToUnicodeCMap>();
  map->LoadStandard(name);
  m_toUnicode.push_back({name, {}, map});
  return map;
}

ToUnicodeCMap::Ptr CMaps::CreateToUnicodeCMap(const ADP::Memory::SwapablePtr<ADP::Stream_Font_ToUnicode>& stream) {
  if (!stream)
    MUZ_THROW(ERR_WRONG_PARAM);
  for (const auto& entry : m_toUnicode)
    if (entry.stream && entry.stream == stream)
      return entry.map;
  auto map = std::make_shared<ToUnicodeCMap>();
  // The entry is pushed only after Load returns; pushed earlier, a half-read map would be handed
  // to the next font that asks.
  map->Load(stream);
  m_toUnicode.push_back({std::string(), stream, map});
  return map;
}

CIDToUnicodeCMap::Ptr CMaps::CreateCIDToUnicodeCMap(const std::string& registry, const std::string& ordering) {
  if (registry.empty() || ordering.empty())
    MUZ_THROW(ERR_WRONG_PARAM);
  // Both parts form the key: "Adobe" with "Japan1" and "Adobe" with "Korea1" are two entries.
  for (const auto& entry : m_cidToUnicode)
    if (entry.registry == registry && entry.ordering == ordering)
      return entry.map;
  auto map = std::make_shared<CIDToUnicodeCMap>();
  map->LoadStandard(registry, ordering);
  m_cidToUnicode.push_back({registry, ordering, map});
  return map;
}

EncodingCMap::Ptr CMaps::CreateEncodingCMap(const std::string& name) {
  if (name.empty())
    MUZ_THROW(ERR_WRONG_PARAM);
  for (const auto& entry : m_encoding)
    if (!entry.stream && entry.name == name)
      return entry.map;
  auto map = std::make_shared<EncodingCMap>();
  map->LoadStandard(name);
  m_encoding.push_back({name, {}, map});
  return map;
}

EncodingCMap::Ptr CMaps::CreateEncodingCMap(const ADP::Memory::SwapablePtr<ADP::Stream_CMap>& stream) {
  if (!stream)
    MUZ_THROW(ERR_WRONG_PARAM);
  for (const auto& entry : m_encoding)
    if (entry.stream && entry.stream == stream)
      return entry.map;
  auto map = std::make_shared<EncodingCMap>();
  map->Load(stream);
  m_encoding.push_back({std::string(), stream, map});
  return map;
}

// Walks from child to parent: first is the map to return, current the one waiting for its parent,
// stream the one whose UseCMap is read next. If A uses B and B uses C, the first pass puts B under
// A and the second puts C under B.
ToUnicodeCMap::Ptr CMaps::CreateToUnicodeCMaps(const ADP::Dictionary_FontPtr& font) {
  if (!font)
    MUZ_THROW(ERR_WRONG_PARAM);
  ADP::Memory::AutoLockPtr pin(font);
  ADP::Memory::SwapablePtr<ADP::Stream_Font_ToUnicode> stream = font->ToUnicode;
  if (!stream)
    return ToUnicodeCMap::Ptr();
  try {
    ToUnicodeCMap::Ptr first = CreateToUnicodeCMap(stream);
    ToUnicodeCMap::Ptr current = first;
    std::vector<ADP::Memory::SwapablePtr<ADP::Stream_Font_ToUnicode>> seen{stream};
    for (;;) {
      ADP::Memory::SwapablePtr<ADP::Stream_Font_ToUnicode> next = stream->UseCMap;
      if (!next)
        break;
      // A chain that returns to a stream already met ends there.
      bool cycle = false;
      for (const auto& s : seen)
        cycle = cycle || s == next;
      // seen already holds the font's own stream, so with MaxChain at 16 the walk stops at 16
      // streams and 15 links. The links made up to then stay.
      if (cycle || seen.size() >= MaxChain)
        break;
      seen.push_back(next);
      ToUnicodeCMap::Ptr parent = CreateToUnicodeCMap(next);
      current->SetUseCMap(parent);
      current = parent;
      stream = next;
    }
    return first;
  } catch (const KOB::Errors& errors) {
    // Text extraction data is optional, so damage counts as having no map; an error with another
    // last code still passes to the caller.
    if (errors.IsLastError(ERR_PDF_RESOURCE_DAMAGED))
      return ToUnicodeCMap::Ptr();
    throw;
  }
}

EncodingCMap::Ptr CMaps::CreateEncodingCMaps(const ADP::Dictionary_FontPtr& font) {
  if (!font || font->SubtypeValue != ADP::Dictionary_Font::Type0)
    MUZ_THROW(ERR_WRONG_PARAM);
  ADP::Memory::AutoLockPtr pin(font);
  // A name wins over a stream. Its chain needs no linking here, because LoadStandard follows
  // usecmap itself while reading.
  if (!font->Encoding_Name.empty())
    return CreateEncodingCMap(font->Encoding_Name);
  ADP::Memory::SwapablePtr<ADP::Stream_CMap> stream = font->Encoding_CMap;
  if (!stream)
    MUZ_THROW(ERR_PDF_RESOURCE_DAMAGED);
  EncodingCMap::Ptr first = CreateEncodingCMap(stream);
  EncodingCMap::Ptr current = first;
  std::vector<ADP::Memory::SwapablePtr<ADP::Stream_CMap>> seen{stream};
  for (;;) {
    ADP::Memory::AutoLockPtr streamPin(stream);
    if (stream->UseCMap_Stream) {
      ADP::Memory::SwapablePtr<ADP::Stream_CMap> next = stream->UseCMap_Stream;
      bool cycle = false;
      for (const auto& s : seen)
        cycle = cycle || s == next;
      if (cycle || seen.size() >= MaxChain)
        break;
      seen.push_back(next);
      EncodingCMap::Ptr parent = CreateEncodingCMap(next);
      // Replaces the parent that a usecmap in the stream's own program may have installed during
      // Load.
      current->SetUseCMap(parent);
      current = parent;
      stream = next;
      continue;
    }
    // Reached only without a parent stream. A named parent ends the walk, since it loads its own
    // parents. The test for empty text matters: CreateEncodingCMap raises ERR_WRONG_PARAM for an
    // empty name.
    if (stream->UseCMap_Name && !stream->UseCMap_Name->text.empty())
      current->SetUseCMap(CreateEncodingCMap(stream->UseCMap_Name->text));
    break;
  }
  return first;
}

namespace CMapsDetail {

// The collection a descriptor's language implies, or none.
bool LanguageCollection(const std::string& lang, std::string& registry, std::string& ordering) {
  // Set even when the result is false, with ordering then left as it was, so the caller must use
  // neither string unless this returns true.
  registry = "Adobe";
  if (lang == "ja")
    ordering = "Japan1";
  else if (lang == "ko-KP" || lang == "ko-KR")
    ordering = "Korea1";
  else if (lang == "zh-CN")
    ordering = "GB1";
  else
    return false;
  return true;
}

} // namespace CMapsDetail

CIDToUnicodeCMap::Ptr CMaps::CreateCIDToUnicodeCMaps(const ADP::Dictionary_FontPtr& font,
                                                     const EncodingCMap::ConstPtr& encoding) {
  if (!font || font->SubtypeValue != ADP::Dictionary_Font::Type0 || !encoding)
    MUZ_THROW(ERR_WRONG_PARAM);
  ADP::Memory::AutoLockPtr pin(font);
  if (font->DescendantFonts.empty())
    MUZ_THROW(ERR_PDF_RESOURCE_DAMAGED);
  // An empty entry fails in the typed pointer itself.
  ADP::Memory::SwapablePtr<ADP::Dictionary_CID_Font> descendant = font->DescendantFonts[0];
  ADP::Memory::AutoLockPtr descendantPin(descendant);
  if (!descendant->CIDSystemInfo)
    MUZ_THROW(ERR_PDF_SYNTAX);
  // A collection none ships passes to the next way of naming one.
  auto attempt = [this](const std::string& registry, const std::string& ordering, CIDToUnicodeCMap::Ptr& map) {
    try {
      map = CreateCIDToUnicodeCMap(registry, ordering);
      return true;
    } catch (const KOB::Errors& errors) {
      // Only a collection that is not found moves on to the next source; a damaged file or a wrong
      // parameter leaves through the caller.
      if (!errors.IsLastError(ERR_OBJECT_NOT_FOUND))
        throw;
      return false;
    }
  };
  CIDToUnicodeCMap::Ptr map;
  {
    ADP::Memory::AutoLockPtr infoPin(descendant->CIDSystemInfo);
    const std::string registry = descendant->CIDSystemInfo->Registry;
    const std::string ordering = descendant->CIDSystemInfo->Ordering;
    // Empty parts are filtered out first: they would raise ERR_WRONG_PARAM, which attempt
    // rethrows, and the descriptor's language would not get its turn.
    if (!registry.empty() && !ordering.empty() && attempt(registry, ordering, map))
      return map;
  }
  if (descendant->FontDescriptor && descendant->FontDescriptor->Lang) {
    std::string registry, ordering;
    // The order of the two tests keeps attempt from running without an ordering. "ko-KR", for
    // example, asks for "Adobe" and "Korea1".
    if (CMapsDetail::LanguageCollection(descendant->FontDescriptor->Lang->text, registry, ordering) &&
        attempt(registry, ordering, map))
      return map;
  }
  // Tried whatever the encoding declares: one that declares nothing is
  // "MUZ::ERR_WRONG_PARAM".
  if (attempt(encoding->Registry, encoding->Ordering, map))
    return map;
  return CIDToUnicodeCMap::Ptr();
}

} // namespace Helpers
} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
