#include "pdf/dal/Content.h"
#include "pdf/ErrorNames.h"
#include "pdf/dal/text/TextStateIndex.h"
#include "pdf/Raise.h"
#include "pdf/adp/Array.h"
#include "pdf/adp/ColorSpace.h"
#include "pdf/adp/Date.h"
#include "pdf/adp/Dictionary_Font.h"
#include "pdf/adp/Dictionary_GraphicsStateParameter.h"
#include "pdf/adp/Dictionary_Page.h"
#include "pdf/adp/Dictionary_Resource.h"
#include "pdf/adp/Document.h"
#include "pdf/adp/FixedArray2.h"
#include "pdf/adp/Number.h"
#include "pdf/adp/SnapshotSynchronizer.h"
#include "pdf/adp/Stream.h"
#include "pdf/adp/Stream_XObject_Form.h"
#include "pdf/adp/Stream_XObject_Image.h"
#include "pdf/adp/Warnings.h"
#include "pdf/adp/content/DrawingOperator.h"
#include "pdf/adp/content/MatrixDecomposition.h"
#include "pdf/adp/content/Operator.h"
#include "pdf/adp/content/OperatorStreams.h"
#include "pdf/adp/content/Operator_Null.h"
#include "pdf/adp/content/Operator_cm.h"
#include "pdf/adp/content/Operator_gs.h"
#include "pdf/adp/content/TextDrawingOperator.h"
#include "pdf/cos/Compression.h"
#include "pdf/cos/ContentReader.h"
#include "pdf/dal/InheritedAttributes.h"
#include "pdf/dal/ResourceNames.h"
#include "pdf/io/ConstStringBuffer.h"
#include "pdf/io/StringBuffer.h"

#include <ctime>
#include <set>
#include <string>
#include <utility>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

namespace ContentDetail {

typedef ADP::Memory::SwapablePtr<ADP::Stream> StreamPtr;

// The content streams of a page, in drawing order (set elements only).
std::vector<StreamPtr> StreamsOf(const ADP::Dictionary_Page& page) {
  std::vector<StreamPtr> streams;
  if (page.Contents_Array) {
    for (const StreamPtr& stream : *page.Contents_Array)
      if (stream)
        streams.push_back(stream);
  } else if (page.Contents_Stream) {
    streams.push_back(page.Contents_Stream);
  }
  return streams;
}

// Whether a stream failed on its data itself (not on a cancellation, a
// missing resource or a lack of memory).
bool IsUndecodable(const KOB::Errors& errors) {
  const std::string corrupted = GetErrorName(ERR_PDF_STREAM_CORRUPTED);
  for (const KOB::Error& e : errors)
    if (e.GetCode() == corrupted)
      return true;
  return false;
}

// The time of a page's last change, in Universal Time.
ADP::Memory::SwapablePtr<ADP::Date> NowUTC() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  if (!gmtime_r(&now, &utc))
    MUZ_THROW(ERR_UNKNOWN);
  ADP::Memory::SwapablePtr<ADP::Date> date(new ADP::Date());
  date->year = static_cast<uint16_t>(utc.tm_year + 1900);
  date->month = static_cast<uint8_t>(utc.tm_mon + 1);
  date->day = static_cast<uint8_t>(utc.tm_mday);
  date->hour = static_cast<uint8_t>(utc.tm_hour);
  date->minute = static_cast<uint8_t>(utc.tm_min);
  date->second = static_cast<uint8_t>(utc.tm_sec > 59 ? 59 : utc.tm_sec);
  return date;
}

} // namespace ContentDetail

Content::Content(ADP::Document& document, const ADP::Memory::SwapablePtr<ADP::Dictionary_Page>& page, size_t maxSteps,
                 KOB::ProgressMonitor* abort)
    : m_document(document), undoLimit(maxSteps), m_page(page) {
  if (!m_page)
    MUZ_THROW(ERR_WRONG_PARAM);
  Parse(abort);
}

Content::Content(ADP::Document& document, const ADP::Memory::SwapablePtr<ADP::Stream_XObject_Form>& form,
                 size_t maxSteps)
    : m_document(document), undoLimit(maxSteps), m_form(form) {
  if (!m_form)
    MUZ_THROW(ERR_WRONG_PARAM);
  Parse(nullptr);
}

