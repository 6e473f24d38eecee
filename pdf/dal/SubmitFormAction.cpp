/*
 * Converts a submit-form action between its dictionary and its members, and turns form fields into
 * HTML form data. Reading folds the format bits into one format and writing unfolds it again, both
 * with the same bit constants. For the data, MakeEntries applies the rules of each field kind,
 * WriteHTMLPairs reduces its entries to name and value, and WriteHTMLQuery joins those pairs into
 * one query string. The last two clear their output first and swap the result in at the end, so an
 * exception leaves the output empty.
 */
#include "pdf/dal/SubmitFormAction.h"

#include "common/HttpExchange.h"
#include "common/StringConversions.h"
#include "pdf/Raise.h"
#include "pdf/adp/Array2.h"
#include "pdf/adp/Dictionary_Action.h"
#include "pdf/adp/Dictionary_FileSpecification.h"
#include "pdf/adp/Dictionary_InteractiveForm_Field.h"
#include "pdf/adp/TextString.h"
#include "pdf/dal/URLFileSpecification.h"
#include "pdf/dal/forms/CheckBox.h"
#include "pdf/dal/forms/ComboBox.h"
#include "pdf/dal/forms/ListBox.h"
#include "pdf/dal/forms/RadioButton.h"
#include "pdf/dal/forms/Text.h"

#include <algorithm>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

namespace SubmitFormActionDetail {

// Bits of the action's /Flags entry. PDF counts bit positions from 1, so position n is 1 << (n -
// 1): EmbedForm at position 14 is 0x2000. The value 0x1000 has no name here.
enum Bits : int32_t {
  Exclude = 0x1,
  IncludeNoValueFields = 0x2,
  ExportFormat = 0x4,
  GetMethod = 0x8,
  SubmitCoordinates = 0x10,
  XFDF = 0x20,
  IncludeAppendSaves = 0x40,
  IncludeAnnotations = 0x80,
  SubmitPDF = 0x100,
  CanonicalFormat = 0x200,
  ExclNonUserAnnots = 0x400,
  ExclFKey = 0x800,
  EmbedForm = 0x2000
};

// Casts a field to the class its GetType promised. A mismatch, or an empty pointer, raises an
// error instead of giving a bad reference. The result refers into the object that field owns, so
// it must not outlive that object.
template <class Kind> const Kind& As(const std::shared_ptr<FormField>& field) {
  const Kind* kind = dynamic_cast<const Kind*>(field.get());
  if (!kind)
    MUZ_THROW(ERR_INCONSISTENCY);
  return *kind;
}

} // namespace SubmitFormActionDetail

SubmitFormAction::SubmitFormAction(ADP::Memory::SwapablePtr<ADP::Dictionary_Action> action, Core::Ptr core)
    : Action(SubmitForm, action, core) {
  using namespace SubmitFormActionDetail;
  if (action->S != ADP::Dictionary_Action::S::SubmitForm)
    MUZ_THROW(ERR_INCONSISTENCY);
  const auto& submit = action->submitForm;
  // The order of the tests matters: F is dereferenced only after it is known to be present.
  if (submit.F.IsEmpty() || submit.F->FS != "URL" || submit.F->F.empty())
    MUZ_THROW(ERR_PDF_STRUCTURE);
  m_url = FileSpecificationStringURL2URI(submit.F->F);
  const int32_t flags = submit.Flags;
  // The Exclude bit has a meaning only together with a list. Without one, the action becomes
  // "exclude nothing", whatever the bit says.
  if (!submit.Fields.IsEmpty()) {
    FormReadFields(core, submit.Fields, m_fields);
    m_include = (flags & Exclude) == 0;
  } else {
    m_include = false; // no list: every field
  }
  m_includeNoValueFields = (flags & IncludeNoValueFields) != 0;
  // Several format bits may be set at once, and the first match wins: PDF, then HTML, then XFDF,
  // with FDF when none is set. Flags 0x24 therefore give HTML. The qualified XFDF is the bit 0x20;
  // the plain name inside this class is the Format value 2, which would test the
  // IncludeNoValueFields bit instead.
  m_format = (flags & SubmitPDF) ? PDF : (flags & ExportFormat) ? HTML : (flags & SubmitFormActionDetail::XFDF) ? XFDF : FDF;
  m_method = (flags & GetMethod) ? GET : POST;
  m_submitCoordinates = (flags & SubmitFormActionDetail::SubmitCoordinates) != 0;
  m_includeAppendSaves = (flags & SubmitFormActionDetail::IncludeAppendSaves) != 0;
  m_includeAnnotations = (flags & SubmitFormActionDetail::IncludeAnnotations) != 0;
  m_canonicalFormat = (flags & SubmitFormActionDetail::CanonicalFormat) != 0;
  m_exclNonUserAnnots = (flags & SubmitFormActionDetail::ExclNonUserAnnots) != 0;
  m_exclFKey = (flags & SubmitFormActionDetail::ExclFKey) != 0;
  m_embedForm = (flags & SubmitFormActionDetail::EmbedForm) != 0;
}

