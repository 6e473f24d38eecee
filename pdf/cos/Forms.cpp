// FDF files: a new file, the cross-reference table in memory, and reading,
// writing and saving objects.
#include "pdf/cos/Forms.h"

#include "common/ProgressReporter.h"
#include "pdf/Raise.h"
#include "pdf/cos/Object.h"
#include "pdf/cos/Reader.h"
#include "pdf/cos/Writer.h"

#include <algorithm>
#include <cstdio>
#include <memory>

namespace Brevanteclor {
namespace MUZ {
namespace COS {

namespace FormsDetail {

const char kFormsHeader[] = "%FDF-1.2\r\n%\xE2\xE3\xCF\xD3\r\n";
// The first line takes 10 bytes with its line end and the second 7, so 17 leaves out the literal's
// closing NUL.
const size_t kFormsHeaderLength = 17;
const size_t kFormsReservedEntries = 5000;
// The largest count of unused numbers that CRTSave agrees to fill in below the highest object
// number.
const ObjNo kFormsMaxGapEntries = 1000000;

bool IsFormsWhiteSpace(char c) { return c == '\0' || c == '\t' || c == '\n' || c == '\f' || c == '\r' || c == ' '; }

std::string FormsDecimal(uint64_t value) { return std::to_string(value); }

// One 20-byte table entry.
std::string FormsEntryLine(const CRTEntry& entry) {
  char line[32];
  // A negative position prints as 0, and the modulo below holds the number to ten digits. The line
  // is then 10 + 1 + 5 + 1 + 1 + 2 = 20 characters, the fixed width the return relies on.
  const unsigned long long position = entry.Pos < 0 ? 0ULL : static_cast<unsigned long long>(entry.Pos);
  std::snprintf(line, sizeof line, "%010llu %05u %c\r\n", position % 10000000000ULL,
                static_cast<unsigned>(entry.ID.generation), entry.IsInUse() ? 'n' : 'f');
  return std::string(line, 20);
}

} // namespace FormsDetail

Forms::Forms(IO::Stream::Ptr stream, bool strict, const Format& format, const Compression& compression, ObjID root)
    : m_strict(strict), m_root(0, 0), m_stream(stream), m_format(format), m_compression(compression) {
  // The header must stand at offset 0 and everything after it is appended, so only an empty,
  // writable stream will do.
  if (!m_stream || m_stream->IsReadOnly() || m_stream->GetSize() != 0)
    MUZ_THROW(ERR_WRONG_PARAM);
  if (root.IsValid() && root.generation != 0)
    MUZ_THROW(ERR_WRONG_PARAM, FormsDetail::FormsDecimal(root.number), FormsDetail::FormsDecimal(root.generation));
  m_table.reserve(FormsDetail::kFormsReservedEntries);
  Append(std::string(FormsDetail::kFormsHeader, FormsDetail::kFormsHeaderLength));
  // Entry 0 is free from the start and becomes the head of the free list that CRTSave links. It
  // also makes table index and object number agree while there are no gaps, which CRTGetFreeEntry
  // counts on.
  m_table.push_back(CRTEntry(ObjID(0, ObjID::InvalidGeneration), 0, 0, false, true));
  if (root.IsValid()) {
    CRTGetFreeEntry(root);
    m_root = root;
  } else {
    // With only entry 0 in the table this picks 1 0.
    m_root = CRTGetFreeEntry();
  }
}

Forms::~Forms() {}

// Writes at the current end, so a size read just before the call is the offset at which the bytes
// land.
void Forms::Append(const std::string& bytes) { m_stream->PutChars(m_stream->GetSize(), bytes); }

std::string Forms::GetVersionStr(Version version) {
  if (version != FDF_1_2)
    MUZ_THROW(ERR_WRONG_PARAM, FormsDetail::FormsDecimal(static_cast<uint64_t>(static_cast<int64_t>(version))));
  return "1.2";
}

Forms::Version Forms::GetVersionInt(const std::string& text) {
  if (text != "1.2")
    MUZ_THROW(ERR_WRONG_PARAM, text);
  return FDF_1_2;
}

// ---- table ----

// The table is sorted by object number whenever these run, so a binary
// search finds the run of entries with one number.
CRTEntry& Forms::CRTGetEntry(ObjNo number) {
  // Returns a reference into m_table, which is good only until the next insertion or the swap in
  // CRTSave.
  auto it = std::lower_bound(m_table.begin(), m_table.end(), CRTEntry(ObjID(number, 0), 0, 0, false, false));
  if (it == m_table.end() || it->ID.number != number)
    MUZ_THROW(ERR_OBJECT_NOT_FOUND);
  return *it;
}

const CRTEntry& Forms::CRTGetObjEntry(const ObjID& id) const {
  // Walks all entries with this number, because a match must be in use and have the same
  // generation too. A free entry counts as not found.
  for (auto it = std::lower_bound(m_table.begin(), m_table.end(), CRTEntry(id, 0, 0, false, false));
       it != m_table.end() && it->ID.number == id.number; ++it)
    if (it->IsInUse() && it->ID == id)
      return *it;
  MUZ_THROW(ERR_OBJECT_NOT_FOUND);
}

// Called once the object's bytes are in the stream. Marking the entry changed is what puts it into
// the next cross-reference section.
void Forms::CRTSetObjPos(const ObjID& id, int64_t position) {
  for (auto it = std::lower_bound(m_table.begin(), m_table.end(), CRTEntry(id, 0, 0, false, false));
       it != m_table.end() && it->ID.number == id.number; ++it) {
    if (it->ID != id)
      continue;
    if (!it->IsInUse())
      break;
    it->Pos = position;
    it->Container = 0;
    it->SetChanged();
    return;
  }
  MUZ_THROW(ERR_OBJECT_NOT_FOUND);
}

// Finds the lowest number with no entry: in a table without gaps entry i has number i, so the
// first larger number shows a hole. With 0, 1, 3 the test succeeds at i = 2 and 2 0 is inserted
// there, which keeps the table sorted. Without a hole the number after the last is used. Free
// entries that already stand in the table are not handed out.
ObjID Forms::CRTGetFreeEntry() {
  for (size_t i = 0; i < m_table.size(); ++i) {
    if (m_table[i].ID.number > i) {
      const ObjID id(i, 0);
      m_table.insert(m_table.begin() + static_cast<std::ptrdiff_t>(i), CRTEntry(id, 0, 0, true, true));
      return id;
    }
  }
  const ObjNo last = m_table.empty() ? 0 : m_table.back().ID.number;
  if (last >= ObjID::MaxNumber)
    MUZ_THROW(ERR_PDF_CRT_TABLE_FULL);
  const ObjID id(last + 1, 0);
  m_table.push_back(CRTEntry(id, 0, 0, true, true));
  return id;
}

// Claims one given identifier. A number not in the table is inserted at its sorted place; an
// existing entry is taken over only if it is free and its generation is not above the one asked
// for. So a free 5 0 can be claimed as 5 0, but a free 5 1 cannot.
void Forms::CRTGetFreeEntry(const ObjID& id) {
  if (!id.IsValid())
    MUZ_THROW(ERR_WRONG_PARAM);
  auto it = std::lower_bound(m_table.begin(), m_table.end(), CRTEntry(id, 0, 0, false, false));
  if (it == m_table.end() || it->ID.number != id.number) {
    m_table.insert(it, CRTEntry(id, 0, 0, true, true));
    return;
  }
  if (it->IsInUse() || it->ID.generation > id.generation)
    MUZ_THROW(ERR_WRONG_PARAM);
  *it = CRTEntry(id, 0, 0, true, true);
}

void Forms::GetExistingIndirectObjects(std::vector<ObjID>& out, size_t first, size_t maximum) const {
  out.clear();
  // The start is a table position, not an object number, and free entries such as entry 0 count as
  // positions too.
  if (first >= m_table.size())
    return;
  if (maximum == 0)
    maximum = m_table.size();
  out.reserve(std::min(maximum, m_table.size() - first) + 1);
  // The walk ends once the output holds more than the maximum: at most one
  // identifier beyond it is listed.
  for (size_t i = first; i < m_table.size() && out.size() <= maximum; ++i)
    if (m_table[i].IsInUse())
      out.push_back(m_table[i].ID);
}

// ---- objects ----

ObjID Forms::CreateIndirectObject() { return CRTGetFreeEntry(); }

void Forms::CreateIndirectObject(const ObjID& id) {
  if (id.generation != 0)
    MUZ_THROW(ERR_WRONG_PARAM, FormsDetail::FormsDecimal(id.number), FormsDetail::FormsDecimal(id.generation));
  CRTGetFreeEntry(id);
}

bool Forms::CheckIfIndirectObjectExists(const ObjID& id) const {
  // Identifiers that cannot name an object answer false, while the next test raises for other
  // nonzero generations. The order matters: the invalid generation would otherwise raise as well.
  if (id.number == 0 || id.number > ObjID::MaxNumber || id.generation == ObjID::InvalidGeneration)
    return false;
  if (id.generation != 0)
    MUZ_THROW(ERR_WRONG_PARAM, FormsDetail::FormsDecimal(id.number), FormsDetail::FormsDecimal(id.generation));
  try {
    CRTGetObjEntry(id);
    return true;
  } catch (const KOB::Errors& errors) {
    // Only the missing entry turns into false; other errors go on to the caller.
    if (errors.IsLastError(ERR_OBJECT_NOT_FOUND))
      return false;
    throw;
  }
}

void Forms::WriteIndirectObject(const ObjID& id, const Object& object) {
  if (id.generation != 0)
    MUZ_THROW(ERR_WRONG_PARAM, FormsDetail::FormsDecimal(id.number), FormsDetail::FormsDecimal(id.generation));
  if (!CheckIfIndirectObjectExists(id))
    MUZ_THROW(ERR_OBJECT_NOT_FOUND, FormsDetail::FormsDecimal(id.number));
  // Finalize refuses to run until the root has been written, and this branch is where that is
  // recorded. A root that is no dictionary, or already has the right /Version name, is written
  // unchanged.
  if (id == m_root) {
    const std::string version = GetVersionStr(m_format.version);
    ConstObjectPtr current = object.type == Object::Type::Dictionary ? object.dictionary.Get("Version") : nullptr;
    if (object.type == Object::Type::Dictionary &&
        !(current && current->type == Object::Type::Name && current->text == version)) {
      // The caller's object is const, so the key is set on a copy.
      Object copy(object);
      copy.dictionary.Set("Version", std::make_shared<Object>(version, true));
      WriteIndirectObjectInternal(id, copy);
    } else {
      WriteIndirectObjectInternal(id, object);
    }
    // Set after the write, so a first root write that fails does not open the way to Finalize.
    m_rootWritten = true;
    return;
  }
  WriteIndirectObjectInternal(id, object);
}

// Appends the object at the end of the stream and then points its table entry there. Writing the
// same identifier again leaves the earlier bytes in the file, but the table leads to the newest
// ones.
void Forms::WriteIndirectObjectInternal(const ObjID& id, const Object& object) {
  if (!id.IsValid() || object.type == Object::Type::Reference)
    MUZ_THROW(ERR_WRONG_PARAM);
  if (m_stream->IsReadOnly())
    MUZ_THROW(ERR_FILE_READ_ONLY);
  // Checked before anything is appended, so that a refused write leaves no
  // stray header line behind.
  CRTGetObjEntry(id);
  const int64_t size = m_stream->GetSize();
  std::string header;
  // Without a separator the object number could run into the last token of the data before it.
  if (size > 0 && !FormsDetail::IsFormsWhiteSpace(m_stream->GetChar(size - 1)))
    header = "\r\n";
  // The table must point at the first digit of the number, past the separator. With a size of 100
  // and no white space at the end, the line break takes bytes 100 and 101 and the position is 102.
  const int64_t position = size + static_cast<int64_t>(header.size());
  header += FormsDetail::FormsDecimal(id.number) + " " + FormsDetail::FormsDecimal(id.generation) + " obj\r\n";
  // A write that fails half-way (an object nested too deeply, a full
  // stream) is cut off again, so no partial object stays in the file.
  try {
    Append(header);
    Writer writer(m_stream, PDF_1_2);
    // The writer keeps its own position, so it is moved behind the header just appended.
    writer.SetStreamPos(m_stream->GetSize());
    writer.Write(object, nullptr);
    Append("\r\nendobj\r\n");
  } catch (...) {
    try {
      // A failure to shorten the stream is swallowed so that the error raised below is the one
      // that stopped the write.
      m_stream->Resize(size, '\0');
    } catch (...) {
    }
    throw;
  }
  // Done last, so a failed write leaves the entry at its previous position.
  CRTSetObjPos(id, position);
}

ObjectPtr Forms::ReadIndirectObjectInternal(const ObjID& id) const {
  if (!id.IsValid())
    MUZ_THROW(ERR_WRONG_PARAM);
  const CRTEntry& entry = CRTGetObjEntry(id);
  Reader reader(m_stream, nullptr, PDF_1_2, m_strict);
  if (entry.Pos < 0 || entry.Pos >= m_stream->GetSize())
    MUZ_THROW(ERR_PDF_STRUCTURE);
  reader.SetStreamPos(entry.Pos);
  // The number, generation and "obj" keyword read at the offset must match the identifier, so a
  // wrong table position raises instead of returning some other object.
  ObjectPtr number = reader.Read(false, false);
  if (number->type != Object::Type::Number || number->ToInt() != static_cast<int64_t>(id.number))
    MUZ_THROW(ERR_PDF_STRUCTURE);
  ObjectPtr generation = reader.Read(false, false);
  if (generation->type != Object::Type::Number || generation->ToInt() != id.generation)
    MUZ_THROW(ERR_PDF_STRUCTURE);
  ObjectPtr keyword = reader.Read(false, false);
  if (keyword->type != Object::Type::Unset || keyword->text != "obj")
    MUZ_THROW(ERR_PDF_STRUCTURE);
  ObjectPtr value = reader.Read(false, true);
  // A bare keyword reads as Unset, so an object with "endobj" where its value belongs is refused.
  if (value->type == Object::Type::Unset)
    MUZ_THROW(ERR_PDF_STRUCTURE);
  RemoveMissingReferences(*value);
  // Only strict mode insists on the closing "endobj"; otherwise what follows the value is not
  // looked at.
  if (m_strict) {
    ObjectPtr end = reader.TryRead(false, false);
    if (!end || end->type != Object::Type::Unset || end->text != "endobj")
      MUZ_THROW(ERR_PDF_STRUCTURE);
  }
  return value;
}

// Works in place through nested arrays and dictionaries. References that resolve are kept but not
// followed, so objects that refer to each other cause no endless recursion.
void Forms::RemoveMissingReferences(Object& object) const {
  auto missing = [this](const ObjectPtr& value) {
    return value && value->type == Object::Type::Reference && !CheckIfIndirectObjectExists(value->id);
  };
  if (object.type == Object::Type::Array) {
    for (uint64_t i = 0; i < object.array.Size(); ++i) {
      ObjectPtr& element = object.array[i];
      if (missing(element))
        element = std::make_shared<Object>(nullptr);
      else if (element)
        RemoveMissingReferences(*element);
    }
  } else if (object.type == Object::Type::Dictionary || object.type == Object::Type::Stream) {
    // The keys are gathered first and erased after the loop, because erasing would disturb the
    // walk over the dictionary.
    std::vector<std::string> gone;
    for (const DicItem& item : object.dictionary) {
      if (missing(item.value))
        gone.push_back(item.key);
      else if (item.value)
        RemoveMissingReferences(*item.value);
    }
    for (const std::string& key : gone)
      object.dictionary.Erase(key);
  }
}

ObjectPtr Forms::ReadIndirectObject(const ObjID& id) const {
  if (id.generation != 0)
    MUZ_THROW(ERR_WRONG_PARAM, FormsDetail::FormsDecimal(id.number), FormsDetail::FormsDecimal(id.generation));
  if (id != m_root)
    return ReadIndirectObjectInternal(id);
  // The root that cannot be read (not written yet, or damaged) reads as an
  // empty catalog.
  try {
    return ReadIndirectObjectInternal(id);
  } catch (const KOB::Errors&) {
    auto empty = std::make_shared<Object>();
    empty->MakeDictionary();
    return empty;
  }
}

ObjectPtr Forms::GetObject(const ObjID& id) const { return ReadIndirectObject(id); }

// ---- saving ----

void Forms::CRTSave(KOB::ProgressMonitor* monitor) {
  KOB::ProgressReporter progress(monitor, 0, 5);
  progress.SetEnabled(false);

  for (CRTEntry& entry : m_table) {
    // The header occupies offset 0, so position 0 marks an object that was created but never
    // written. It is given up: 5 0 becomes a free 5 1, and no entry in use points at the header.
    if (entry.IsInUse() && entry.Pos == 0) {
      entry.ClearInUse();
      ++entry.ID.generation;
      entry.SetChanged();
    }
  }
  progress.SetProgress(1);

  // For a table of 0, 1, 2, 3 and 2000000 the gap is 2000000 - 5 = 1999995, above the limit, and
  // the save raises. The minimum keeps the subtraction from wrapping when the table has more
  // entries than the highest number.
  const ObjNo highest = m_table.empty() ? 0 : m_table.back().ID.number;
  // Numbers far above the objects there are (a hostile opened file) would
  // make the filled table, and the section, gigabytes long.
  if (highest - std::min<ObjNo>(highest, m_table.size()) > FormsDetail::kFormsMaxGapEntries)
    MUZ_THROW(ERR_PDF_CRT_TABLE_FULL, FormsDetail::FormsDecimal(highest));
  std::vector<CRTEntry> filled;
  filled.reserve(static_cast<size_t>(highest) + 1);
  ObjNo expected = 0;
  // Fills holes with free entries: 0, 3 becomes 0, 1, 2, 3. Afterwards index equals object number,
  // which the section ranges and /Size below depend on. A repeated or unsorted number raises.
  for (const CRTEntry& entry : m_table) {
    if (entry.ID.number < expected)
      MUZ_THROW(ERR_INCONSISTENCY, FormsDetail::FormsDecimal(entry.ID.number));
    for (; expected < entry.ID.number; ++expected)
      filled.push_back(CRTEntry(ObjID(expected, 0), 0, 0, false, false));
    filled.push_back(entry);
    expected = entry.ID.number + 1;
  }
  m_table.swap(filled);
  progress.SetProgress(2);

  // Links the free entries through Pos, which for them holds the next free number instead of an
  // offset. With 0, 3 and 7 free, entry 0 gets 3, entry 3 gets 7 and entry 7 gets 0, which ends
  // the list.
  CRTEntry* previousFree = nullptr;
  for (CRTEntry& entry : m_table) {
    if (entry.IsInUse())
      continue;
    if (previousFree) {
      entry.SetChanged();
      if (previousFree->Pos != static_cast<int64_t>(entry.ID.number)) {
        previousFree->Pos = static_cast<int64_t>(entry.ID.number);
        previousFree->SetChanged();
      }
    }
    previousFree = &entry;
  }
  if (previousFree && previousFree->Pos != 0) {
    previousFree->Pos = 0;
    previousFree->SetChanged();
  }
  progress.SetProgress(3);

  Object trailer;
  trailer.MakeDictionary();
  if (m_format.crossReference)
    trailer.dictionary.Set("Size", std::make_shared<Object>(static_cast<uint64_t>(m_table.size())));
  trailer.dictionary.Set("Root", std::make_shared<Object>(m_root));

  if (m_format.crossReference) {
    // A later section links to the one before it, so that a reader that
    // follows the chain finds the entries this section does not repeat.
    if (m_crossRefPos >= 0)
      trailer.dictionary.Set("Prev", std::make_shared<Object>(m_crossRefPos));
    // Taken before the section is appended, so it is the offset of the "xref" keyword that
    // startxref and a later /Prev give.
    const int64_t position = m_stream->GetSize();
    std::string section = "xref\r\n";
    for (size_t i = 0; i < m_table.size();) {
      if (!m_table[i].IsChanged()) {
        ++i;
        continue;
      }
      // Each run of changed entries forms one subsection headed by its first number and its
      // length. If 0, 1 and 4 changed, the headings are "0 2" and "4 1".
      size_t end = i;
      while (end < m_table.size() && m_table[end].IsChanged())
        ++end;
      section += FormsDetail::FormsDecimal(m_table[i].ID.number) + " " + FormsDetail::FormsDecimal(end - i) + "\r\n";
      for (; i < end; ++i)
        section += FormsDetail::FormsEntryLine(m_table[i]);
    }
    Append(section);
    m_crossRefPos = position;
  }
  Append("trailer\r\n");
  Writer writer(m_stream, PDF_1_2);
  writer.SetStreamPos(m_stream->GetSize());
  writer.Write(trailer, nullptr);
  progress.SetProgress(4);

  // The next save then lists only what changes from here on. Should Finalize still fail, its copy
  // of the table brings the marks back.
  for (CRTEntry& entry : m_table)
    entry.ClearChanged();
  progress.SetProgress(5);
}

bool Forms::Finalize(KOB::ProgressMonitor* monitor) {
  if (m_stream->IsReadOnly())
    MUZ_THROW(ERR_FILE_READ_ONLY);
  KOB::ProgressReporter progress(monitor, 0, 3);
  progress.SetEnabled(false);
  // The trailer names the root, so a file whose root was never written cannot be finished.
  if (!m_rootWritten)
    MUZ_THROW(ERR_OBJ_NOT_SUPPORTED_OPERATION);
  progress.SetProgress(1);

  // An appending save: when any part fails the stream goes back to its old
  // length and the table to its old state, so no half-written trailer stays.
  const int64_t oldSize = m_stream->GetSize();
  // A full copy is needed because CRTSave frees entries, fills gaps, relinks the free list and
  // clears the change marks.
  const std::vector<CRTEntry> oldTable = m_table;
  const int64_t oldCrossRefPos = m_crossRefPos;
  try {
    CRTSave(monitor);
    progress.SetProgress(2);
    std::string end;
    // CRTSave has just set m_crossRefPos to the new section, so this must come after it.
    if (m_format.crossReference)
      end = "\r\nstartxref " + std::to_string(m_crossRefPos);
    end += "\r\n%%EOF\r\n";
    Append(end);
    // Flushed inside the try, so a failure here is rolled back like a failed write.
    m_stream->Flush();
  } catch (...) {
    // The state in memory is restored first, so it is right even if shortening the stream fails.
    m_table = oldTable;
    m_crossRefPos = oldCrossRefPos;
    try {
      m_stream->Resize(oldSize, '\0');
    } catch (...) {
    }
    throw;
  }
  progress.SetProgress(3);
  return true;
}

} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