Content::Content(ADP::Document& document, const ADP::Memory::SwapablePtr<ADP::Dictionary_Page>& page, size_t maxSteps,
                 ADP::Content::Operators&& parsed)
    : m_document(document), undoLimit(maxSteps), m_page(page) {
  if (!m_page)
    MUZ_THROW(ERR_WRONG_PARAM);
  m_operators.swap(parsed);
}

Content::~Content() {
  // The last holder may let go of an edited content that was never saved
  // (undo off, or the cache trimmed): its edits still reach the page.
  try {
    Save();
  } catch (...) {
  }
}

std::string Content::PageText(const ADP::Memory::SwapablePtr<ADP::Dictionary_Page>& page) {
  if (!page)
    MUZ_THROW(ERR_WRONG_PARAM);
  // The streams of a page are one content: a token may not span two of them,
  // but an operator's operands may, so they are read as one text.
  // Each stream of an array goes in after a separator of its own. The
  // separator is a line end: a stream may end in a comment without one, and
  // after a plain space that comment would run on over the next stream.
  const bool array = static_cast<bool>(page->Contents_Array);
  std::string text;
  for (const ContentDetail::StreamPtr& stream : ContentDetail::StreamsOf(*page)) {
    const bool wasLoaded = stream.IsLoaded();
    const bool wasDecoded = wasLoaded && stream->IsDecoded();
    try {
      const std::string& data = stream->GetData();
      if (array && !data.empty())
        text += '\n';
      text += data;
    } catch (const KOB::Errors& errors) {
      // A stream whose data cannot be decoded (Flate data without its zlib
      // header, a damaged block) adds nothing; the page's other streams
      // still draw, as both common viewers draw them.
      if (!ContentDetail::IsUndecodable(errors))
        throw;
      ADP::Warn("page content stream " + std::to_string(stream.GetObjID().number) +
                " left out: " + std::string(errors.back().GetCode()));
    }
    // The caller keeps the text (or what it parses from it): a stream that
    // was not at hand before would otherwise hold a second, decoded copy of
    // every page read, for the life of the document.
    if (!wasDecoded) {
      ADP::Memory::SwapableRef* ref = stream.GetRef();
      if (wasLoaded || !ref || !ref->Doc || !ref->Doc->Unload(stream))
        stream->ForgetDecodedData();
    }
  }
  return text;
}

void Content::ParseText(const std::string& text, PDFVersion version, ADP::Content::Operators& target,
                        KOB::ProgressMonitor* abort) {
  auto input = std::make_shared<IO::ConstStringBuffer>(text);
  // A page whose content has a stretch that does not parse still shows the
  // rest, as both common viewers show it; the stretch is kept as it stands,
  // so that saving the page writes it back unchanged.
  COS::Content::Reader tokenizer(input, version, false);
  tokenizer.KeepUnreadable();
  ADP::Content::ReadOperators(tokenizer, true, version, false, target, abort);
  if (const size_t kept = tokenizer.UnreadableKept())
    ADP::Warn("content: " + std::to_string(kept) + " stretch(es) that do not parse kept as read");
}

void Content::Parse(KOB::ProgressMonitor* abort) {
  if (m_page) {
    ParseText(PageText(m_page), m_document.GetFormat().Version, m_operators, abort);
    return;
  }
  // The parsed operators are what is kept: the form's decoded bytes go again
  // unless someone had them at hand before.
  const bool wasDecoded = m_form->GetStreamPart().IsDecoded();
  ParseText(m_form->GetData(), m_document.GetFormat().Version, m_operators);
  if (!wasDecoded)
    m_form->GetStreamPart().ForgetDecodedData();
}

Content::OperatorBackup& Content::Snapshot::Add(ContentOperation operation, iterator position,
                                                ADP::Content::Operator* saved) {
  changes.push_back(OperatorBackup{operation, position, std::unique_ptr<ADP::Content::Operator>(saved)});
  auto last = std::prev(changes.end());
  index[&*position] = last;
  return *last;
}

void Content::BackupOperators() {
  if (undoSnapshots.empty()) {
    Edited();
    return;
  }
  if (synchronizer)
    synchronizer->ClearRedo();
  else
    ClearRedo();
  Snapshot& step = undoSnapshots.back();
  if (!step.captured) {
    // Clones first, so that a failure records nothing.
    std::vector<std::pair<iterator, std::unique_ptr<ADP::Content::Operator>>> copies;
    for (auto it = m_operators.begin(); it != m_operators.end(); ++it) {
      if (!*it)
        MUZ_THROW(ERR_INCONSISTENCY);
      if (!step.index.count(&*it))
        copies.emplace_back(it, std::unique_ptr<ADP::Content::Operator>((*it)->Clone()));
    }
    for (auto& copy : copies)
      step.Add(Modified, copy.first, copy.second.release());
    step.captured = true;
  }
  Edited();
}

