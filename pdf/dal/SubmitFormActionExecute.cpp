// The submission of a form: choosing and checking the fields, and the FDF
// file of their values.
#include "pdf/dal/SubmitFormAction.h"

#include "common/StringConversions.h"
#include "pdf/Raise.h"
#include "pdf/adp/Array.h"
#include "pdf/adp/Dictionary_InteractiveForm_Field.h"
#include "pdf/adp/Name.h"
#include "pdf/adp/TextString.h"
#include "pdf/cos/Compression.h"
#include "pdf/cos/Forms.h"
#include "pdf/cos/Object.h"
#include "pdf/cos/TextString.h"
#include "pdf/dal/Document.h"
#include "pdf/dal/FileNames.h"
#include "pdf/dal/FormFields.h"
#include "pdf/dal/forms/FormField.h"
#include "pdf/io/StringBuffer.h"

#include <algorithm>
#include <unordered_set>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

namespace SubmitFormExecuteDetail {

typedef ADP::Memory::SwapablePtr<ADP::Dictionary_InteractiveForm_Field> FieldPtr;

COS::ObjectPtr TextObject(const std::u16string& text) {
  return std::make_shared<COS::Object>(COS::TextStringEncode(text), false);
}

// The value of a terminal field: the first /V up the /Parent chain that is a
// name, a text string or an array of text strings, as an FDF text string or
// array of them; null without one (a signature dictionary is no form data, so
// the walk goes on past it). A name that is not valid system text is
// "KOB::wrongFormat".
COS::ObjectPtr FieldValue(FieldPtr field) {
  // Two guards end the walk up a damaged /Parent chain: seen stops a cycle at the first repeated
  // dictionary, and MaxFieldDepth limits a very long chain. Either way the result is null, not an
  // error.
  std::unordered_set<const void*> seen;
  for (size_t depth = 0; !field.IsEmpty() && depth < MaxFieldDepth && seen.insert(field.GetRef()).second; ++depth) {
    const ADP::Dictionary_InteractiveForm_Field& f = *field;
    if (!f.V_Name.IsEmpty())
      return TextObject(KOB::StrToU16(f.V_Name->text, 0));
    if (!f.V_TextString.IsEmpty())
      return TextObject(f.V_TextString->text);
    if (!f.V_Array.IsEmpty()) {
      auto array = std::make_shared<COS::Object>();
      array->MakeArray();
      // Empty elements are dropped, so three elements with one empty give an array of two. An
      // array with nothing left is still a non-null value, and the caller writes it as /V.
      for (const auto& element : *f.V_Array)
        if (!element.IsEmpty())
          array->array.PushBack(TextObject(element->text));
      return array;
    }
    field = f.Parent;
  }
  return COS::ObjectPtr();
}

} // namespace SubmitFormExecuteDetail

