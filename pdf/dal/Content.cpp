#include "pdf/dal/Content.h"
#include "pdf/Raise.h"
#include "pdf/adp/Array.h"
#include "pdf/adp/Dictionary_Page.h"
#include "pdf/adp/Document.h"
#include "pdf/adp/SnapshotSynchronizer.h"
#include "pdf/adp/Stream.h"
#include "pdf/adp/Stream_XObject_Form.h"
#include "pdf/adp/content/Operator.h"
#include "pdf/adp/content/OperatorStreams.h"
#include "pdf/cos/Compression.h"
#include "pdf/io/ConstStringBuffer.h"
#include "pdf/io/StringBuffer.h"

#include <string>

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

} // namespace ContentDetail

Content::Content(ADP::Document& document, const ADP::Memory::SwapablePtr<ADP::Dictionary_Page>& page, size_t maxSteps)
    : m_document(document), m_page(page), m_maxSteps(maxSteps) {
  if (!m_page)
    MUZ_THROW(ERR_WRONG_PARAM);
  Parse();
}

Content::Content(ADP::Document& document, const ADP::Memory::SwapablePtr<ADP::Stream_XObject_Form>& form,
                 size_t maxSteps)
    : m_document(document), m_form(form), m_maxSteps(maxSteps) {
  if (!m_form)
    MUZ_THROW(ERR_WRONG_PARAM);
  Parse();
}

Content::~Content() {}

void Content::Parse() {
  // The streams of a page are one content: a token may not span two of them,
  // but an operator's operands may, so they are read as one text.
  std::string text;
  if (m_page) {
    for (const ContentDetail::StreamPtr& stream : ContentDetail::StreamsOf(*m_page)) {
      text += stream->GetData();
      text += '\n';
    }
  } else {
    text = m_form->GetData();
  }
  auto input = std::make_shared<IO::ConstStringBuffer>(text);
  ADP::Content::ReadOperators(input, m_document.GetFormat().Version, false, m_operators);
}

void Content::CloneInto(const ADP::Content::Operators& from, ADP::Content::Operators& to) {
  for (const ADP::Content::Operator* op : from) {
    if (!op)
      MUZ_THROW(ERR_INCONSISTENCY);
    to.push_back(op->Clone());
  }
}

void Content::BackupOperators() {
  if (m_synchronizer)
    m_synchronizer->ClearRedo();
  else
    DiscardRedo();
  if (!m_undo.empty() && !m_undo.back().Operators) {
    std::unique_ptr<ADP::Content::Operators> copy(new ADP::Content::Operators());
    CloneInto(m_operators, *copy);
    m_undo.back().Operators = std::move(copy);
  }
  m_modified = true;
}

bool Content::HasHistory() const {
  for (const Step& step : m_undo)
    if (step.Operators)
      return true;
  for (const Step& step : m_redo)
    if (step.Operators)
      return true;
  return false;
}

size_t Content::TakeSnapshot() {
  if (m_maxSteps == 0)
    return 0;
  m_redo.clear();
  if (m_undo.size() >= m_maxSteps)
    m_undo.pop_front();
  m_undo.emplace_back();
  return m_undo.size();
}

size_t Content::Undo(bool keepRedo) {
  if (m_undo.empty())
    return 0;
  Step step = std::move(m_undo.back());
  m_undo.pop_back();
  Step redo;
  if (step.Operators) {
    // The present list goes to the redo step (or away), the saved one in.
    std::unique_ptr<ADP::Content::Operators> present(new ADP::Content::Operators(std::move(m_operators)));
    m_operators.swap(*step.Operators);
    redo.Operators = std::move(present);
    m_modified = true;
  }
  if (keepRedo)
    m_redo.push_back(std::move(redo));
  return m_undo.size();
}

size_t Content::Redo() {
  if (m_redo.empty())
    return m_undo.size();
  Step step = std::move(m_redo.back());
  m_redo.pop_back();
  Step undo;
  if (step.Operators) {
    std::unique_ptr<ADP::Content::Operators> present(new ADP::Content::Operators(std::move(m_operators)));
    m_operators.swap(*step.Operators);
    undo.Operators = std::move(present);
    m_modified = true;
  }
  m_undo.push_back(std::move(undo));
  return m_undo.size();
}

void Content::DiscardRedo() { m_redo.clear(); }

void Content::DropHistory() noexcept {
  m_undo.clear();
  m_redo.clear();
}

void Content::Save() {
  if (!m_modified || m_deleted)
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
  } else {
    m_form.MarkModified();
    m_form->SetData(bytes);
  }
  m_modified = false;
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