void Content::BackupOperator(iterator position, ContentOperation operation) {
  Edited();
  if (position == m_operators.end() || !*position)
    MUZ_THROW(ERR_WRONG_PARAM);
  const ADP::Content::OperatorType type = (*position)->GetType();
  if (type == ADP::Content::OP_Null || type == ADP::Content::OP_Undocumented)
    MUZ_THROW(ERR_WRONG_PARAM, static_cast<uint32_t>(type));
  if (undoSnapshots.empty())
    return;
  if (synchronizer)
    synchronizer->ClearRedo();
  else
    ClearRedo();
  Snapshot& step = undoSnapshots.back();
  const auto found = step.index.find(&*position);
  if (found == step.index.end()) {
    // After BackupOperators recorded every node, a node without a record
    // was linked by the caller since: undo takes it out whatever happens
    // to it now.
    if (step.captured && operation != Added)
      return;
    ADP::Content::Operator* saved = operation == Added ? nullptr : (*position)->Clone();
    step.Add(operation, position, saved);
    return;
  }
  OperatorBackup& record = *found->second;
  if (record.operation == Deleted || operation == Added)
    MUZ_THROW(ERR_INCONSISTENCY, static_cast<uint32_t>(record.operation), static_cast<uint32_t>(operation));
  if (operation == Modified)
    return;
  // Deleted over an insertion of the step: nothing to remember; over a
  // change: the node's first state stays the saved one.
  if (record.operation == Added) {
    step.changes.erase(found->second);
    step.index.erase(found);
  } else {
    record.operation = Deleted;
  }
}

Content::iterator Content::InsertOperator(iterator position, ADP::Content::Operator* op) {
  std::unique_ptr<ADP::Content::Operator> owned(op);
  if (!owned)
    MUZ_THROW(ERR_WRONG_PARAM);
  Edited();
  const iterator at = m_operators.insert(position, owned.release());
  try {
    if (dynamic_cast<ADP::Content::DrawingOperator*>(*at))
      CalcCTMCache(at);
    BackupOperator(at, Added);
  } catch (...) {
    // Never linked for good: an unrecorded node would outlive its undo.
    delete *at;
    m_operators.erase(at);
    throw;
  }
  return at;
}

void Content::ReplaceOperator(iterator position, ADP::Content::Operator* op) {
  std::unique_ptr<ADP::Content::Operator> owned(op);
  if (!owned || position == m_operators.end() || !*position)
    MUZ_THROW(ERR_WRONG_PARAM);
  Edited();
  const auto* drawing = dynamic_cast<const ADP::Content::DrawingOperator*>(*position);
  const auto* text = dynamic_cast<const ADP::Content::TextDrawingOperator*>(*position);
  BackupOperator(position, Modified);
  auto* newDrawing = dynamic_cast<ADP::Content::DrawingOperator*>(owned.get());
  if (newDrawing && drawing)
    newDrawing->CTMCache = drawing->CTMCache;
  auto* newText = dynamic_cast<ADP::Content::TextDrawingOperator*>(owned.get());
  if (newText && text) {
    newText->TMCTMCache = text->TMCTMCache;
    newText->TMCTMCacheInitialized = text->TMCTMCacheInitialized;
  }
  delete *position;
  *position = owned.release();
  if (newDrawing && !drawing)
    CalcCTMCache(position);
}

void Content::DeleteOperator(iterator position) {
  if (position == m_operators.end() || !*position)
    MUZ_THROW(ERR_WRONG_PARAM);
  Edited();
  std::unique_ptr<ADP::Content::Operator> placeholder(new ADP::Content::Operator_Null());
  BackupOperator(position, Deleted);
  delete *position;
  *position = placeholder.release();
}

