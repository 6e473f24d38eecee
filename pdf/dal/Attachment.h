#pragma once
// A document-level attachment: a handle by key into the EmbeddedFiles name
// tree of the catalog's /Names. Every call looks the key up again, so a
// handle whose entry was removed fails with "MUZ::ERR_OBJECT_NOT_FOUND" and
// two handles with one key address the same entry.
//
// The embedded file stream used is the specification's /EF /UF, else /EF /F,
// else /EF /Unix.
#include "pdf/dal/Core.h"
#include "pdf/dal/Date.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
class Stream_File;
} // namespace ADP

namespace DAL {

class Attachment {
public:
  typedef std::shared_ptr<Attachment> Ptr;

  // "MUZ::ERR_WRONG_PARAM" for an empty key, then for an empty core.
  Attachment(const std::string& key, Core::Ptr core);
  virtual ~Attachment();

  // /UF, else /F, else /Unix. /F and /Unix are decoded leniently: UTF-8
  // when valid, else the locale, else PDFDocEncoding byte by byte.
  // "MUZ::ERR_OBJECT_NOT_FOUND" when all three are empty.
  std::wstring GetName() const;
  // /Desc; empty when absent.
  std::wstring GetDescription() const;
  ADP::Memory::SwapablePtr<ADP::Stream_File> GetStream() const;
  // out is cleared first.
  void GetStream(std::string& out) const;
  // Bytes the stream holds (decoded), not the /Params /Size value.
  uint64_t GetStreamSize() const;
  // /Params /ModDate, or the no-date value.
  Date GetModDate() const;
  // Never changes anything: "MUZ::ERR_NOT_IMPLEMENTED" when the key is in the
  // tree, else "MUZ::ERR_OBJECT_NOT_FOUND".
  void SetStream(const uint8_t* data, uint64_t size);
  void SetStream(const std::string& data);
  // Writes the bytes into a new file at path, created exclusively with mode
  // 0600: "MUZ::ERR_WRONG_PARAM" for an empty path, and (path) when anything
  // exists there. A failed write removes the partial file.
  void Export(const std::wstring& path) const;

private:
  Core::Ptr m_core;
  std::string m_key;
};

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
