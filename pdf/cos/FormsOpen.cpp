// FDF files: opening, loading the cross-reference table and rebuilding it by
// scanning the data.
#include "pdf/cos/Forms.h"

#include "common/ErrorNames.h"
#include "common/ProgressReporter.h"
#include "pdf/Raise.h"
#include "pdf/cos/Object.h"
#include "pdf/cos/Reader.h"

#include <algorithm>
#include <memory>
#include <set>

namespace Brevanteclor {
namespace MUZ {
namespace COS {

namespace FormsOpenDetail {

// Sections followed through /Prev at most; a longer chain is a loop in a
// damaged file.
const int kFormsMaxSections = 1000;

// Takes an int because FormsScanWindow::At answers -1 outside the data; -1 is neither white space
// nor a digit, so scans stop at both ends without a range check of their own.
bool IsFormsOpenWhiteSpace(int c) { return c == 0 || c == 9 || c == 10 || c == 12 || c == 13 || c == 32; }
bool IsFormsOpenDigit(int c) { return c >= '0' && c <= '9'; }

// Byte access for the forward scan: one bulk read per window instead of a
// virtual call per byte.
class FormsScanWindow {
public:
  // The stream is held by reference and must outlive the window. Its size is read once, here.
  explicit FormsScanWindow(const IO::InputStream& stream) : m_stream(stream), m_size(stream.GetSize()) {}
  // The byte at position, -1 outside the data.
  int At(int64_t position) {
    if (position < 0 || position >= m_size)
      return -1;
    // The window starts empty, so the first call inside the data always loads it.
    if (position < m_start || position >= m_start + static_cast<int64_t>(m_window.size())) {
      // Starting 64 bytes early lets CRTBuild step back over an object header without reloading at
      // each byte. For position 70000 the window starts at 69936 and reaches at most to 135471.
      m_start = std::max<int64_t>(0, position - 64);
      const int64_t count = std::min<int64_t>(kWindow, m_size - m_start);
      m_stream.GetChars(m_start, static_cast<size_t>(count), m_window);
    }
    // The cast keeps bytes from 128 up positive, so none can be taken for the -1 that means
    // outside the data.
    return static_cast<unsigned char>(m_window[static_cast<size_t>(position - m_start)]);
  }

private:
  static constexpr int64_t kWindow = 1 << 16;
  const IO::InputStream& m_stream;
  int64_t m_size;
  int64_t m_start = 0;
  std::string m_window;
};

// A null token gives false, so what TryRead returns can be passed in unchecked.
bool IsFormsKeyword(const ObjectPtr& token, const char* keyword) {
  return token && token->type == Object::Type::Unset && token->text == keyword;
}

} // namespace FormsOpenDetail

Forms::Forms(IO::Stream::Ptr stream, bool strict, KOB::ProgressMonitor* monitor)
    : m_strict(strict), m_root(0, 0), m_stream(stream) {
  if (!m_stream || m_stream->GetSize() == 0)
    MUZ_THROW(ERR_WRONG_PARAM);
  m_loadedNumbers.clear();
  // The header has to stand at offset 0; a file with anything before it is refused, in lenient
  // mode too.
  if (m_stream->GetSize() < 8 || m_stream->FindString("%FDF-1.2", 0, 0, IO::InputStream::Forward) != 0)
    MUZ_THROW(ERR_PDF_STRUCTURE);
  CRTLoad(monitor);
  // The root comes from a trailer, read either on the normal path or by the rebuild. Without one
  // there is nothing to read the version from.
  if (!m_root.IsValid())
    MUZ_THROW(ERR_PDF_STRUCTURE);
  m_rootWritten = true;

  // A root that is no dictionary has no /Version: the file is still opened.
  ObjectPtr root = ReadIndirectObjectInternal(m_root);
  ObjectPtr version = root->type == Object::Type::Dictionary ? root->dictionary.Get("Version") : nullptr;
  if (version && version->type == Object::Type::Reference)
    version = ReadIndirectObjectInternal(version->id);
  // A missing or null /Version means 1.2. A value that is neither a name nor null throws in strict
  // mode; otherwise m_format.version is left as it was.
  if (!version || version->type == Object::Type::Null)
    m_format.version = FDF_1_2;
  else if (version->type == Object::Type::Name)
    m_format.version = GetVersionInt(version->text);
  else if (m_strict)
    MUZ_THROW(ERR_PDF_SYNTAX);
}

void Forms::CRTLoad(KOB::ProgressMonitor* monitor) {
  const int64_t found = m_stream->FindString("startxref", -1, -1, IO::InputStream::Backward);
  // Without a startxref, lenient mode goes straight to the rebuild and crossReference is not set
  // here.
  if (found < 0) {
    if (m_strict)
      MUZ_THROW(ERR_PDF_STRUCTURE);
    CRTBuild(monitor);
  } else {
    m_format.crossReference = true;
    Reader reader(m_stream, nullptr, PDF_1_2, m_strict);
    reader.SetStreamPos(found);
    reader.Read(false, false);
    ObjectPtr offset = reader.TryRead(false, false);
    if (!offset || offset->type != Object::Type::Number)
      MUZ_THROW(ERR_PDF_SYNTAX);
    m_crossRefPos = offset->ToInt();
    try {
      // The newest section first; its entries win over those of the
      // sections it links back to with /Prev.
      std::set<int64_t> visited;
      int64_t section = m_crossRefPos;
      while (section >= 0) {
        // insert fails when an offset comes up again, so a section whose /Prev leads back to
        // itself is caught on the second turn.
        if (!visited.insert(section).second || static_cast<int>(visited.size()) > FormsOpenDetail::kFormsMaxSections)
          MUZ_THROW(ERR_PDF_STRUCTURE);
        // Returns the offset of the next older section; a negative value ends the loop.
        section = CRTLoadNormal(section, monitor);
      }
    } catch (const KOB::Errors&) {
      // The offset proved useless, so it is dropped before the rebuild. Entries from sections
      // already read go too, since CRTBuild clears the table, but a root already found stays.
      m_crossRefPos = -1;
      if (m_strict)
        throw;
      CRTBuild(monitor);
    }
  }

  // Neither loading path adds an entry for number 0, so the head of the free list is supplied
  // here, unless the table already has it.
  const bool hasHead = std::any_of(m_table.begin(), m_table.end(), [](const CRTEntry& entry) {
    return !entry.IsInUse() && entry.ID == ObjID(0, ObjID::InvalidGeneration);
  });
  if (!hasHead)
    m_table.push_back(CRTEntry(ObjID(0, ObjID::InvalidGeneration), 0, 0, false, true));
  // Free entries may carry any generation: a save frees the numbers of
  // objects created but never written and raises their generation.
  for (const CRTEntry& entry : m_table)
    if (entry.IsInUse() && entry.ID.generation != 0)
      MUZ_THROW(ERR_PDF_STRUCTURE, std::to_string(entry.ID.number), std::to_string(entry.ID.generation));
  // Sorting moves the entries, so the indexes held in m_loadedNumbers no longer fit and the map
  // must be emptied. CRTAddEntry relies on them and may run only before this point.
  std::stable_sort(m_table.begin(), m_table.end());
  m_loadedNumbers.clear();
}

// Reads one section, three tokens at a time, and returns its /Prev offset, or -1 when there is
// none. The third token decides: in "0 6 0000000000" it is a number, so "0 6" is a subsection
// header; after an entry's two numbers comes "n" or "f".
int64_t Forms::CRTLoadNormal(int64_t offset, KOB::ProgressMonitor* monitor) {
  Reader reader(m_stream, nullptr, PDF_1_2, m_strict);
  const int64_t size = m_stream->GetSize();
  if (offset < 0 || offset >= size)
    MUZ_THROW(ERR_PDF_STRUCTURE);
  reader.SetStreamPos(offset);
  if (!FormsOpenDetail::IsFormsKeyword(reader.TryRead(false, false), "xref"))
    MUZ_THROW(ERR_PDF_STRUCTURE);

  ObjNo current = 0;
  bool firstEntry = true;
  // Catches two in-use entries in a row with the same offset; free entries between them do not
  // reset it.
  int64_t lastInUse = -1;
  // A reporter without a monitor, so that SetProgress has an object to work on even if an entry
  // comes before the first header.
  std::unique_ptr<KOB::ProgressReporter> progress(new KOB::ProgressReporter(nullptr, 0, 0));
  ObjectPtr ender;
  for (;;) {
    ObjectPtr a = reader.TryRead(false, false);
    if (!a || a->type != Object::Type::Number) {
      ender = a;
      break;
    }
    ObjectPtr b = reader.TryRead(false, false);
    if (!b || b->type != Object::Type::Number) {
      ender = b;
      break;
    }
    const int64_t p = reader.GetStreamPos();
    ObjectPtr c = reader.TryRead(false, false);
    const int64_t first = a->ToInt();
    const int64_t second = b->ToInt();
    if (c && c->type == Object::Type::Number) {
      // A subsection header. An entry takes at least 6 bytes ("0 0 n" and a
      // blank), so a count the rest of the data cannot hold is a damaged
      // table; the reservation is capped as well.
      if (first < 0 || second < 0 || static_cast<uint64_t>(first) > ObjID::MaxNumber ||
          static_cast<uint64_t>(second) > ObjID::MaxNumber - static_cast<uint64_t>(first) ||
          second > (size - p) / 6 + 1)
        MUZ_THROW(ERR_PDF_STRUCTURE);
      current = static_cast<ObjNo>(first);
      m_table.reserve(m_table.size() + static_cast<size_t>(std::min<int64_t>(second, 65536)));
      // The third token already belongs to the first entry, so the reader goes back to just before
      // it.
      reader.SetStreamPos(p);
      // The old reporter has to be gone before the new one is built; the next line alone would
      // build the new one first.
      progress.reset();
      progress.reset(new KOB::ProgressReporter(monitor, first - 1, first + second - 1));
      continue;
    }
    const uint16_t generation = static_cast<uint16_t>(second & 0xFFFF);
    if (FormsOpenDetail::IsFormsKeyword(c, "n")) {
      if (current != 0) {
        if (first == lastInUse)
          MUZ_THROW(ERR_PDF_SYNTAX);
        // An object cannot start at offset 0, where the file header is. Lenient mode records such
        // an entry as free.
        if (first == 0) {
          if (m_strict)
            MUZ_THROW(ERR_PDF_SYNTAX);
          CRTAddEntry(CRTEntry(ObjID(current, generation), 0, 0, false, true), false);
        } else {
          CRTAddEntry(CRTEntry(ObjID(current, generation), 0, first, true, false), false);
          lastInUse = first;
        }
        progress->SetProgress(static_cast<int64_t>(current));
      }
    } else if (FormsOpenDetail::IsFormsKeyword(c, "f")) {
      if (current == 0) {
        progress->SetProgress(0);
      } else if (firstEntry && generation == ObjID::InvalidGeneration) {
        if (m_strict)
          MUZ_THROW(ERR_PDF_STRUCTURE);
        // The head of the free chain under a subsection numbered from 1:
        // the table is read as numbered from 0.
        current = 0;
        progress->SetProgress(0);
      } else {
        CRTAddEntry(CRTEntry(ObjID(current, generation), 0, first, false, false), false);
        progress->SetProgress(static_cast<int64_t>(current));
      }
    } else if (FormsOpenDetail::IsFormsKeyword(c, "trailer")) {
      // Reached when two numbers stand right before the keyword, as with an empty subsection "0
      // 0".
      ender = c;
      break;
    } else {
      MUZ_THROW(ERR_PDF_STRUCTURE, c ? c->text : std::string("end of data"));
    }
    ++current;
    // Cleared for the whole section, not per subsection, so renumbering from 0 can happen only at
    // the section's first entry. With a header "1 5" that entry becomes 0 and the next one 1.
    firstEntry = false;
  }
  progress.reset();

  // A section without a trailer ends the chain, but the entries read from it are kept.
  if (!FormsOpenDetail::IsFormsKeyword(ender, "trailer"))
    return -1;
  ObjectPtr trailer = reader.Read(false, true);
  CRTReadTrailerDic(*trailer);
  if (trailer->type != Object::Type::Dictionary)
    return -1;
  ConstObjectPtr prev = trailer->dictionary.Get("Prev");
  if (!prev)
    return -1;
  if (prev->type != Object::Type::Number)
    MUZ_THROW(ERR_PDF_STRUCTURE);
  return prev->ToInt();
}

// The first root found wins. As sections are read newest first, older trailers cannot replace it;
// a trailer without /Root leaves the choice to the next one. A /Root that is no reference throws.
void Forms::CRTReadTrailerDic(const Object& trailer) {
  if (m_root.number != 0 || trailer.type != Object::Type::Dictionary)
    return;
  ConstObjectPtr root = trailer.dictionary.Get("Root");
  if (!root)
    return;
  if (root->type != Object::Type::Reference)
    MUZ_THROW(ERR_PDF_STRUCTURE);
  m_root = root->id;
}

void Forms::CRTBuild(KOB::ProgressMonitor* monitor) {
  Reader reader(m_stream, nullptr, PDF_1_2, false);
  m_loadedNumbers.clear();
  // Entries from a failed normal load must go, or their offsets would mix with those found by the
  // scan.
  m_table.clear();
  const int64_t size = m_stream->GetSize();
  KOB::ProgressReporter progress(monitor, 0, std::max<int64_t>(0, size - 5));
  FormsOpenDetail::FormsScanWindow data(*m_stream);
  using FormsOpenDetail::IsFormsOpenDigit;
  using FormsOpenDetail::IsFormsOpenWhiteSpace;

  int64_t lastRead = 0;
  for (int64_t i = 0; i < size - 5; ++i) {
    const int after = data.At(i + 4);
    // White space is required before "obj", which keeps "endobj" from matching; a value may follow
    // at once, as in "1 0 obj<<".
    const bool match = IsFormsOpenWhiteSpace(data.At(i)) && data.At(i + 1) == 'o' && data.At(i + 2) == 'b' &&
                       data.At(i + 3) == 'j' &&
                       (IsFormsOpenWhiteSpace(after) || after == '<' || after == '[' || after == '/');
    if (match) {
      // Backwards: white space, generation digits, white space, number digits.
      int64_t j = i;
      bool ok = true;
      for (int stage = 0; stage < 4 && ok; ++stage) {
        const bool digits = stage % 2 == 1;
        int64_t count = 0;
        while (j >= 0 && (digits ? IsFormsOpenDigit(data.At(j)) : IsFormsOpenWhiteSpace(data.At(j)))) {
          --j;
          ++count;
        }
        // Each of the four runs needs at least one byte. For "12 0 obj" after a line feed, j
        // passes the space, "0", the space and "12" and stops on the line feed, so start is the
        // "1". After the last run any byte that is no digit will do.
        if (count == 0 || j < 0)
          ok = false;
        else if (stage < 3 && !(digits ? IsFormsOpenWhiteSpace(data.At(j)) : IsFormsOpenDigit(data.At(j))))
          ok = false;
      }
      if (!ok)
        continue;
      const int64_t start = j + 1;
      try {
        reader.SetStreamPos(start);
        ObjectPtr number = reader.Read(false, false);
        ObjectPtr generation = reader.Read(false, false);
        const int64_t n = number->ToInt();
        const int64_t g = generation->ToInt();
        lastRead = reader.GetStreamPos();
        // Later definitions overwrite earlier ones, so the copy nearest the end of the file
        // counts, as when changes are appended.
        if (n > 0 && static_cast<uint64_t>(n) <= ObjID::MaxNumber && g >= 0)
          CRTAddEntry(CRTEntry(ObjID(static_cast<ObjNo>(n), static_cast<uint16_t>(g & 0xFFFF)), 0, start, true, true),
                      true);
      } catch (const KOB::Errors& errors) {
        // Digits too long for a number: no object header after all. A stop
        // request is passed on.
        if (errors.IsLastError(KOB::aborted))
          throw;
      }
    }
    progress.SetProgress(lastRead);
  }

  int64_t to = -1;
  for (;;) {
    const int64_t d = m_stream->FindString("trailer", 0, to, IO::InputStream::Backward);
    if (d < 0)
      MUZ_THROW(ERR_PDF_STRUCTURE);
    // Seven is the length of "trailer". Without white space on both sides the word is part of
    // something else, and the search goes on before it.
    if (d >= 1 && IsFormsOpenWhiteSpace(data.At(d - 1)) && IsFormsOpenWhiteSpace(data.At(d + 7))) {
      reader.SetStreamPos(d + 7);
      ObjectPtr trailer = reader.Read(false, true);
      CRTReadTrailerDic(*trailer);
      return;
    }
    // Without this stop, to would become -1, the value that starts the search from the end, and
    // the loop would never finish.
    if (d == 0)
      MUZ_THROW(ERR_PDF_STRUCTURE);
    to = d - 1;
  }
}

void Forms::CRTAddEntry(const CRTEntry& entry, bool overwrite) {
  // The first entry read for a number is kept; a rebuild lets a later
  // definition replace its generation and position.
  const auto found = m_loadedNumbers.find(entry.ID.number);
  // If the newest section puts object 7 at 900 and an older one at 300, 900 stays. In a rebuild
  // the scan meets 300 first and 900 then replaces it.
  if (found != m_loadedNumbers.end()) {
    if (overwrite) {
      CRTEntry& existing = m_table[found->second];
      existing.ID.generation = entry.ID.generation;
      existing.Pos = entry.Pos;
    }
    return;
  }
  // The size before push_back is the index the new entry will get, so these two lines must keep
  // their order.
  m_loadedNumbers.emplace(entry.ID.number, m_table.size());
  m_table.push_back(entry);
}

} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