void Content::CalcCTMCache(const_iterator position) const {
  if (position == m_operators.end() || !*position)
    MUZ_THROW(ERR_WRONG_PARAM);
  auto* drawing = dynamic_cast<ADP::Content::DrawingOperator*>(*position);
  if (!drawing)
    return;
  ADP::Content::CTMatrix current = ADP::Content::IdentityCTMatrix();
  std::vector<ADP::Content::CTMatrix> saved;
  for (auto it = m_operators.begin(); it != position; ++it) {
    if (!*it)
      MUZ_THROW(ERR_INCONSISTENCY);
    switch ((*it)->GetType()) {
    case ADP::Content::OP_q: saved.push_back(current); break;
    case ADP::Content::OP_Q:
      if (!saved.empty()) {
        current = saved.back();
        saved.pop_back();
      }
      break;
    case ADP::Content::OP_cm: {
      const double* m = static_cast<const ADP::Content::Operator_cm&>(**it).matrix;
      current = ADP::Content::ConcatenateMatrix(ADP::Content::CTMatrix{{m[0], m[1], m[2], m[3], m[4], m[5]}}, current);
      break;
    }
    default: break;
    }
  }
  // The content reader's own rule, so that both agree to the bit.
  drawing->CTMCache = ADP::Content::DecomposeMatrix(current);
}

bool Content::HasBackups() const {
  for (const Snapshot& step : undoSnapshots)
    if (!step.changes.empty())
      return true;
  for (const Snapshot& step : redoSnapshots)
    if (!step.changes.empty())
      return true;
  return false;
}

size_t Content::TakeSnapshot() {
  if (undoLimit == 0)
    return 0;
  redoSnapshots.clear();
  if (undoSnapshots.size() >= undoLimit)
    undoSnapshots.pop_front();
  undoSnapshots.emplace_back();
  undoSnapshots.back().modified = modified;
  undoSnapshots.back().pageDeleted = pageDeleted;
  return undoSnapshots.size();
}

size_t Content::Undo(bool keepRedo) {
  DropTextStateIndex();
  if (undoSnapshots.empty()) {
    undoSnapshots.emplace_back();
    undoSnapshots.back().modified = false;
    undoSnapshots.back().pageDeleted = false;
  }
  Snapshot& step = undoSnapshots.back();
  Snapshot redo;
  // Nodes the caller linked after BackupOperators recorded the list go as
  // insertions of the step would; they are found before the records change
  // the list's nodes' contents (never its nodes).
  std::vector<iterator> linked;
  if (step.captured)
    for (auto it = m_operators.begin(); it != m_operators.end(); ++it)
      if (!step.index.count(&*it))
        linked.push_back(it);
  for (OperatorBackup& record : step.changes) {
    ADP::Content::Operator* present = *record.position;
    switch (record.operation) {
    case Added: *record.position = new ADP::Content::Operator_Null(); break;
    case Modified:
    case Deleted: *record.position = record.saved.release(); break;
    }
    if (keepRedo && record.operation != Deleted)
      redo.Add(record.operation, record.position, present);
    else {
      if (keepRedo)
        redo.Add(record.operation, record.position, nullptr);
      delete present;
    }
  }
  for (const iterator& it : linked) {
    ADP::Content::Operator* present = *it;
    *it = new ADP::Content::Operator_Null();
    if (keepRedo)
      redo.Add(Added, it, present);
    else
      delete present;
  }
  if (keepRedo) {
    redo.modified = modified;
    redo.pageDeleted = pageDeleted;
    redoSnapshots.push_back(std::move(redo));
  }
  modified = step.modified;
  pageDeleted = step.pageDeleted;
  undoSnapshots.pop_back();
  return undoSnapshots.size();
}

size_t Content::Redo() {
  DropTextStateIndex();
  if (redoSnapshots.empty()) {
    redoSnapshots.emplace_back();
    redoSnapshots.back().modified = modified;
    redoSnapshots.back().pageDeleted = pageDeleted;
  }
  Snapshot& step = redoSnapshots.back();
  Snapshot undo;
  for (OperatorBackup& record : step.changes) {
    ADP::Content::Operator* present = *record.position;
    switch (record.operation) {
    case Added:
      *record.position = record.saved.release();
      delete present;
      undo.Add(Added, record.position, nullptr);
      break;
    case Modified:
      *record.position = record.saved.release();
      undo.Add(Modified, record.position, present);
      break;
    case Deleted:
      *record.position = new ADP::Content::Operator_Null();
      undo.Add(Deleted, record.position, present);
      break;
    }
  }
  undo.modified = modified;
  undo.pageDeleted = pageDeleted;
  modified = step.modified;
  pageDeleted = step.pageDeleted;
  undoSnapshots.push_back(std::move(undo));
  redoSnapshots.pop_back();
  return redoSnapshots.size();
}

