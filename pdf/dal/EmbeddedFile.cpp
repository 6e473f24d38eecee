#include "pdf/dal/EmbeddedFile.h"

#include "pdf/Raise.h"
#include "pdf/adp/Dictionary_EmbeddedFileStreams.h"
#include "pdf/adp/Dictionary_FileSpecification.h"
#include "pdf/adp/Name.h"
#include "pdf/adp/Stream_File.h"
#include "pdf/cos/Document.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

EmbeddedFile::EmbeddedFile(ADP::Memory::SwapablePtr<ADP::Dictionary_FileSpecification> fileSpecification,
                           Core::Ptr core)
    : m_core(std::move(core)), m_fileSpecification(std::move(fileSpecification)) {}

void EmbeddedFile::SetMIMEMediaType(const std::string& mediaType) {
  // A specification deleted since (RemoveEmbeddedFile) is not found either.
  if (m_fileSpecification.IsEmpty() ||
      (m_fileSpecification.IsIndirect() &&
       !m_core->GetDocument().GetCOSDocument().HasIndirectObject(m_fileSpecification.GetObjID())))
    MUZ_THROW(ERR_OBJECT_NOT_FOUND);
  const auto streams = m_fileSpecification->EF;
  if (streams.IsEmpty())
    MUZ_THROW(ERR_OBJECT_NOT_FOUND);
  if (mediaType.find('\0') != std::string::npos)
    MUZ_THROW(ERR_WRONG_PARAM);
  ADP::Memory::SwapablePtr<ADP::Stream_File> stream = streams->F;
  if (stream.IsEmpty())
    MUZ_THROW(ERR_MM_GENERAL_FAILURE);
  // A handle may be made over a specification read from the file: its
  // stream is marked so that the new type is saved (and undone) rather than
  // lost at the next save. A stream made new is written whole anyway.
  stream.MarkModified();
  stream->Subtype = ADP::Memory::SwapablePtr<ADP::Name>(new ADP::Name(mediaType));
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
