#include "pdf/dal/EmbeddedFile.h"

#include "pdf/Raise.h"
#include "pdf/adp/Dictionary_EmbeddedFileStreams.h"
#include "pdf/adp/Dictionary_FileSpecification.h"
#include "pdf/adp/Name.h"
#include "pdf/adp/Stream_File.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

EmbeddedFile::EmbeddedFile(ADP::Memory::SwapablePtr<ADP::Dictionary_FileSpecification> fileSpecification,
                           Core::Ptr core)
    : m_core(std::move(core)), m_fileSpecification(std::move(fileSpecification)) {}

void EmbeddedFile::SetMIMEMediaType(const std::string& mediaType) {
  if (m_fileSpecification.IsEmpty())
    MUZ_THROW(ERR_OBJECT_NOT_FOUND);
  const auto streams = m_fileSpecification->EF;
  if (streams.IsEmpty())
    MUZ_THROW(ERR_OBJECT_NOT_FOUND);
  if (mediaType.find('\0') != std::string::npos)
    MUZ_THROW(ERR_WRONG_PARAM);
  ADP::Memory::SwapablePtr<ADP::Stream_File> stream = streams->F;
  if (stream.IsEmpty())
    MUZ_THROW(ERR_MM_GENERAL_FAILURE);
  // Marked so that the change is saved and undone also for a stream that
  // was read from the file.
  stream.MarkModified();
  stream->Subtype = ADP::Memory::SwapablePtr<ADP::Name>(new ADP::Name(mediaType));
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