// Works in three steps: choose the fields by the include or exclude list, filter them into kept,
// then write kept in the action's format. Both outputs are cleared before the first check, so an
// early error leaves no data from a previous call.
void SubmitFormAction::Execute(std::shared_ptr<const Document> document, const std::wstring& path, std::string& body,
                               Pairs& pairs) {
  body.clear();
  pairs.clear();
  if (!document)
    MUZ_THROW(ERR_WRONG_PARAM);
  const Core::Ptr core = document->GetCore();
  FieldList fields;
  if (m_include) {
    for (const auto& field : m_fields) {
      // Fields are tied to the core they were made on, so a listed field must share the core of
      // the document being submitted.
      if (field->GetCore() != core)
        MUZ_THROW(ERR_OBJ_NOT_SUPPORTED_OPERATION);
      fields.push_back(field);
    }
  } else {
    // In exclude mode the fields are gathered from the pages, which are numbered from 1, and a
    // field that no page lists is not submitted.
    const uint32_t count = static_cast<uint32_t>(document->GetPagesCount());
    for (uint32_t pageNo = 1; pageNo <= count; ++pageNo)
      for (const auto& field : document->GetPage(pageNo)->EnumerateFormFields()) {
        bool excluded = false;
        // Compares the fields with their own operator==, not the shared pointers, because the
        // listed object and the one the page returns need not be the same object.
        for (const auto& listed : m_fields)
          if (*listed == *field) {
            excluded = true;
            break;
          }
        if (!excluded)
          fields.push_back(field);
      }
  }
  FieldList kept;
  kept.reserve(fields.size());
  for (const auto& field : fields) {
    if (field->GetFlag(FormField::Required) && !field->HasValue())
      MUZ_THROW(ERR_FORM_NO_DATA, field->GetFullName());
    if (field->GetFlag(FormField::NoExport))
      continue;
    if (field->GetType() == FormField::Text && field->GetFlag(FormField::Password))
      continue; // a password never leaves the program
    if (field->GetType() == FormField::PushButton)
      continue;
    kept.push_back(field);
  }
  if (kept.empty())
    MUZ_THROW(ERR_OBJECT_NOT_FOUND);

  // HTML and XFDF finish inside the switch; only FDF goes on to the code below it. HTML fills body
  // for POST and pairs for GET, and the other output stays empty.
  switch (m_format) {
  case FDF: break;
  case HTML:
    if (m_method == POST)
      WriteHTMLQuery(kept, body);
    else
      WriteHTMLPairs(kept, pairs);
    return;
  case XFDF: WriteXFDFObject(document, path, kept, body); return;
  case PDF: MUZ_THROW(ERR_OBJ_NOT_SUPPORTED_OPERATION);
  default: MUZ_THROW(ERR_INCONSISTENCY, static_cast<int64_t>(m_format));
  }
  // Tested only on the FDF path, so an HTML or XFDF submission goes ahead with the flag set.
  if (m_embedForm)
    MUZ_THROW(ERR_OBJ_NOT_SUPPORTED_OPERATION);

  {
    auto stream = std::make_shared<IO::StringBuffer>(body);
    COS::Forms::Format format;
    format.crossReference = true; // readers find the objects through the table
    COS::Compression compression;
    COS::Forms writer(stream, false, format, compression, COS::ObjID(0, 0));
    auto fdf = std::make_shared<COS::Object>();
    fdf->MakeDictionary();
    if (!m_exclFKey)
      fdf->dictionary.Set("F", SubmitFormExecuteDetail::TextObject(KOB::WStrToU16(GetFileName(path))));
    std::string first, second;
    core->GetDocument().GetID(first, second);
    // The identifiers are byte strings and are stored as they are; passing them through TextObject
    // would treat them as text. Without a first part, /ID is left out altogether.
    if (!first.empty()) {
      auto id = std::make_shared<COS::Object>();
      id->MakeArray();
      id->array.PushBack(std::make_shared<COS::Object>(first, false));
      id->array.PushBack(std::make_shared<COS::Object>(second, false));
      fdf->dictionary.Set("ID", id);
    }
    // Climbs from each kept field to the top of its tree and keeps each top once. Fields "a.b" and
    // "a.c" both lead to "a", so roots holds one dictionary, and WriteFDFObject then walks down
    // from it.
    std::vector<SubmitFormExecuteDetail::FieldPtr> roots;
    std::unordered_set<const void*> seenRoots;
    for (const auto& field : kept) {
      SubmitFormExecuteDetail::FieldPtr root = field->GetFieldDictionary();
      std::unordered_set<const void*> seen;
      for (size_t depth = 0; !root->Parent.IsEmpty() && depth < MaxFieldDepth && seen.insert(root.GetRef()).second;
           ++depth)
        root = root->Parent;
      if (seenRoots.insert(root.GetRef()).second)
        roots.push_back(root);
    }
    std::vector<std::pair<COS::ObjID, COS::ObjectPtr>> objects;
    // The top level's array is the last one appended, so back() is its object. This has to be read
    // before the sort below, which orders by number and may move it.
    if (WriteFDFObject(writer, roots, kept, objects))
      fdf->dictionary.Set("Fields", std::make_shared<COS::Object>(objects.back().first));
    std::sort(objects.begin(), objects.end(),
              [](const auto& a, const auto& b) { return a.first.number < b.first.number; });
    COS::Object root;
    root.MakeDictionary();
    root.dictionary.Set("FDF", fdf);
    // The root may name the /Fields object before that object is written, because its number is
    // already assigned and readers find it through the cross-reference table.
    writer.WriteIndirectObject(writer.GetRootObjID(), root);
    for (const auto& object : objects)
      writer.WriteIndirectObject(object.first, *object.second);
    writer.Finalize(nullptr);
  }
}

