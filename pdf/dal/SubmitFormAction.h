#pragma once
// A submit-form action: the URL that receives the form data, the fields the
// action names (to submit, or to leave out), the submission flags, and the
// data format folded out of them. Execute produces the body of a submission
// for a document as FDF, XFDF or HTML form data; sending it is the
// submitter's work (FormSubmitter.h), after the user agreed.
#include "pdf/dal/Action.h"

#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace COS {
class Forms;
class Object;
struct ObjID;
} // namespace COS

namespace DAL {

class Document;

class SubmitFormAction : public Action {
public:
  typedef std::shared_ptr<SubmitFormAction> Ptr;
  typedef std::vector<std::shared_ptr<FormField>> FieldList;
  typedef std::vector<std::pair<std::wstring, std::wstring>> Pairs;

  enum Format : int32_t { FDF = 0, HTML = 1, XFDF = 2, PDF = 3 };
  enum HTMLSubmitMethod : int32_t { POST = 0, GET = 1 };

  // Over a /SubmitForm dictionary. "MUZ::ERR_INCONSISTENCY" for another
  // kind; "MUZ::ERR_PDF_STRUCTURE" unless /F is a URL file specification
  // with a non-empty /F; "MUZ::ERR_PDF_SYNTAX" for a bad "%" escape in it.
  SubmitFormAction(ADP::Memory::SwapablePtr<ADP::Dictionary_Action> action, Core::Ptr core);
  // A new action. "MUZ::ERR_WRONG_PARAM" for an empty URL, an include list
  // without fields, or an empty field pointer.
  SubmitFormAction(const std::wstring& url, const FieldList& fields, bool include, bool includeNoValueFields,
                   Format format, HTMLSubmitMethod method, bool submitCoordinates, bool includeAppendSaves,
                   bool includeAnnotations, bool canonicalFormat, bool exclNonUserAnnots, bool exclFKey,
                   bool embedForm);

  // "MUZ::ERR_INCONSISTENCY" (the value) for a format or method outside its
  // enumeration.
  ADP::Memory::SwapablePtr<ADP::Dictionary_Action> MakeADPObject() const override;

  std::wstring GetURL() const { return m_url; }
  FieldList GetFields() const { return m_fields; }
  bool IsInclude() const { return m_include; }
  bool IsIncludeNoValueFields() const { return m_includeNoValueFields; }
  Format GetFormat() const { return m_format; }
  HTMLSubmitMethod GetHTMLSubmitMethod() const { return m_method; }
  bool IsSubmitCoordinates() const { return m_submitCoordinates; }
  bool IsIncludeAppendSaves() const { return m_includeAppendSaves; }
  bool IsIncludeAnnotations() const { return m_includeAnnotations; }
  bool IsCanonicalFormat() const { return m_canonicalFormat; }
  bool IsExclNonUserAnnots() const { return m_exclNonUserAnnots; }
  bool IsExclFKey() const { return m_exclFKey; }
  bool IsEmbedForm() const { return m_embedForm; }

  // The submission of document: body holds the FDF file, the XFDF text or
  // the URL-encoded POST body; pairs the HTML pairs of a GET. path is the
  // document's file path: only its file name goes into the data.
  // "MUZ::ERR_WRONG_PARAM" for an empty document; "MUZ::ERR_FORM_NO_DATA"
  // (full name) for a required field without value; "MUZ::ERR_OBJECT_NOT_FOUND"
  // when no field is left to submit; "MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION"
  // for the PDF format, an FDF with EmbedForm, or a field of another document.
  void Execute(std::shared_ptr<const Document> document, const std::wstring& path, std::string& body,
               Pairs& pairs);

  // The HTML name/value pairs of fields, in order: one per text, combo box
  // and selected list-box option (several options named "name[]"), one per
  // radio-button group and check-box name. Push buttons and signature
  // fields are skipped.
  void WriteHTMLPairs(const FieldList& fields, Pairs& pairs) const;
  // The URL-encoded POST body: the pairs as the query of a URI (each name and
  // value percent-encoded, name=value joined by "&"), without its "?".
  void WriteHTMLQuery(const FieldList& fields, std::string& body) const;
  // The XFDF document of the fields (UTF-8).
  void WriteXFDFObject(std::shared_ptr<const Document> document, const std::wstring& path, const FieldList& fields,
                       std::string& body) const;
  // One level of the FDF field tree: the FDF field dictionaries of the
  // given field dictionaries that take part (with their kids below them).
  // True when the level holds anything; its array is then appended. A
  // dictionary met again (a field listed under two parents, or a cycle) is
  // written once; a tree deeper than the field-depth bound is
  // "MUZ::ERR_PDF_STRUCTURE".
  bool WriteFDFObject(COS::Forms& writer,
                      const std::vector<ADP::Memory::SwapablePtr<ADP::Dictionary_InteractiveForm_Field>>& level,
                      const FieldList& fields, std::vector<std::pair<COS::ObjID, std::shared_ptr<COS::Object>>>& objects,
                      size_t depth = 0, std::unordered_set<const void*>* written = nullptr) const;

private:
  // One submitted value: the value, the export name, the full name that
  // tells which entries belong to one field.
  struct Entry {
    std::wstring value;
    std::wstring name;
    std::wstring fullName;
  };
  // The entries of fields by the rules of each kind (see WriteHTMLPairs),
  // shared by the form data pairs and the XFDF writer so that both send the
  // same names and values: push buttons and signatures are taken as any
  // other field (Execute has already dropped push buttons).
  void MakeEntries(const FieldList& fields, std::vector<Entry>& entries) const;

  std::wstring m_url;
  FieldList m_fields;
  bool m_include = true;
  bool m_includeNoValueFields = false;
  Format m_format = FDF;
  HTMLSubmitMethod m_method = POST;
  bool m_submitCoordinates = false;
  bool m_includeAppendSaves = false;
  bool m_includeAnnotations = false;
  bool m_canonicalFormat = false;
  bool m_exclNonUserAnnots = false;
  bool m_exclFKey = false;
  bool m_embedForm = false;
};

// Percent-encodes every byte but the unreserved ones (letters, digits,
// "-", ".", "_", "~"), as query names and values of HTML form data.
std::string PercentEncodeFormText(const std::string& text);

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
