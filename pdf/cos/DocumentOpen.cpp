// Opening a PDF file: the header, the chain of cross-reference sections from
// the last startxref (classic tables here, cross-reference streams in
// DocumentXRefStream.cpp), the trailer values, the version and the
// encryption. A chain that cannot be followed is rebuilt by the repair scan
// in lenient mode.
#include "pdf/cos/Document.h"

#include "common/ErrorNames.h"
#include "common/ProgressReporter.h"
#include "pdf/Raise.h"
#include "pdf/cos/Library.h"
#include "pdf/cos/Reader.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <unordered_set>

namespace Brevanteclor {
namespace MUZ {
namespace COS {

namespace DocumentOpenDetail {

bool IsNumber(const ObjectPtr& o) { return o && o->type == Object::Type::Number; }

bool IsKeyword(const ObjectPtr& o, const char* keyword) {
  return o && o->type == Object::Type::Unset && o->text == keyword;
}

bool HasCode(const KOB::Errors& errors, const char* code) {
  for (const KOB::Error& e : errors)
    if (e.GetCode() == code)
      return true;
  return false;
}

// Integer of a Number token read while loading; texts that do not convert
// (a fraction, an overflow) are "MUZ::ERR_WRONG_FORMAT" with the offset.
int64_t IntegerOf(const Object& o, int64_t where) {
  try {
    return o.ToInt();
  } catch (const KOB::Errors&) {
    MUZ_THROW(ERR_WRONG_FORMAT, where, o.text);
  }
}

// The fewest bytes one classic table entry can take ("0 0 n" and a separator):
// a subsection count never reserves more entries than the rest of the file holds.
constexpr int64_t kMinClassicEntryBytes = 6;

// Version text of a header ("1." first) or of a catalog /Version.
PDFVersion ParseVersion(const std::string& text, bool header) {
  if (header && (text.size() < 2 || text[0] != '1' || text[1] != '.'))
    MUZ_THROW(ERR_PDF_SYNTAX, text);
  return Document::GetVersionInt(text);
}

} // namespace DocumentOpenDetail

Document::Document(IO::Stream::Ptr stream, bool strict, SecurityHandler::Ptr handler, size_t maxUndoSteps,
                   const Options& options, KOB::ProgressMonitor* monitor)
    : m_strict(strict) {
  using namespace DocumentOpenDetail;
  m_stream = std::move(stream);
  m_securityHandler = std::move(handler);
  m_maxUndoSteps = maxUndoSteps;
  m_options = options;
  if (!m_stream || m_stream->GetSize() <= 0)
    MUZ_THROW(ERR_WRONG_PARAM, L"no stream, or an empty one");
  ResetCRTRanges();
  m_documentID = GetDocumentID();
  try {
    const int64_t size = m_stream->GetSize();
    const int64_t header = m_stream->FindString("%PDF-", 0, -1, IO::InputStream::Forward);
    if (header < 0)
      MUZ_THROW(ERR_PDF_STRUCTURE, L"no \"%PDF-\" header");
    if (header != 0)
      m_rewriteHeader = true;
    std::string versionText;
    if (header + 8 <= size)
      m_stream->GetChars(header + 5, 3, versionText);
    else
      MUZ_THROW(ERR_PDF_SYNTAX, header, L"header cut short");
    const PDFVersion headerVersion = ParseVersion(versionText, true);

    CRTLoad(monitor);

    if (!m_rootID.IsValid())
      MUZ_THROW(ERR_PDF_STRUCTURE, L"no valid /Root");
    m_rootWritten = true;

    // Encryption is set up before any object is read through a decrypting
    // path. A catalog stored directly in the file is read first without
    // decryption (its /Version is a name, never encrypted), so that the
    // handler learns the file's real version; a catalog inside an object
    // stream can only be read once the keys exist, and such a file is 1.5 or
    // later already.
    PDFVersion version = headerVersion;
    if (m_format.CRTStreams && version < PDF_1_5)
      version = PDF_1_5;
    const CRTEntry rootEntry = CRTGetObjEntry(m_rootID);
    if (m_encrypt && rootEntry.Container != 0) {
      m_format.Version = version;
      SetUpEncryption();
      ReadCatalogVersion(headerVersion);
      if (m_format.CRTStreams && m_format.Version < PDF_1_5)
        m_format.Version = PDF_1_5;
      if (m_format.Version != version)
        SetUpEncryption(); // tell the handler the version the document has
    } else {
      m_format.Version = PDF_1_7; // the version every parser of the load used
      ReadCatalogVersion(headerVersion);
      if (m_format.CRTStreams && m_format.Version < PDF_1_5)
        m_format.Version = PDF_1_5;
      if (m_encrypt)
        SetUpEncryption();
    }

    // An information dictionary that is one object with another structure
    // (the page tree, the form dictionary) would have /Producer and /ModDate
    // stamped into that structure by a save: the document gets one of its
    // own, with the information entries found there, written by the next
    // save like an object the repair made.
    ObjectPtr sharedInfo;
    if (m_infoID.IsValid() && !m_strict && CheckIfIndirectObjectExists(m_infoID))
      sharedInfo = InfoSharedWithAnotherStructure();
    if (sharedInfo) {
      const bool modified = m_modified;
      m_infoID = CRTGetFreeEntry(m_options.ReuseFreeObjNos);
      m_modified = modified;
      m_repairObjects[m_infoID.number] = sharedInfo;
    } else if (m_infoID.IsValid() && (m_strict || CheckIfIndirectObjectExists(m_infoID))) {
      m_infoWritten = true;
    } else {
      // An /Info that names no object of the table could never be written:
      // every save stamps the information dictionary, and writing under a
      // number the table does not hold fails. It gets a new number like a
      // missing one.
      // Reserving the number is bookkeeping for the next save, which writes
      // the dictionary with whatever else changed: opening alone leaves the
      // document unmodified, so that saving a file nobody edited changes
      // nothing in it.
      const bool modified = m_modified;
      m_infoID = CRTGetFreeEntry(m_options.ReuseFreeObjNos);
      m_modified = modified;
    }
  } catch (...) {
    ReleaseDocumentID(m_documentID);
    m_documentID = 0;
    throw;
  }
}

void Document::ReadCatalogVersion(PDFVersion headerVersion) {
  using namespace DocumentOpenDetail;
  // The catalog may raise the version from 1.4 on (/Version exists since 1.4).
  PDFVersion version = headerVersion;
  if (headerVersion >= PDF_1_4) {
    const ObjectPtr catalog = ReadIndirectObjectInternal(m_rootID, true, true, false);
    ObjectPtr value;
    if (catalog->type == Object::Type::Dictionary || catalog->type == Object::Type::Stream)
      value = catalog->dictionary.Get("Version");
    if (value && value->type == Object::Type::Reference) {
      if (m_strict) {
        value = ReadIndirectObjectInternal(value->id, false, true, false);
      } else {
        // An optional entry: one that cannot be read is dropped.
        try {
          value = ReadIndirectObjectInternal(value->id, false, true, false);
        } catch (const KOB::Errors&) {
          Warn("catalog /Version names an object that cannot be read: ignored");
          value.reset();
        }
      }
    }
    if (value && value->type == Object::Type::Name) {
      // An optional entry: in lenient mode a version text this library does
      // not know is dropped rather than failing the whole file.
      PDFVersion named = version;
      if (m_strict) {
        named = ParseVersion(value->text, false);
      } else {
        try {
          named = ParseVersion(value->text, false);
        } catch (const KOB::Errors&) {
          Warn("catalog /Version /" + value->text + " is not a version from 1.0 to 1.7: ignored");
        }
      }
      version = std::max(version, named);
    } else if (value && value->type != Object::Type::Null) {
      if (m_strict)
        MUZ_THROW(ERR_PDF_SYNTAX, L"catalog /Version is not a name", static_cast<int32_t>(value->type));
      Warn("catalog /Version is not a name: ignored");
    }
  }
  m_format.Version = version;
}

void Document::SetUpEncryption() {
  if (!m_securityHandler)
    MUZ_THROW(ERR_PDF_NO_SEC_HANDLER);
  ObjectPtr dictionary;
  if (m_encrypt->type == Object::Type::Reference) {
    // An encryption dictionary inside an object stream could only be read by
    // decrypting its container with the keys it is needed for.
    const CRTEntry& entry = CRTGetObjEntry(m_encrypt->id);
    if (entry.Container != 0)
      MUZ_THROW(ERR_PDF_STRUCTURE, m_encrypt->id.number, L"encryption dictionary inside an object stream");
    dictionary = ReadIndirectObjectInternal(m_encrypt->id, true, false, false);
  } else {
    dictionary = std::make_shared<Object>(*m_encrypt);
  }
  if (dictionary->type != Object::Type::Dictionary)
    MUZ_THROW(ERR_PDF_SYNTAX, L"/Encrypt is not a dictionary", static_cast<int32_t>(dictionary->type));

  m_cryptV = 0;
  m_cryptFilters.reset();
  m_stmF = m_strF = m_eff = "Identity";
  m_cryptMetadata = true;
  ConstObjectPtr v = dictionary->dictionary.Get("V");
  if (v) {
    if (v->type != Object::Type::Number)
      MUZ_THROW(ERR_PDF_SYNTAX, L"/V is not a number");
    int64_t value = 0;
    try {
      value = v->ToInt();
    } catch (const KOB::Errors&) {
      MUZ_THROW(ERR_PDF_SYNTAX, L"/V", v->text);
    }
    if (value < 1 || value > 4)
      MUZ_THROW(ERR_PDF_SYNTAX, L"/V", value);
    if (m_strict && ((value >= 3 && m_format.Version <= PDF_1_3) || (value == 4 && m_format.Version <= PDF_1_4)))
      MUZ_THROW(ERR_PDF_UNSUPPORTED_FEATURE, L"/V", value);
    m_cryptV = static_cast<uint8_t>(value);
  }
  if (m_cryptV == 4) {
    ObjectPtr cf = dictionary->dictionary.Get("CF");
    if (cf) {
      if (cf->type == Object::Type::Dictionary) {
        m_cryptFilters = cf;
      } else if (m_strict) {
        MUZ_THROW(ERR_PDF_SYNTAX, L"/CF is not a dictionary");
      } else {
        // Lenient: an optional entry of the wrong kind is dropped; the file
        // then defines no crypt filter of its own.
        Warn("/CF of the encryption dictionary is not a dictionary: ignored");
      }
    }
    const char* const keys[3] = {"StmF", "StrF", "EFF"};
    std::string* const targets[3] = {&m_stmF, &m_strF, &m_eff};
    bool effGiven = false;
    for (int i = 0; i < 3; ++i) {
      ConstObjectPtr name = dictionary->dictionary.Get(keys[i]);
      if (!name)
        continue;
      if (name->type != Object::Type::Name)
        MUZ_THROW(ERR_PDF_SYNTAX, keys[i]);
      *targets[i] = name->text;
      if (i == 2)
        effGiven = true;
    }
    if (!effGiven)
      m_eff = m_stmF;
    // A flag of another kind is the handler's to refuse.
    const ConstObjectPtr metadata = dictionary->dictionary.Get("EncryptMetadata");
    if (metadata && metadata->type == Object::Type::Boolean)
      m_cryptMetadata = metadata->ToBoolean();
    // Embedded files under a crypt filter of their own are not read.
    if (m_eff != m_stmF)
      MUZ_THROW(ERR_NOT_IMPLEMENTED, L"/EFF differs from /StmF", m_eff);
  }
  if (const ConstObjectPtr length = dictionary->dictionary.Get("Length")) {
    int64_t bits = 0;
    if (length->type == Object::Type::Number) {
      try {
        bits = length->ToInt();
      } catch (const KOB::Errors&) {
        bits = 0;
      }
    }
    if (bits < 40 || bits > 128 || bits % 8 != 0)
      Warn("encryption dictionary /Length is not a key length from 40 to 128 bits: ignored");
  }
  m_securityHandler->OnDocumentOpen(*dictionary, m_format.Version, m_fileID0, m_fileID1, m_cryptV);
  m_fileKey.clear();
  if (m_cryptV != 4)
    m_securityHandler->GetDefaultEncryptionKey(m_fileKey);
}

bool Document::IsOtherThanCatalog(const Object& catalog) {
  if (catalog.type != Object::Type::Dictionary)
    return true;
  const ConstObjectPtr type = catalog.dictionary.Get("Type");
  return type && type->type == Object::Type::Name && type->text != "Catalog";
}

ObjectPtr Document::InfoSharedWithAnotherStructure() const {
  ObjectPtr info;
  try {
    info = ReadIndirectObjectInternal(m_infoID, false, false, true);
  } catch (const KOB::Errors&) {
    return ObjectPtr(); // read as the default information dictionary anyway
  }
  if (info->type != Object::Type::Dictionary)
    return ObjectPtr();
  bool shared = m_infoID == m_rootID || info->dictionary.Contains("Type") || info->dictionary.Contains("Kids") ||
                info->dictionary.Contains("Parent") || info->dictionary.Contains("Fields");
  if (!shared) {
    // Named by the catalog under some key (/AcroForm, /Pages, ...).
    try {
      const ObjectPtr catalog = ReadIndirectObjectInternal(m_rootID, true, true, false);
      if (catalog->type == Object::Type::Dictionary)
        for (const auto& item : catalog->dictionary)
          if (item.value && item.value->type == Object::Type::Reference && item.value->id == m_infoID)
            shared = true;
    } catch (const KOB::Errors&) {
    }
  }
  if (!shared)
    return ObjectPtr();
  ObjectPtr own = std::make_shared<Object>();
  own->MakeDictionary();
  for (const char* key :
       {"Title", "Author", "Subject", "Keywords", "Creator", "Producer", "CreationDate", "ModDate", "Trapped"}) {
    const ConstObjectPtr value = info->dictionary.Get(key);
    if (value && (value->type == Object::Type::String || (value->type == Object::Type::Name && !strcmp(key, "Trapped"))))
      own->dictionary.Set(key, std::make_shared<Object>(*value));
  }
  return own;
}

void Document::CRTLoad(KOB::ProgressMonitor* monitor) {
  using namespace DocumentOpenDetail;
  Reader reader(m_stream, this, m_format.Version, m_strict);
  const int64_t startxref = m_stream->FindString("startxref", 0, -1, IO::InputStream::Backward);
  bool repair = false;
  if (startxref < 0) {
    if (m_strict)
      MUZ_THROW(ERR_PDF_STRUCTURE, L"no \"startxref\"");
    repair = true;
  } else {
    // What follows "startxref" is read outside the fallback: a file that
    // says where its table is in a form we cannot read is not repaired.
    reader.SetStreamPos(startxref);
    reader.Read(false, false);
    const ObjectPtr value = reader.Read(false, false);
    if (!IsNumber(value))
      MUZ_THROW(ERR_PDF_SYNTAX, value->text, startxref);
    m_lastXRefPos = IntegerOf(*value, startxref);
    try {
      // Every section is read once: a /Prev that leads back to a section
      // already read is damage, not a reason to read for ever.
      std::unordered_set<int64_t> visited;
      int64_t pos = m_lastXRefPos;
      while (pos != -1) {
        if (!visited.insert(pos).second)
          MUZ_THROW(ERR_PDF_STRUCTURE, pos, L"cross-reference chain comes back to a section");
        pos = CRTLoadNormal(pos, monitor);
      }
    } catch (const KOB::Errors&) {
      // A cancelled report lands here too: the repair's own reports end the
      // open when the monitor still asks to stop.
      m_lastXRefPos = -1;
      if (m_strict)
        throw;
      repair = true;
    }
  }
  if (repair) {
    m_repaired = true;
    // Whatever a read during the load found is found again by the repair.
    m_recoveryScanned = false;
    m_recoveryTable.clear();
    m_recovered.clear();
    CRTLoadDamaged(monitor);
  }
  CompleteLoadedTable();
}

void Document::CompleteLoadedTable() {
  // Entry 0 heads the free list: free, generation 65535, whatever the file said.
  const CRTEntry head(ObjID(0, ObjID::InvalidGeneration), 0, 0, false, true);
  if (!m_crtUnsorted) {
    m_crtUnsorted = true; // CRTFind through the index below
    m_crtLoadIndex.clear();
    for (size_t i = 0; i < m_crt.size(); ++i)
      m_crtLoadIndex[m_crt[i].ID.number] = i;
  }
  const size_t zero = CRTFind(0);
  if (zero == static_cast<size_t>(-1))
    m_crt.push_back(head);
  else
    m_crt[zero] = head;
  // A table read from one cross-reference stream or section is mostly in
  // order already (entry 0, added last, aside): the part out of order is
  // sorted and merged in. Object numbers are unique here, so the result is
  // the order a sort of the whole gives.
  const auto sortedEnd = std::is_sorted_until(m_crt.begin(), m_crt.end());
  if (sortedEnd != m_crt.end()) {
    std::sort(sortedEnd, m_crt.end());
    std::inplace_merge(m_crt.begin(), sortedEnd, m_crt.end());
  }
  m_crtUnsorted = false;
  std::unordered_map<ObjNo, size_t>().swap(m_crtLoadIndex);

  // The objects of one stream come in runs: each run is listed once.
  for (const CRTEntry& e : m_crt)
    if (e.Container != 0 && (m_internalObjNos.empty() || m_internalObjNos.back() != e.Container))
      m_internalObjNos.push_back(e.Container);
  std::sort(m_internalObjNos.begin(), m_internalObjNos.end());
  m_internalObjNos.erase(std::unique(m_internalObjNos.begin(), m_internalObjNos.end()), m_internalObjNos.end());
}

int64_t Document::CRTLoadNormal(int64_t pos, KOB::ProgressMonitor* monitor) {
  using namespace DocumentOpenDetail;
  const int64_t size = m_stream->GetSize();
  if (pos >= size)
    MUZ_THROW(ERR_PDF_STRUCTURE, pos, L"section offset beyond the end of the file");
  Reader reader(m_stream, this, m_format.Version, m_strict);
  reader.SetStreamPos(pos);
  ObjectPtr first = reader.Read(false, false);
  if (!IsKeyword(first, "xref"))
    return CRTLoadCRTStream(pos, monitor);

  // Marks the table as being loaded even when this section adds nothing.
  if (!m_crtUnsorted) {
    m_crtUnsorted = true;
    m_crtLoadIndex.clear();
    for (size_t i = 0; i < m_crt.size(); ++i)
      m_crtLoadIndex[m_crt[i].ID.number] = i;
  }

  ObjNo n = 0;
  bool firstEntry = true;
  int64_t lastInUse = -1;
  std::unique_ptr<KOB::ProgressReporter> progress(new KOB::ProgressReporter(nullptr, 0, 0));
  bool trailer = false;
  for (;;) {
    ObjectPtr t1 = reader.Read(false, false);
    if (!IsNumber(t1)) {
      trailer = IsKeyword(t1, "trailer");
      break;
    }
    ObjectPtr t2 = reader.Read(false, false);
    if (!IsNumber(t2)) {
      trailer = IsKeyword(t2, "trailer");
      break;
    }
    const int64_t mark = reader.GetStreamPos();
    ObjectPtr t3 = reader.Read(false, false);
    const int64_t v1 = IntegerOf(*t1, mark);
    const int64_t v2 = IntegerOf(*t2, mark);
    if (IsNumber(t3)) {
      // A subsection header: first number and count. The count only sizes the
      // table and the progress range, and never beyond what the rest of the
      // file can hold.
      if (v1 < 0 || static_cast<uint64_t>(v1) > ObjID::MaxNumber || v2 < 0)
        MUZ_THROW(ERR_PDF_SYNTAX, mark, v1, v2, L"bad subsection header");
      n = static_cast<ObjNo>(v1);
      const int64_t room = std::min<int64_t>(v2, (size - mark) / kMinClassicEntryBytes + 1);
      m_crt.reserve(m_crt.size() + static_cast<size_t>(room));
      m_crtLoadIndex.reserve(m_crt.size() + static_cast<size_t>(room));
      progress.reset();
      progress.reset(new KOB::ProgressReporter(monitor, v1 - 1, v1 + room - 1));
      reader.SetStreamPos(mark);
      continue;
    }
    if (n > ObjID::MaxNumber)
      MUZ_THROW(ERR_PDF_SYNTAX, mark, n, L"object number too large");
    const uint16_t generation = static_cast<uint16_t>(v2);
    if (IsKeyword(t3, "n")) {
      if (n != 0) {
        if (v1 == lastInUse)
          MUZ_THROW(ERR_PDF_SYNTAX, mark, n, v1, L"two objects at one offset");
        if (v1 == 0) {
          if (m_strict)
            MUZ_THROW(ERR_PDF_SYNTAX, mark, n, L"object at offset 0");
          CRTAddEntry(CRTEntry(ObjID(n, generation), 0, 0, false, true), false);
        } else {
          // An offset past the end is kept as such (reading it fails and
          // the object is looked for elsewhere).
          CRTAddEntry(CRTEntry(ObjID(n, generation), 0, v1, true, false), false);
          lastInUse = v1;
        }
      }
    } else if (IsKeyword(t3, "f")) {
      if (n != 0) {
        if (firstEntry && v2 == 65535) {
          // The header gave a wrong first number for the free-list head.
          if (m_strict)
            MUZ_THROW(ERR_PDF_STRUCTURE, mark, n, L"free-list head numbered other than 0");
          n = 0;
        } else {
          CRTAddEntry(CRTEntry(ObjID(n, generation), 0, v1, false, false), false);
        }
      }
    } else if (IsKeyword(t3, "trailer")) {
      trailer = true;
      break;
    } else {
      MUZ_THROW(ERR_PDF_STRUCTURE, t3->text, mark);
    }
    progress->SetProgress(static_cast<int64_t>(n));
    ++n;
    firstEntry = false;
  }
  progress.reset();
  if (!trailer)
    return -1;

  ObjectPtr dictionary = reader.Read(false, true);
  int64_t xrefStm = -1;
  const int64_t prev = CRTReadTrailerDic(*dictionary, xrefStm);
  if (xrefStm != -1) {
    m_hybridXRef = true;
    CRTLoadCRTStream(xrefStm, monitor);
  }
  return prev;
}

int64_t Document::CRTReadTrailerDic(const Object& trailer, int64_t& xrefStm) {
  xrefStm = -1;
  const bool isDictionary = trailer.type == Object::Type::Dictionary || trailer.type == Object::Type::Stream;
  auto get = [&](const char* key) -> ConstObjectPtr {
    if (!isDictionary)
      return ConstObjectPtr();
    ConstObjectPtr value = trailer.dictionary.Get(key);
    return value;
  };
  if (!m_trailerRead) {
    if (m_rootID.number == 0) {
      ConstObjectPtr root = get("Root");
      if (root) {
        if (root->type != Object::Type::Reference)
          MUZ_THROW(ERR_PDF_STRUCTURE, L"/Root is not a reference", static_cast<int32_t>(root->type));
        m_rootID = root->id;
      }
    }
    if (!m_encrypt) {
      ConstObjectPtr encrypt = get("Encrypt");
      // /Encrypt null says "not encrypted" like an absent key.
      if (encrypt && encrypt->type != Object::Type::Null) {
        if (encrypt->type == Object::Type::Reference)
          AddInternalObjNo(encrypt->id.number);
        else if (encrypt->type != Object::Type::Dictionary)
          MUZ_THROW(ERR_PDF_STRUCTURE, L"/Encrypt", static_cast<int32_t>(encrypt->type));
        m_encrypt = std::make_shared<Object>(*encrypt);
      }
    }
    if (m_infoID.number == 0) {
      ConstObjectPtr info = get("Info");
      if (info && info->type == Object::Type::Reference)
        m_infoID = info->id;
      else if (info && m_strict)
        MUZ_THROW(ERR_PDF_STRUCTURE, L"/Info is not a reference", static_cast<int32_t>(info->type));
      else if (info)
        Warn("trailer /Info is not a reference: ignored");
    }
    if (m_fileID0.empty()) {
      ConstObjectPtr id = get("ID");
      if (id) {
        ObjectPtr copy = std::make_shared<Object>(*id);
        // Identifiers need not be 16 bytes long (some producers write 32),
        // and the first one enters the key of an encrypted file as it is:
        // lenient mode takes any two non-empty strings rather than refusing
        // the right password later.
        auto twoStrings = [&copy] {
          if (copy->type != Object::Type::Array || copy->array.Size() != 2)
            return false;
          for (uint64_t i = 0; i < 2; ++i) {
            const ObjectPtr& e = copy->array[i];
            if (!e || e->type != Object::Type::String || e->text.empty())
              return false;
          }
          return true;
        };
        if (IsValidID(copy) || (!m_strict && twoStrings())) {
          m_fileID0 = copy->array[0]->text;
          m_fileID1 = copy->array[1]->text;
        } else if (m_strict) {
          MUZ_THROW(ERR_PDF_STRUCTURE, L"/ID is not two 16-byte strings");
        } else {
          Warn("trailer /ID is not two strings: ignored");
        }
      }
    }
  }
  m_trailerRead = true;

  int64_t prev = -1;
  ConstObjectPtr prevValue = get("Prev");
  if (prevValue) {
    if (prevValue->type == Object::Type::Number)
      prev = DocumentOpenDetail::IntegerOf(*prevValue, -1);
    else if (m_strict)
      MUZ_THROW(ERR_PDF_SYNTAX, L"/Prev is not a number");
  }
  ConstObjectPtr stm = get("XRefStm");
  if (stm) {
    if (stm->type == Object::Type::Number)
      xrefStm = DocumentOpenDetail::IntegerOf(*stm, -1);
    else if (m_strict)
      MUZ_THROW(ERR_PDF_SYNTAX, L"/XRefStm is not a number");
  }
  return prev;
}

} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
