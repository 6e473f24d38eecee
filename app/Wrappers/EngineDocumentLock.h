#pragma once
// Holds the engine document's lock for a scope, so every way out of it
// (errors included) gives the lock back.
#include "engine/Document.h"

namespace Brevanteclor {
namespace Vyk {

class EngineDocumentLock {
public:
  explicit EngineDocumentLock(WRT::Document* engine) : m_engine(engine) { m_engine->Lock(); }
  ~EngineDocumentLock() { m_engine->Unlock(); }
  EngineDocumentLock(const EngineDocumentLock&) = delete;
  EngineDocumentLock& operator=(const EngineDocumentLock&) = delete;

private:
  WRT::Document* m_engine;
};

} // namespace Vyk
} // namespace Brevanteclor