SubmitFormAction::SubmitFormAction(const std::wstring& url, const FieldList& fields, bool include,
                                   bool includeNoValueFields, Format format, HTMLSubmitMethod method,
                                   bool submitCoordinates, bool includeAppendSaves, bool includeAnnotations,
                                   bool canonicalFormat, bool exclNonUserAnnots, bool exclFKey, bool embedForm)
    : Action(SubmitForm), m_url(url), m_fields(fields), m_include(include),
      m_includeNoValueFields(includeNoValueFields), m_format(format), m_method(method),
      m_submitCoordinates(submitCoordinates), m_includeAppendSaves(includeAppendSaves),
      m_includeAnnotations(includeAnnotations), m_canonicalFormat(canonicalFormat),
      m_exclNonUserAnnots(exclNonUserAnnots), m_exclFKey(exclFKey), m_embedForm(embedForm) {
  // An empty list is accepted when include is false, since excluding nothing means submitting
  // every field.
  if (m_url.empty() || (m_fields.empty() && m_include))
    MUZ_THROW(ERR_WRONG_PARAM);
  // Execute dereferences the listed fields without a test of its own, so empty pointers have to be
  // refused here.
  for (const auto& field : m_fields)
    if (!field)
      MUZ_THROW(ERR_WRONG_PARAM);
}

ADP::Memory::SwapablePtr<ADP::Dictionary_Action> SubmitFormAction::MakeADPObject() const {
  using namespace SubmitFormActionDetail;
  ADP::Memory::SwapablePtr<ADP::Dictionary_Action> dictionary = Action::MakeADPObject();
  dictionary->S = ADP::Dictionary_Action::S::SubmitForm;
  auto& submit = dictionary->submitForm;
  submit.F.New();
  submit.F->FS = "URL";
  submit.F->F = URI2FileSpecificationStringURL(m_url);
  // /Fields is left out for an empty list. With the Exclude bit set below, such an action reads
  // back as "every field".
  if (!m_fields.empty()) {
    ADP::Memory::SwapablePtr<FieldsArray> fields;
    fields.New();
    FormWriteFields(m_fields, fields);
    submit.Fields = fields;
  }
  // Collects the bits from the members. An exclude list sent as XFDF by POST with valueless fields
  // included gives 0x1 | 0x2 | 0x20 = 0x23.
  int32_t flags = 0;
  if (!m_include)
    flags |= Exclude;
  if (m_includeNoValueFields)
    flags |= IncludeNoValueFields;
  switch (m_format) {
  case FDF: break;
  case HTML: flags |= ExportFormat; break;
  // Must stay qualified: the unqualified XFDF is the Format value 2, which would set
  // IncludeNoValueFields.
  case XFDF: flags |= SubmitFormActionDetail::XFDF; break;
  case PDF: flags |= SubmitPDF; break;
  default: MUZ_THROW(ERR_INCONSISTENCY, std::to_string(static_cast<int32_t>(m_format)));
  }
  switch (m_method) {
  case POST: break;
  case GET: flags |= GetMethod; break;
  default: MUZ_THROW(ERR_INCONSISTENCY, std::to_string(static_cast<int32_t>(m_method)));
  }
  const std::pair<bool, int32_t> rest[] = {{m_submitCoordinates, SubmitFormActionDetail::SubmitCoordinates},
                                           {m_includeAppendSaves, SubmitFormActionDetail::IncludeAppendSaves},
                                           {m_includeAnnotations, SubmitFormActionDetail::IncludeAnnotations},
                                           {m_canonicalFormat, SubmitFormActionDetail::CanonicalFormat},
                                           {m_exclNonUserAnnots, SubmitFormActionDetail::ExclNonUserAnnots},
                                           {m_exclFKey, SubmitFormActionDetail::ExclFKey},
                                           {m_embedForm, SubmitFormActionDetail::EmbedForm}};
  for (const auto& flag : rest)
    if (flag.first)
      flags |= flag.second;
  submit.Flags = flags;
  return dictionary;
}

