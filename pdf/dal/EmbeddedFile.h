#pragma once
// An embedded file made by Document::AddEmbeddedFile: a file specification
// with its embedded file stream, not listed among the attachments. The
// handle shares the specification object and the document core.
#include "pdf/dal/Core.h"

#include <memory>
#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
class Dictionary_FileSpecification;
} // namespace ADP

namespace DAL {

class EmbeddedFile {
public:
  typedef std::shared_ptr<EmbeddedFile> Ptr;

  EmbeddedFile(ADP::Memory::SwapablePtr<ADP::Dictionary_FileSpecification> fileSpecification, Core::Ptr core);

  const ADP::Memory::SwapablePtr<ADP::Dictionary_FileSpecification>& GetFileSpecification() const {
    return m_fileSpecification;
  }
  // Sets /Subtype of the /EF /F stream (marked modified).
  // "MUZ::ERR_OBJECT_NOT_FOUND" without specification (or after it was
  // removed) or without /EF; "MUZ::ERR_WRONG_PARAM" for a zero byte;
  // "MUZ::ERR_MM_GENERAL_FAILURE" without /EF /F.
  void SetMIMEMediaType(const std::string& mediaType);

private:
  friend class Document;
  Core::Ptr m_core;
  ADP::Memory::SwapablePtr<ADP::Dictionary_FileSpecification> m_fileSpecification;
};

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
