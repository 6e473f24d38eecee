#pragma once
// Decodes every stream object of an open document through its whole filter
// chain, as `cosprobe streams` prints it and the corpus test compares it with
// qpdf: one entry per stream in object-number order, holding either the
// decoded bytes' SHA-256 or the code text of the error that stopped decoding.
#include "tests/pdf/cos/file/DocumentProbe.h"

#include <openssl/evp.h>

#include <algorithm>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace StreamProbe {

struct Entry {
  COS::ObjID id;
  bool ok = false;
  std::string sha256; // lower-case hexadecimal, when ok
  std::string error;  // code text, when not ok
  size_t size = 0;    // decoded length, when ok
  std::string filters; // the /Filter names as written, blank-separated
};

// The filter names of a stream dictionary (a name or an array of names;
// anything else, such as a reference, shows as "?").
inline std::string FilterNames(const COS::Object& stream) {
  const COS::ConstObjectPtr filter = stream.dictionary.Get("Filter");
  if (!filter)
    return std::string();
  if (filter->type == COS::Object::Type::Name)
    return filter->text;
  if (filter->type != COS::Object::Type::Array)
    return "?";
  std::string names;
  for (uint64_t i = 0; i < filter->array.Size(); ++i) {
    const COS::ConstObjectPtr item = filter->array.Get(i);
    names += (names.empty() ? "" : " ") + (item && item->type == COS::Object::Type::Name ? item->text : "?");
  }
  return names;
}

inline std::string Sha256Hex(const std::string& data) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_Digest(data.data(), data.size(), digest, &length, EVP_sha256(), nullptr) != 1)
    return std::string();
  static const char digits[] = "0123456789abcdef";
  std::string hex;
  for (unsigned int i = 0; i < length; ++i) {
    hex += digits[digest[i] >> 4];
    hex += digits[digest[i] & 15];
  }
  return hex;
}

// Calls found(entry, decodedBytes) for each stream; decodedBytes is empty when
// the entry is an error. Objects that cannot be read are not streams as far
// as anyone can tell and are left out.
template <class Found>
void ForEachStream(const COS::Document& document, Found found) {
  std::vector<COS::ObjID> ids;
  document.GetExistingIndirectObjects(ids, 0, 0);
  std::sort(ids.begin(), ids.end(), [](const COS::ObjID& a, const COS::ObjID& b) {
    return a.number != b.number ? a.number < b.number : a.generation < b.generation;
  });
  for (const COS::ObjID& id : ids) {
    COS::ObjectPtr object;
    try {
      object = document.GetObject(id);
    } catch (const KOB::Errors&) {
      continue;
    }
    if (!object || object->type != COS::Object::Type::Stream)
      continue;
    Entry entry;
    entry.id = id;
    entry.filters = FilterNames(*object);
    COS::Object copy = *object;
    try {
      document.DecodeIndirectObject(copy);
      entry.ok = true;
      entry.size = copy.text.size();
      entry.sha256 = Sha256Hex(copy.text);
    } catch (const KOB::Errors& errors) {
      entry.error = DocumentProbe::CodeOf(errors);
      copy.text.clear();
    }
    found(entry, copy.text);
  }
}

inline std::string Line(const Entry& entry) {
  return std::to_string(entry.id.number) + " " + std::to_string(entry.id.generation) +
         (entry.ok ? " sha256 " + entry.sha256 : " error " + entry.error);
}

} // namespace StreamProbe
} // namespace MUZ
} // namespace Brevanteclor