// Entries are grouped by full name but sent under the mapping name, which is why an Entry carries
// both. The order follows fields, except that a checked radio button moves its group's entry to
// the end.
void SubmitFormAction::MakeEntries(const FieldList& fields, std::vector<Entry>& entries) const {
  using SubmitFormActionDetail::As;
  entries.clear();
  entries.reserve(fields.size());
  // Captures entries by reference, so it sees what earlier fields of the same loop have added.
  auto hasEntry = [&entries](const std::wstring& fullName) {
    return std::any_of(entries.begin(), entries.end(), [&](const Entry& e) { return e.fullName == fullName; });
  };
  for (const std::shared_ptr<FormField>& field : fields) {
    if (!field)
      MUZ_THROW(ERR_WRONG_PARAM);
    const FormField::Type type = field->GetType();
    const std::wstring fullName = field->GetFullName();
    const std::wstring name = field->GetMappingName();
    if (!field->HasValue()) {
      if (!m_includeNoValueFields)
        continue;
      // Several buttons or boxes can share one full name. They send a single "Off" between them,
      // so a group of three without a value gives one entry, not three.
      if (type == FormField::RadioButton || type == FormField::CheckBox) {
        if (!hasEntry(fullName))
          entries.push_back({L"Off", name, fullName});
      } else {
        entries.push_back({std::wstring(), name, fullName});
      }
      continue;
    }
    switch (type) {
    case FormField::PushButton:
      // A push button never holds a value; one that claims to is not what
      // its kind says.
      MUZ_THROW(ERR_INCONSISTENCY);
    case FormField::Signature:
      // A signed signature has no text form to send as a pair.
      MUZ_THROW(ERR_NOT_IMPLEMENTED);
    case FormField::RadioButton: {
      const RadioButton& button = As<RadioButton>(field);
      // Exactly one entry stays for each full name, and the checked button decides its value. With
      // the buttons off, on, off, the first adds "Off", the second removes that and adds its
      // exported value, and the third finds an entry and adds nothing.
      if (button.IsChecked()) {
        entries.erase(std::remove_if(entries.begin(), entries.end(),
                                     [&](const Entry& e) { return e.fullName == fullName; }),
                      entries.end());
        entries.push_back({KOB::U16ToWStr(button.GetExportedValue()), name, fullName});
      } else if (!hasEntry(fullName)) {
        entries.push_back({L"Off", name, fullName});
      }
      break;
    }
    case FormField::CheckBox: {
      const CheckBox& box = As<CheckBox>(field);
      if (!hasEntry(fullName))
        entries.push_back({box.IsChecked() ? KOB::U16ToWStr(box.GetExportedValue()) : L"Off", name, fullName});
      break;
    }
    case FormField::Text:
      entries.push_back({KOB::U16ToWStr(As<DAL::Text>(field).GetText()), name, fullName});
      break;
    case FormField::ComboBox: {
      const ComboBox& box = As<ComboBox>(field);
      const ComboBox::Selection selection = box.GetSelection();
      // The kind tells which part of the selection counts: 1 is an index into the options, 2 is
      // text held by the selection itself, and 0 is no selection.
      if (selection.kind == 1)
        entries.push_back({box.GetOptions().at(static_cast<size_t>(selection.index)).value, name, fullName});
      else if (selection.kind == 2)
        entries.push_back({selection.text, name, fullName});
      else if (selection.kind == 0)
        // A value that selects nothing (an empty /V, common in real files)
        // is sent as an empty value rather than failing the whole form.
        entries.push_back({std::wstring(), name, fullName});
      else
        MUZ_THROW(ERR_INCONSISTENCY);
      break;
    }
    case FormField::ListBox: {
      const ListBox& box = As<ListBox>(field);
      const ListBox::Selection selection = box.GetSelection();
      const FormField::Options options = box.GetOptions();
      // Only a multiple selection gets the "[]" suffix. Two chosen options of a list box named
      // "colour" give two entries named "colour[]", while a single one is sent as plain "colour".
      // The full name never carries the suffix.
      if (selection.empty())
        entries.push_back({std::wstring(), name, fullName});
      else if (selection.size() == 1)
        entries.push_back({options.at(static_cast<size_t>(selection.front())).value, name, fullName});
      else
        for (int32_t index : selection)
          entries.push_back({options.at(static_cast<size_t>(index)).value, name + L"[]", fullName});
      break;
    }
    default: break;
    }
  }
}

void SubmitFormAction::WriteHTMLPairs(const FieldList& fields, Pairs& pairs) const {
  pairs.clear();
  std::vector<Entry> entries;
  MakeEntries(fields, entries);
  Pairs result;
  result.reserve(entries.size());
  // An Entry holds the value first, while a pair holds the name first. Moving the strings is fine
  // because entries is local and not read again.
  for (Entry& entry : entries)
    result.emplace_back(std::move(entry.name), std::move(entry.value));
  pairs.swap(result);
}

std::string PercentEncodeFormText(const std::string& text) {
  static const char digits[] = "0123456789ABCDEF";
  std::string encoded;
  encoded.reserve(text.size());
  // The bytes must be read as unsigned: with a signed char, a byte from 0x80 up would be negative
  // and c >> 4 would index before the start of digits.
  for (unsigned char c : text) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
        c == '_' || c == '~') {
      encoded += static_cast<char>(c);
    } else {
      encoded += '%';
      // High half first, then low half: a space (0x20) becomes "%20" and the byte 0xE9 becomes
      // "%E9".
      encoded += digits[c >> 4];
      encoded += digits[c & 0xF];
    }
  }
  return encoded;
}

void SubmitFormAction::WriteHTMLQuery(const FieldList& fields, std::string& body) const {
  body.clear();
  Pairs pairs;
  WriteHTMLPairs(fields, pairs);
  std::vector<std::pair<std::string, std::string>> parameters;
  parameters.reserve(pairs.size());
  for (const auto& pair : pairs)
    parameters.emplace_back(KOB::WStrToU8Sys(pair.first), KOB::WStrToU8Sys(pair.second));
  std::string query = KOB::QueryUri(parameters);
  // The query may start with "?", which belongs to a URI and not to a POST body. The empty test
  // protects the look at the first character.
  if (!query.empty() && query[0] == '?')
    query.erase(0, 1);
  body.swap(query);
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
