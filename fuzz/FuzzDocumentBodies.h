#pragma once
// What the document-model fuzz target does with one input: open a PDF held in
// memory through the document model, read everything a viewer lists (page
// sizes and rotations, information, outlines, named destinations,
// attachments, form and signature fields), then edit it as a user would (add
// a page, move one, delete one, undo and redo) and save the result into
// memory. Shared with the regression test of the document model. A
// KOB::Errors ending is a clean refusal; anything else (crash, sanitizer
// report, abort, hang) is a bug.
#include "common/Errors.h"
#include "fuzz/FuzzTypedBodies.h"
#include "pdf/dal/Document.h"
#include "pdf/adp/Dictionary_Annotation.h"
#include "pdf/adp/content/Operators.h"
#include "pdf/dal/DocumentSummary.h"
#include "pdf/dal/annotations/Annotation.h"
#include "pdf/dal/forms/FormField.h"
#include "pdf/io/StringBuffer.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Brevanteclor {
namespace FuzzDocumentBodies {

// Editing a document of thousands of pages takes seconds per input and finds
// nothing that a small one does not.
constexpr size_t kEditedPagesAtMost = 200;

// What one input reached, so that a test can see the body does its work.
struct DocumentReached {
  bool opened = false;
  size_t pages = 0;
  size_t listed = 0; // information entries, outline titles, attachments and fields
  bool edited = false;
  bool saved = false;
};

inline DocumentReached DocumentModel(const uint8_t* data, size_t size) {
  DocumentReached reached;
  std::string bytes(reinterpret_cast<const char*>(data), size);
  auto stream = std::make_shared<MUZ::IO::StringBuffer>(bytes);
  MUZ::DAL::Document::Ptr document;
  try {
    document = std::make_shared<MUZ::DAL::Document>(stream, nullptr, MUZ::DAL::Core::Settings{10, false, 0.2},
                                                    nullptr);
  } catch (const KOB::Errors&) {
    return reached;
  }
  reached.opened = true;
  try {
    reached.pages = document->GetPagesCount();
    for (uint32_t n = 1; n <= reached.pages; ++n) {
      const MUZ::DAL::Page::Ptr page = document->GetPage(n);
      const MUZ::RectAltUS box = page->GetMediaBox();
      (void)box.GetWidth();
      (void)page->GetRotate();
    }
  } catch (const KOB::Errors&) {
  }
  // The page layer: every box, the annotations, the actions of links and
  // the form fields with their values, each page on its own.
  for (uint32_t n = 1; n <= reached.pages && n <= kEditedPagesAtMost; ++n) {
    try {
      const MUZ::DAL::Page::Ptr page = document->GetPage(n);
      (void)page->GetArtBox();
      (void)page->GetTrimBox();
      (void)page->GetBleedBox();
      for (const auto& annotation : page->GetRootAnnotations()) {
        if (!annotation->GetDictionary()->link.A.IsEmpty())
          (void)MUZ::DAL::Action::Create(annotation->GetDictionary()->link.A, document->GetCore());
        // The kinds' keys and the drawing generated for them.
        try {
          MUZ::ADP::Content::Operators generated;
          MUZ::RectAltUS clip;
          (void)annotation->GetRect();
          (void)annotation->BuildMissingAppearance(generated, clip, MUZ::DAL::Annotation::N,
                                                   annotation->Annotation::GetRect());
        } catch (const KOB::Errors&) {
        }
      }
      for (const auto& field : page->EnumerateFormFields())
        reached.listed += field->HasValue() ? 1 : 0;
    } catch (const KOB::Errors&) {
    }
  }
  try {
    if (const auto action = document->GetOpenAction())
      reached.listed += action->GetNextActions().size();
  } catch (const KOB::Errors&) {
  }
  const MUZ::DAL::Core& core = *document->GetCore();
  try {
    reached.listed += MUZ::DAL::GetInformationEntries(core).size();
  } catch (const KOB::Errors&) {
  }
  try {
    reached.listed += MUZ::DAL::GetOutlineTitles(core).size();
  } catch (const KOB::Errors&) {
  }
  try {
    (void)MUZ::DAL::GetNamedDestinationCount(core);
  } catch (const KOB::Errors&) {
  }
  try {
    reached.listed += MUZ::DAL::GetAttachmentList(core).size();
  } catch (const KOB::Errors&) {
  }
  try {
    reached.listed += MUZ::DAL::GetFieldNames(core).size();
    reached.listed += MUZ::DAL::GetSignatureFieldNames(core).size();
  } catch (const KOB::Errors&) {
  }
  if (reached.pages == 0 || reached.pages > kEditedPagesAtMost)
    return reached;
  try {
    document->TakeSnapshot();
    document->AddPage(1);
    document->MovePage(1, static_cast<uint32_t>(document->GetPagesCount()));
    document->DeletePage(static_cast<uint32_t>(document->GetPagesCount()), true);
    document->TakeSnapshot();
    document->Undo(true);
    document->Redo();
    reached.edited = true;
  } catch (const KOB::Errors&) {
  }
  try {
    std::string saved;
    document->SaveTo(std::make_shared<MUZ::IO::StringBuffer>(saved), nullptr);
    reached.saved = true;
  } catch (const KOB::Errors&) {
  }
  return reached;
}

} // namespace FuzzDocumentBodies
} // namespace Brevanteclor