void Content::ClearRedo() { redoSnapshots.clear(); }

void Content::DropHistory() noexcept {
  undoSnapshots.clear();
  redoSnapshots.clear();
}

void Content::CompactPlaceholders() noexcept {
  DropTextStateIndex();
  if (!undoSnapshots.empty() || !redoSnapshots.empty())
    return;
  for (auto it = m_operators.begin(); it != m_operators.end();) {
    if (*it && (*it)->GetType() == ADP::Content::OP_Null) {
      delete *it;
      it = m_operators.erase(it);
    } else {
      ++it;
    }
  }
}

void Content::Edited() {
  modified = true;
  DropTextStateIndex();
}

void Content::DropTextStateIndex() noexcept {
  std::lock_guard<std::mutex> lock(m_textStateMutex);
  m_textState.reset();
}

std::shared_ptr<const TextStateIndex> Content::GetTextStateIndex() const {
  if (modified)
    return nullptr;
  std::lock_guard<std::mutex> lock(m_textStateMutex);
  if (!m_textState) {
    // A gs naming no ExtGState of the resources is left for the text
    // lookups to refuse; one without a Font entry never sets the font.
    const ADP::Dictionary_ResourcePtr resources = GetResources();
    auto setsFont = [&resources](const ADP::Content::Operator& op) {
      if (!resources)
        return true;
      const auto found = resources->ExtGState.items.find(static_cast<const ADP::Content::Operator_gs&>(op).dictName);
      return found == resources->ExtGState.items.end() || !found->second ||
             (found->second->Font && !found->second->Font->empty());
    };
    m_textState = std::make_shared<const TextStateIndex>(m_operators, setsFont);
  }
  return m_textState;
}

// ---- resources ----

ADP::Dictionary_ResourcePtr Content::GetResources() const {
  if (m_form)
    return m_form->Resources;
  return GetInheritedResources(m_page);
}

namespace ContentDetail {

// Every name the resources use, those of the forms they hold included (a
// form reached again is not walked twice).
void CollectResourceNames(const ADP::Dictionary_ResourcePtr& resources, std::set<std::string>& names,
                          std::set<const void*>& visited, int depth) {
  if (!resources || depth > 64 || !visited.insert(resources.GetRef()).second)
    return;
  for (const auto& e : resources->ExtGState.items)
    names.insert(e.first);
  for (const auto& e : resources->ColorSpace.items)
    names.insert(e.first);
  for (const auto& e : resources->Pattern.items1)
    names.insert(e.first);
  for (const auto& e : resources->Pattern.items2)
    names.insert(e.first);
  for (const auto& e : resources->Shading.items)
    names.insert(e.first);
  for (const auto& e : resources->XObject.items1)
    names.insert(e.first);
  for (const auto& e : resources->XObject.items2)
    names.insert(e.first);
  // The forms are walked after the names are taken: loading one may swap
  // out the object that holds these resources, and the map with it.
  std::vector<ADP::Stream_XObject_FormPtr> forms;
  for (const auto& e : resources->XObject.items3) {
    names.insert(e.first);
    if (e.second)
      forms.push_back(e.second);
  }
  for (const auto& e : resources->Font.items)
    names.insert(e.first);
  for (const char* procSet : {"PDF", "Text", "ImageB", "ImageC", "ImageI"})
    names.insert(procSet);
  for (const auto& e : resources->Properties.items1)
    names.insert(e.first);
  for (const auto& e : resources->Properties.items2)
    names.insert(e.first);
  for (const auto& e : resources->Properties.items3)
    names.insert(e.first);
  for (const auto& form : forms) {
    // A copy: the form object itself may go while its resources are walked.
    const ADP::Dictionary_ResourcePtr formResources = form->Resources;
    CollectResourceNames(formResources, names, visited, depth + 1);
  }
}

} // namespace ContentDetail

void Content::GenerateUniqueName(const ADP::Dictionary_ResourcePtr& resources, std::string& name) {
  if (!resources)
    MUZ_THROW(ERR_WRONG_PARAM);
  if (name.empty())
    name = "RES";
  std::set<std::string> used;
  std::set<const void*> visited;
  ContentDetail::CollectResourceNames(resources, used, visited, 0);
  // At most used.size() candidates can be taken.
  for (int32_t i = 0; i < 2147483647; ++i) {
    std::string candidate = name + std::to_string(i);
    if (!used.count(candidate)) {
      name = std::move(candidate);
      return;
    }
  }
  name.clear();
  MUZ_THROW(ERR_NOT_ENOUGH_RESOURCES);
}

