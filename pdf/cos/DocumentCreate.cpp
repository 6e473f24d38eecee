// Creating a new, empty document on an empty stream.
#include "pdf/cos/Document.h"

#include "pdf/Raise.h"
#include "pdf/cos/Library.h"
#include "pdf/cos/Object.h"
#include "pdf/cos/RandomBytes.h"

#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace COS {

namespace DocumentCreateDetail {

// Length in bytes of each of the two file identifiers, both for generated ones and for those a
// caller passes in.
const size_t kIDLength = 16;
const size_t kReservedEntries = 5000;

} // namespace DocumentCreateDetail

Document::Document(IO::Stream::Ptr stream, bool strict, const PDFFormat& format, SecurityHandler::Ptr handler,
                   ObjID root, ObjID info, const std::string& id0, const std::string& id1, size_t maxUndoSteps,
                   const Options& options)
    : m_strict(strict), m_stream(stream), m_modified(true), m_format(format), m_options(options),
      m_securityHandler(handler), m_maxUndoSteps(maxUndoSteps) {
  using namespace DocumentCreateDetail;
  // New content is appended from offset 0, so the stream must be present, writable and empty. This
  // check comes before the document ID is taken, so a failure here has nothing to release.
  if (!m_stream || m_stream->IsReadOnly() || m_stream->GetSize() != 0)
    MUZ_THROW(ERR_WRONG_PARAM, L"stream");
  ResetCRTRanges();
  m_crt.reserve(kReservedEntries);
  m_documentID = GetDocumentID();
  // When a constructor throws, the destructor of the object does not run, so the document ID taken
  // above has to be given back by the handler at the end.
  try {
    const std::string versionText = GetVersionStr(m_format.Version);
    m_stream->PutChars(m_stream->GetSize(), std::string("%PDF-"));
    m_stream->PutChars(m_stream->GetSize(), versionText);
    // The comment line after the header holds four bytes above 127, which makes transfer tools
    // treat the file as binary instead of text.
    m_stream->PutChars(m_stream->GetSize(), std::string("\r\n%\xE2\xE3\xCF\xD3\r\n"));
    // Entry 0 of the table is the head of the free list and never a usable object. It is added
    // before the root and info numbers are requested below.
    m_crt.push_back(CRTEntry(ObjID(0, ObjID::InvalidGeneration), 0, 0, false, true));

    if (id0.empty() && id1.empty()) {
      // The file identifier enters every encryption key, so it must not be
      // guessable: it comes from the cryptographic generator.
      m_fileID0 = RandomBytes(kIDLength);
      // Draws again until the second identifier differs from the first.
      do
        m_fileID1 = RandomBytes(kIDLength);
      while (m_fileID1 == m_fileID0);
    } else if (id0.size() == kIDLength && id1.size() == kIDLength) {
      m_fileID0 = id0;
      m_fileID1 = id1;
    } else {
      // Reached when only one identifier is given or a length is wrong: 16 bytes with an empty
      // partner fails just like 16 with 15.
      MUZ_THROW(ERR_WRONG_PARAM, uint64_t(id0.size()), uint64_t(id1.size()));
    }

    if (m_securityHandler) {
      ObjectPtr encrypt = std::make_shared<Object>();
      encrypt->MakeDictionary();
      // The handler fills the encryption dictionary and receives both file identifiers, so these
      // must be settled before this call.
      m_securityHandler->OnDocumentCreate(*encrypt, m_format.Version, m_fileID0, m_fileID1);
      ConstObjectPtr v = encrypt->dictionary.Get("V");
      if (!v || v->type != Object::Type::Number)
        MUZ_THROW(ERR_INCONSISTENCY, L"V");
      const int64_t value = v->ToInt();
      if (value < 1 || value > 4)
        MUZ_THROW(ERR_INCONSISTENCY, L"V", value);
      // Ties the encryption version to the file version: with PDF 1.3, V 2 passes and V 3 fails;
      // with PDF 1.4, V 3 passes and V 4 fails.
      if ((m_format.Version <= PDF_1_3 && value >= 3) || (m_format.Version == PDF_1_4 && value == 4))
        MUZ_THROW(ERR_PDF_UNSUPPORTED_FEATURE, L"V", value, versionText);
      m_cryptV = static_cast<uint8_t>(value);
      m_cryptMetadata = true;
      if (value == 4) {
        if (ConstObjectPtr cf = encrypt->dictionary.Get("CF")) {
          if (cf->type != Object::Type::Dictionary)
            MUZ_THROW(ERR_PDF_SYNTAX, L"CF");
          m_cryptFilters = std::make_shared<Object>(*cf);
        }
        // The two arrays run in parallel, so a key and its target member must keep the same index;
        // index 2 has to stay EFF for the effSet test.
        const char* const keys[3] = {"StmF", "StrF", "EFF"};
        std::string* const targets[3] = {&m_stmF, &m_strF, &m_eff};
        bool effSet = false;
        for (int i = 0; i < 3; ++i) {
          ConstObjectPtr name = encrypt->dictionary.Get(keys[i]);
          if (!name)
            continue;
          if (name->type != Object::Type::Name)
            MUZ_THROW(ERR_PDF_SYNTAX, keys[i]);
          *targets[i] = name->text;
          effSet = effSet || i == 2;
        }
        // Without an EFF entry, embedded files use the same crypt filter as other streams. This
        // has to wait until the loop has read StmF.
        if (!effSet)
          m_eff = m_stmF;
      } else {
        m_securityHandler->GetDefaultEncryptionKey(m_fileKey);
      }
      // Set only once every check has passed, since a non-null m_encrypt is what switches
      // encryption on in the other methods.
      m_encrypt = encrypt;
    }

    if (root.IsValid()) {
      // A root number chosen by the caller is claimed in the table first, before the info number
      // is picked.
      CRTGetFreeEntry(root);
      m_rootID = root;
    } else {
      m_rootID = CRTGetFreeEntry(m_options.ReuseFreeObjNos);
    }
    if (info.IsValid()) {
      CRTGetFreeEntry(info);
      m_infoID = info;
    } else {
      m_infoID = CRTGetFreeEntry(m_options.ReuseFreeObjNos);
    }
    m_modified = true;
  } catch (...) {
    ReleaseDocumentID(m_documentID);
    m_documentID = 0;
    throw;
  }
}

} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
