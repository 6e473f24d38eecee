#include "app/Common/PlainErrorText.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <cstring>

namespace Brevanteclor {
namespace Vyk {

namespace {
struct CodeSentence {
  const char* code;
  const char* sentence;
};

// The application's own codes, then the libraries' codes that reach a box.
const CodeSentence kSentences[] = {
    {"Vyk::ERR_UNKNOWN", QT_TRANSLATE_NOOP("PlainErrorText", "Something unexpected went wrong.")},
    {"Vyk::ERR_NOT_IMPLEMENTED", QT_TRANSLATE_NOOP("PlainErrorText", "This is not supported.")},
    {"Vyk::ERR_OUT_OF_RANGE", QT_TRANSLATE_NOOP("PlainErrorText", "A value is outside the range allowed.")},
    {"Vyk::ERR_NOT_FOUND", QT_TRANSLATE_NOOP("PlainErrorText", "Something it needs was not found.")},
    {"Vyk::ERR_INCONSISTENCY", QT_TRANSLATE_NOOP("PlainErrorText", "The program got into a state it did not expect.")},
    {"Vyk::ERR_WRONG_PARAM", QT_TRANSLATE_NOOP("PlainErrorText", "A value it was given is not valid.")},
    {"Vyk::ERR_WRONG_FORMAT", QT_TRANSLATE_NOOP("PlainErrorText", "The data is not in the form expected.")},
    {"Vyk::ERR_NOT_INITIALIZED", QT_TRANSLATE_NOOP("PlainErrorText", "A part of the program is not ready.")},
    {"Vyk::ERR_MISSING_RESOURCE",
     QT_TRANSLATE_NOOP("PlainErrorText", "A file the program needs is missing from its installation.")},
    {"Vyk::ERR_ABORTED", QT_TRANSLATE_NOOP("PlainErrorText", "It was cancelled.")},
    {"Vyk::ERR_FILE_OPEN", QT_TRANSLATE_NOOP("PlainErrorText", "The file could not be opened.")},
    {"Vyk::ERR_FILE_SAVE", QT_TRANSLATE_NOOP("PlainErrorText", "The file could not be saved.")},
    {"Vyk::ERR_FILE_CREATE", QT_TRANSLATE_NOOP("PlainErrorText", "The file could not be created.")},
    {"Vyk::ERR_FILE_IO", QT_TRANSLATE_NOOP("PlainErrorText", "The file could not be read or written.")},
    {"Vyk::ERR_FILE_ACCESS_DENIED",
     QT_TRANSLATE_NOOP("PlainErrorText", "You are not allowed to read or write the file.")},
    {"Vyk::ERR_FILE_COPY", QT_TRANSLATE_NOOP("PlainErrorText", "The file could not be copied.")},
    {"Vyk::ERR_NET_REQUEST", QT_TRANSLATE_NOOP("PlainErrorText", "The download failed.")},
    {"Vyk::ERR_NET_REDIRECTION",
     QT_TRANSLATE_NOOP("PlainErrorText", "The web address sends the request on where it may not go.")},
    {"Vyk::ERR_CE_INCONSISTENCY",
     QT_TRANSLATE_NOOP("PlainErrorText", "The document's text could not be read as expected.")},
    {"MUZ::ERR_NOT_ENOUGH_MEMORY", QT_TRANSLATE_NOOP("PlainErrorText", "There is not enough memory.")},
    {"MUZ::ERR_NOT_ENOUGH_RESOURCES", QT_TRANSLATE_NOOP("PlainErrorText", "There is not enough memory.")},
    {"KOB::notEnoughMemory", QT_TRANSLATE_NOOP("PlainErrorText", "There is not enough memory.")},
    {"KOB::notEnoughResources", QT_TRANSLATE_NOOP("PlainErrorText", "There is not enough memory.")},
    {"MUZ::ERR_PDF_STRUCTURE", QT_TRANSLATE_NOOP("PlainErrorText", "The document is damaged.")},
    {"MUZ::ERR_PDF_SYNTAX", QT_TRANSLATE_NOOP("PlainErrorText", "The document is damaged.")},
    {"MUZ::ERR_PDF_OBJECT_DAMAGED", QT_TRANSLATE_NOOP("PlainErrorText", "The document is damaged.")},
    {"MUZ::ERR_PDF_RESOURCE_DAMAGED", QT_TRANSLATE_NOOP("PlainErrorText", "The document is damaged.")},
    {"MUZ::ERR_PDF_STREAM_CORRUPTED", QT_TRANSLATE_NOOP("PlainErrorText", "The document is damaged.")},
    {"MUZ::ERR_RESOURCE_DAMAGED", QT_TRANSLATE_NOOP("PlainErrorText", "The document is damaged.")},
    {"MUZ::ERR_PDF_UNSUPPORTED_FEATURE",
     QT_TRANSLATE_NOOP("PlainErrorText", "The document uses a feature this program does not support.")},
    {"MUZ::ERR_PDF_INCOMPATIBLE_VERSION",
     QT_TRANSLATE_NOOP("PlainErrorText", "The document is of a PDF version this program cannot read.")},
    {"MUZ::ERR_PDF_WRONG_PASSWORD", QT_TRANSLATE_NOOP("PlainErrorText", "The password is not correct.")},
    {"MUZ::ERR_PDF_NO_SEC_HANDLER",
     QT_TRANSLATE_NOOP("PlainErrorText", "The document is protected in a way this program cannot open.")},
    {"MUZ::ERR_PDF_INCOMPATIBLE_SEC_HANDLER",
     QT_TRANSLATE_NOOP("PlainErrorText", "The document is protected in a way this program cannot open.")},
    {"MUZ::ERR_FILE_OPEN", QT_TRANSLATE_NOOP("PlainErrorText", "The file could not be opened.")},
    {"MUZ::ERR_FILE_SAVE", QT_TRANSLATE_NOOP("PlainErrorText", "The file could not be saved.")},
    {"MUZ::ERR_FILE_CREATE", QT_TRANSLATE_NOOP("PlainErrorText", "The file could not be created.")},
    {"MUZ::ERR_FILE_IO", QT_TRANSLATE_NOOP("PlainErrorText", "The file could not be read or written.")},
    {"MUZ::ERR_FILE_READ_ONLY", QT_TRANSLATE_NOOP("PlainErrorText", "The file is read-only.")},
    {"MUZ::ERR_FILE_NOT_OPEN", QT_TRANSLATE_NOOP("PlainErrorText", "The file is not open.")},
    {"MUZ::ERR_IMG_UNRECOGNIZED_FORMAT",
     QT_TRANSLATE_NOOP("PlainErrorText", "The picture is in a format this program cannot read.")},
    {"KOB::fileSystem", QT_TRANSLATE_NOOP("PlainErrorText", "The file could not be read or written.")},
    {"KOB::aborted", QT_TRANSLATE_NOOP("PlainErrorText", "It was cancelled.")},
    {"KOB::externalResourceNotFound", QT_TRANSLATE_NOOP("PlainErrorText", "A file it needs was not found.")},
};

QString Tr(const char* text) { return QCoreApplication::translate("PlainErrorText", text); }
} // namespace

QString PlainErrorText::Fallback() {
  return Tr("The operation could not be completed. The details are written to the program's log.");
}

QString PlainErrorText::OfCode(const std::string& code) {
  for (const CodeSentence& entry : kSentences)
    if (code == entry.code)
      return Tr(entry.sentence);
  return QString();
}

QString PlainErrorText::Of(const KOB::Errors& errors) {
  for (const KOB::Error& error : errors) {
    const QString sentence = OfCode(error.GetCode());
    if (!sentence.isEmpty())
      return sentence;
  }
  return Fallback();
}

QString PlainErrorText::Of(const QString& lead, const KOB::Errors& errors) {
  return lead.isEmpty() ? Of(errors) : lead + "\n\n" + Of(errors);
}

QString PlainErrorText::WhyFileIsNotPdf(const QString& path) {
  const QFileInfo info(path);
  if (!info.exists())
    return Tr("There is no such file.");
  if (info.isDir())
    return Tr("It is a folder, not a file.");
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return Tr("You are not allowed to read the file.");
  if (file.size() == 0)
    return Tr("The file is empty.");
  // A PDF file says so in its first kilobyte ("%PDF-"); readers accept
  // some bytes before it.
  const QByteArray head = file.read(1024);
  if (!head.contains("%PDF-"))
    return Tr("The file is not a PDF document.");
  return QString();
}

} // namespace Vyk
} // namespace Brevanteclor
