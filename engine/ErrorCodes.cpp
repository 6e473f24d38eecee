#include "engine/ErrorCodes.h"

namespace Brevanteclor {
namespace WRT {

const char* GetErrorCodeName(unsigned code) {
  static const char* const names[] = {"WRT::unknown",
                                      "WRT::notImplemented",
                                      "WRT::notEnoughMemory",
                                      "WRT::outOfRange",
                                      "WRT::inconsistency",
                                      "WRT::itemNotFound",
                                      "WRT::wrongParam",
                                      "WRT::operationNotAvailable",
                                      "WRT::notInitialized",
                                      "WRT::notEnoughResources",
                                      "WRT::wrongFormat",
                                      "WRT::externalResourceNotFound",
                                      "WRT::aborted",
                                      "WRT::teighaEngineFailure",
                                      "WRT::outDocCannotFitData",
                                      "WRT::nothingToConvert",
                                      "WRT::featureNotAvailable",
                                      "WRT::mlCannotTrain",
                                      "WRT::mlUncertainMatch",
                                      "WRT::pdfStructure",
                                      "WRT::pdfSyntax",
                                      "WRT::fileCreate",
                                      "WRT::fileOpen",
                                      "WRT::fileSave",
                                      "WRT::fileIO",
                                      "WRT::ocrEngineFailure",
                                      "",
                                      "WRT::ocrEngineLoad",
                                      "WRT::ocrEngineModules",
                                      "WRT::ocrImageLoad",
                                      "WRT::ocrImagePreProcessing",
                                      "WRT::ocrPageRecognition",
                                      "WRT::ocrPageSynthesis",
                                      "WRT::msOfficeNotFound",
                                      "WRT::msOfficeNotSupportedVersion",
                                      "WRT::javaScriptEngineFailure"};
  return code < sizeof(names) / sizeof(names[0]) ? names[code] : "";
}

const char* GetErrorName(ErrorCode code) { return GetErrorCodeName(static_cast<unsigned>(code)); }

} // namespace WRT
} // namespace Brevanteclor