// Appends the array of a level after those of the levels below it. With "a" holding "b" and "c"
// and only "b" kept, the inner call appends an array with the entry of "b", then the outer call
// appends an array with the entry of "a", whose /Kids refers to the first.
bool SubmitFormAction::WriteFDFObject(
    COS::Forms& writer, const std::vector<ADP::Memory::SwapablePtr<ADP::Dictionary_InteractiveForm_Field>>& level,
    const FieldList& fields, std::vector<std::pair<COS::ObjID, std::shared_ptr<COS::Object>>>& objects,
    size_t depth, std::unordered_set<const void*>* written) const {
  if (depth > MaxFieldDepth)
    MUZ_THROW(ERR_PDF_STRUCTURE);
  // The set lives in the outermost call and is passed down by pointer, so one record of visited
  // dictionaries covers the whole tree.
  std::unordered_set<const void*> seen;
  if (!written)
    written = &seen;
  auto array = std::make_shared<COS::Object>();
  array->MakeArray();
  bool any = false;
  for (const auto& dictionary : level) {
    if (dictionary.IsEmpty())
      continue;
    // Each dictionary once, however often the tree lists it.
    if (!written->insert(dictionary.GetRef()).second)
      continue;
    const FormFieldDicType kind = GetFieldDictKind(dictionary);
    // Reached, for example, when the first kid of a field is itself a field but a later one is a
    // bare widget, since only the first kid decides whether the level below is walked.
    if (kind == FormWidgetOnly)
      MUZ_THROW(ERR_INCONSISTENCY);
    auto entry = std::make_shared<COS::Object>();
    entry->MakeDictionary();
    // The mapping name takes the place of the partial name when both exist; with neither, the
    // entry has no /T.
    if (!dictionary->TM.IsEmpty())
      entry->dictionary.Set("T", SubmitFormExecuteDetail::TextObject(dictionary->TM->text));
    else if (!dictionary->T.IsEmpty())
      entry->dictionary.Set("T", SubmitFormExecuteDetail::TextObject(dictionary->T->text));
    const auto& kids = dictionary->Kids;
    // A field is terminal when it is merged with its widget, has no kids, or has a bare widget as
    // its first kid. Only terminal fields get a /V here; the others get /Kids.
    const bool terminal = kind == FormFieldAndWidget || kids.empty() ||
                          (!kids.front().IsEmpty() && GetFieldDictKind(kids.front()) == FormWidgetOnly);
    if (terminal) {
      const bool listed = std::any_of(fields.begin(), fields.end(), [&](const std::shared_ptr<FormField>& field) {
        return field->GetFieldDictionary() == dictionary;
      });
      if (!listed)
        continue;
      const COS::ObjectPtr value = SubmitFormExecuteDetail::FieldValue(dictionary);
      // With m_includeNoValueFields set, a field without a value is written without /V. A
      // signature value counts as none here, since FieldValue passes over it.
      if (value) {
        entry->dictionary.Set("V", value);
      } else if (!m_includeNoValueFields) {
        continue;
      }
      array->array.PushBack(entry);
      any = true;
    } else {
      // The kids' dictionaries form the level below, kept as /Kids of this
      // field's entry so that the names stay hierarchical.
      const std::vector<ADP::Memory::SwapablePtr<ADP::Dictionary_InteractiveForm_Field>> below(kids.begin(),
                                                                                              kids.end());
      // When the call returns true, its own array is the last object appended, so back() must be
      // read before anything else is added. A branch with nothing to send leaves no entry for its
      // parent either.
      if (WriteFDFObject(writer, below, fields, objects, depth + 1, written)) {
        entry->dictionary.Set("Kids", std::make_shared<COS::Object>(objects.back().first));
        array->array.PushBack(entry);
        any = true;
      }
    }
  }
  // An object number is taken only for a level that holds something, so no number is reserved for
  // an object that is never written.
  if (any)
    objects.emplace_back(writer.CreateIndirectObject(), array);
  return any;
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
