#pragma once

namespace Brevanteclor {
namespace WRT {

// Codes of the conversion engine; callers compare their texts ("WRT::aborted").
// 26 has no code.
enum ErrorCode : unsigned {
  unknown = 0,
  notImplemented = 1,
  notEnoughMemory = 2,
  outOfRange = 3,
  inconsistency = 4,
  itemNotFound = 5,
  wrongParam = 6,
  operationNotAvailable = 7,
  notInitialized = 8,
  notEnoughResources = 9,
  wrongFormat = 10,
  externalResourceNotFound = 11,
  aborted = 12,
  teighaEngineFailure = 13,
  outDocCannotFitData = 14,
  nothingToConvert = 15,
  featureNotAvailable = 16,
  mlCannotTrain = 17,
  mlUncertainMatch = 18,
  pdfStructure = 19,
  pdfSyntax = 20,
  fileCreate = 21,
  fileOpen = 22,
  fileSave = 23,
  fileIO = 24,
  ocrEngineFailure = 25,
  ocrEngineLoad = 27,
  ocrEngineModules = 28,
  ocrImageLoad = 29,
  ocrImagePreProcessing = 30,
  ocrPageRecognition = 31,
  ocrPageSynthesis = 32,
  msOfficeNotFound = 33,
  msOfficeNotSupportedVersion = 34,
  javaScriptEngineFailure = 35
};

// Static text; empty (never null) for 26 and from 36 on.
const char* GetErrorCodeName(unsigned code);
// For KOB::Errors::IsLastError(WRT::aborted).
const char* GetErrorName(ErrorCode code);

} // namespace WRT
} // namespace Brevanteclor
