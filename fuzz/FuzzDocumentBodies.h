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
#include "fuzz/FuzzMediaBodies.h"
#include "fuzz/FuzzTypedBodies.h"
#include "pdf/adp/Dictionary_Annotation.h"
#include "pdf/adp/content/Operators.h"
#include "pdf/dal/Document.h"
#include "pdf/dal/DocumentSummary.h"
#include "pdf/dal/ResetFormAction.h"
#include "pdf/dal/Signature.h"
#include "pdf/dal/annotations/Annotation.h"
#include "pdf/dal/annotations/AnnotationLooks.h"
#include "pdf/dal/annotations/FileAttachment.h"
#include "pdf/dal/annotations/Stamp.h"
#include "pdf/dal/forms/CheckBox.h"
#include "pdf/dal/forms/ComboBox.h"
#include "pdf/dal/forms/FormField.h"
#include "pdf/dal/forms/ListBox.h"
#include "pdf/dal/forms/PushButton.h"
#include "pdf/dal/forms/RadioButton.h"
#include "pdf/dal/forms/Text.h"
#include "pdf/dal/text/TextBlock.h"
#include "pdf/dal/text/TextToken.h"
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

// The form-field core and the icon annotations of one page: every check box
// asked for its states and group, every stamp and attachment for its icon,
// box and file; each on its own, so that one damaged field leaves the rest.
inline void WalkFormsAndIcons(const MUZ::DAL::Document::Ptr& document, uint32_t n) {
  std::vector<MUZ::DAL::FormField::Ptr> fields;
  try {
    const MUZ::DAL::Page::Ptr page = document->GetPage(n);
    fields = page->EnumerateFormFields();
    for (const auto& annotation : page->GetRootAnnotations()) {
      try {
        if (const auto stamp = std::dynamic_pointer_cast<MUZ::DAL::Stamp>(annotation)) {
          (void)stamp->GetIcon();
          (void)stamp->GetRotation();
          (void)stamp->GetRectC();
        } else if (const auto file = std::dynamic_pointer_cast<MUZ::DAL::FileAttachment>(annotation)) {
          (void)file->GetFileName();
          (void)file->GetFileStreamSize();
        } else {
          FuzzMediaBodies::WalkMedia(annotation);
        }
      } catch (const KOB::Errors&) {
      }
    }
  } catch (const KOB::Errors&) {
  }
  for (const auto& field : fields) {
    try {
      field->Validate();
      (void)field->GetAppStm(MUZ::DAL::FormField::Down);
      (void)field->GetFontSize();
      if (const auto box = std::dynamic_pointer_cast<MUZ::DAL::CheckBox>(field)) {
        (void)box->IsChecked();
        (void)box->IsDefaultChecked();
        (void)box->GetExportedValue();
        std::vector<MUZ::DAL::CheckBox::Ptr> group;
        box->GetFieldsSameGroup(group);
      } else if (const auto radio = std::dynamic_pointer_cast<MUZ::DAL::RadioButton>(field)) {
        (void)radio->IsChecked();
        (void)radio->IsCheckedByDefault();
        (void)radio->GetExportedValue();
        std::vector<MUZ::DAL::RadioButton::Ptr> group;
        radio->GetFieldsSameGroup(group);
      } else if (const auto button = std::dynamic_pointer_cast<MUZ::DAL::PushButton>(field)) {
        (void)button->GetCaption(MUZ::DAL::FormField::Down);
      } else if (const auto text = std::dynamic_pointer_cast<MUZ::DAL::Text>(field)) {
        (void)text->GetText();
        (void)text->GetDefaultText();
        (void)text->GetMaxLen();
        (void)text->CreateNewAppStm(MUZ::DAL::FormField::Normal, text->GetText());
      } else if (const auto list = std::dynamic_pointer_cast<MUZ::DAL::ListBox>(field)) {
        (void)list->GetOptions();
        (void)list->GetDefaultSelection();
        (void)list->CreateNewAppStm(MUZ::DAL::FormField::Normal, list->GetSelection());
      } else if (const auto combo = std::dynamic_pointer_cast<MUZ::DAL::ComboBox>(field)) {
        (void)combo->GetOptions();
        (void)combo->GetDefaultSelection();
        (void)combo->CreateNewAppStm(MUZ::DAL::FormField::Normal, combo->GetSelection());
      } else if (const auto signature = std::dynamic_pointer_cast<MUZ::DAL::Signature>(field)) {
        if (signature->HasValue())
          (void)signature->GetStatus(nullptr);
      }
      (void)field->GetDAFontName();
      (void)field->GetDAColor();
    } catch (const KOB::Errors&) {
    }
  }
  // Turning the first radio button on and rebuilding the first push button.
  bool radioDone = false, buttonDone = false;
  for (const auto& field : fields) {
    try {
      if (const auto radio = std::dynamic_pointer_cast<MUZ::DAL::RadioButton>(field)) {
        if (radioDone)
          continue;
        radioDone = true;
        radio->SetChecked(true);
      } else if (const auto button = std::dynamic_pointer_cast<MUZ::DAL::PushButton>(field)) {
        if (buttonDone)
          continue;
        buttonDone = true;
        button->BuildAppStms();
      }
    } catch (const KOB::Errors&) {
    }
  }
  // Checking and resetting the first box, as a user would.
  for (const auto& field : fields) {
    const auto box = std::dynamic_pointer_cast<MUZ::DAL::CheckBox>(field);
    if (!box)
      continue;
    try {
      document->TakeSnapshot();
      box->SetChecked(!box->IsChecked());
      MUZ::DAL::ResetFormAction({field}, true).Execute(document);
    } catch (const KOB::Errors&) {
    }
    break;
  }
}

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
          MUZ::DAL::AnnotationLooks::Look generated;
          (void)annotation->GetRect();
          (void)MUZ::DAL::AnnotationLooks::Build(*annotation, MUZ::DAL::Annotation::N,
                                                 annotation->Annotation::GetRect(), generated);
        } catch (const KOB::Errors&) {
        }
      }
      for (const auto& field : page->EnumerateFormFields())
        reached.listed += field->HasValue() ? 1 : 0;
    } catch (const KOB::Errors&) {
    }
    WalkFormsAndIcons(document, n);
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
  // The text model on the first pages: read every block and token, edit a
  // few (contents of modest length: reading is quadratic in them).
  for (uint32_t n = 1; n <= reached.pages && n <= 3; ++n) {
    try {
      document->TakeSnapshot();
      const MUZ::DAL::Page::Ptr page = document->GetPage(n);
      const std::shared_ptr<MUZ::DAL::Content> content = page->GetContent();
      if (content->GetOperators().size() > 2000)
        continue;
      const MUZ::DAL::Core::Ptr& core = document->GetCore();
      const auto blocks = MUZ::DAL::TextBlock::List(core, content);
      for (size_t i = 0; i < blocks.size() && i < 20; ++i)
        reached.listed += blocks[i]->GetLinesNum() && blocks[i]->GetCharsNum(0) ? 1 : 0;
      const auto tokens = MUZ::DAL::TextToken::List(core, content);
      for (size_t i = 0; i < tokens.size() && i < 8; ++i) {
        try {
          (void)tokens[i]->IsInside(MUZ::PointUS(10, 10));
          tokens[i]->SetTc(tokens[i]->GetTc() + 1);
          tokens[i]->AddChars(0, u"a");
          tokens[i]->RemoveChars(0, 1);
        } catch (const KOB::Errors&) {
        }
      }
      if (!blocks.empty())
        blocks[0]->AlignHor(MUZ::DAL::TextBlock::Right);
    } catch (const KOB::Errors&) {
    }
  }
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