namespace ContentDetail {

template <class T> bool FindSame(const std::map<std::string, T>& map, const T& object, std::string& name) {
  for (const auto& entry : map)
    if (entry.second && entry.second == object) {
      name = entry.first;
      return true;
    }
  return false;
}

} // namespace ContentDetail

std::string Content::AddResource(int kind, const void* object) {
  // kind: 0 font, 1 image, 2 colour space, 3 graphics state.
  const ADP::Dictionary_ResourcePtr present = GetResources();
  std::string name;
  if (present) {
    bool found = false;
    switch (kind) {
    case 0:
      found = ContentDetail::FindSame(present->Font.items, *static_cast<const ADP::Dictionary_FontPtr*>(object), name);
      break;
    case 1:
      found = ContentDetail::FindSame(present->XObject.items1, *static_cast<const ADP::Stream_XObject_ImagePtr*>(object),
                                      name);
      break;
    case 2:
      found = ContentDetail::FindSame(present->ColorSpace.items, *static_cast<const ADP::ColorSpacePtr*>(object), name);
      break;
    default:
      found = ContentDetail::FindSame(present->ExtGState.items,
                                      *static_cast<const ADP::Dictionary_GraphicsStateParameterPtr*>(object), name);
      break;
    }
    if (found)
      return name;
  }
  static const char* const prefixes[] = {"F", "Im", "CS", "GS"};
  name = prefixes[kind];
  // A direct copy of the page's or form's own: resources shared with other
  // pages or inherited from the page tree stay as they are.
  ADP::Dictionary_ResourcePtr own;
  if (present)
    own = CopyResources(present);
  else
    own.New();
  GenerateUniqueName(own, name);
  switch (kind) {
  case 0: own->Font.items[name] = *static_cast<const ADP::Dictionary_FontPtr*>(object); break;
  case 1: own->XObject.items1[name] = *static_cast<const ADP::Stream_XObject_ImagePtr*>(object); break;
  case 2: own->ColorSpace.items[name] = *static_cast<const ADP::ColorSpacePtr*>(object); break;
  default: own->ExtGState.items[name] = *static_cast<const ADP::Dictionary_GraphicsStateParameterPtr*>(object); break;
  }
  if (m_form) {
    m_form.MarkModified();
    m_form->Resources = own;
  } else {
    m_page.MarkModified();
    m_page->Resources = own;
  }
  return name;
}

std::string Content::AddResourceIfNotExists(const ADP::Dictionary_FontPtr& font) {
  if (!font)
    MUZ_THROW(ERR_WRONG_PARAM);
  return AddResource(0, &font);
}

std::string Content::AddResourceIfNotExists(const ADP::Stream_XObject_ImagePtr& image) {
  if (!image)
    MUZ_THROW(ERR_WRONG_PARAM);
  return AddResource(1, &image);
}

std::string Content::AddResourceIfNotExists(const ADP::ColorSpacePtr& colorSpace) {
  if (!colorSpace)
    MUZ_THROW(ERR_WRONG_PARAM);
  return AddResource(2, &colorSpace);
}

std::string Content::AddResourceIfNotExists(const ADP::Dictionary_GraphicsStateParameterPtr& state) {
  if (!state)
    MUZ_THROW(ERR_WRONG_PARAM);
  return AddResource(3, &state);
}

void Content::Save() {
  DropTextStateIndex();
  if (!modified || pageDeleted)
    return;
  std::string bytes;
  auto output = std::make_shared<IO::StringBuffer>(bytes);
  ADP::Content::WriteOperators(m_operators, m_document.GetFormat().Version, COS::Compression(), output);
  if (m_page) {
    // Always a stream of the page's own: another page may share the old
    // streams, and they must keep what they draw there.
    m_page.MarkModified();
    ContentDetail::StreamPtr stream(new ADP::Stream());
    stream->SetData(bytes);
    m_document.AddNewObject(stream);
    m_page->Contents_Array = ADP::Memory::SwapablePtr<ADP::Array<ContentDetail::StreamPtr>>();
    m_page->Contents_Stream = stream;
    m_page->LastModified = ContentDetail::NowUTC();
  } else {
    m_form.MarkModified();
    m_form->SetData(bytes);
  }
  modified = false;
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
