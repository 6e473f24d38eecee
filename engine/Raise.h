#pragma once
// Raising an error of the engine: the code's text, the raising function's
// signature, the line and up to four data.
#include "common/Errors.h"
#include "engine/ErrorCodes.h"

#define WRT_ERRORS(code, ...)                                                                                          \
  ::Brevanteclor::KOB::Errors(                                                                                         \
      ::Brevanteclor::KOB::ErrorCode(::Brevanteclor::WRT::GetErrorCodeName(::Brevanteclor::WRT::code)),              \
      __PRETTY_FUNCTION__, __LINE__, ##__VA_ARGS__)
#define WRT_THROW(code, ...) throw WRT_ERRORS(code, ##__VA_ARGS__)
