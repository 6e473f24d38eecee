// Built into the thread-checked programs only (-DTOVI_TSAN=ON): Qt's own
// locks, waits and thread ends made visible to ThreadSanitizer.
//
// libQt5Core is not built with the checker. A QMutex that is contended waits
// on a futex inside Qt, a QWaitCondition and a QSemaphore hand over under
// Qt's own locks, QThread::wait answers an ended thread from Qt's own record,
// and a queued signal reaches its slot through Qt's event queue: none of
// these orders what one thread wrote before what another reads where the
// checker looks, so every hand-over through them came out as a race.
//
// The program defines the exported entry points of those classes itself
// (the executable comes first in the loader's look-up, so its own calls and
// those of Qt's other libraries arrive here), forwards each to Qt's own
// definition (dlvsym, the next object's), and tells the checker what the
// call did: an acquire on the object once a lock or wait has been had, a
// release before it is let go. QBasicMutex's inline fast path in our own code
// is an instrumented atomic on the same address, so both paths meet in one
// synchronisation object. Calls that Qt makes to itself inside libQt5Core are
// bound there and do not come through; what they order is covered at the
// entry points our code calls.
//
// Queued signals and posted events: Qt's signal-spy hooks release on the
// sender at each emission (before its connections are queued and after,
// which also covers the arguments Qt copies into each queued call), and
// Qt's event-notify callback acquires, before each event is delivered, on
// the sender of a queued call and on the event itself (which postEvent,
// called from our code, released). A thread's end is its QThread::finished
// emission on that thread, after run(); joining it (wait, or isFinished
// answered true) acquires on the thread object.
#if !defined(__SANITIZE_THREAD__)
#error "built with -fsanitize=thread only"
#endif

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QMutex>
#include <QObject>
#include <QSemaphore>
#include <QThread>
#include <QWaitCondition>
#include <QtGlobal>

#include <dlfcn.h>
#include <sanitizer/tsan_interface.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>

static_assert(QT_VERSION >= QT_VERSION_CHECK(5, 15, 0) && QT_VERSION < QT_VERSION_CHECK(6, 0, 0),
              "the entry points and layouts below are Qt 5.15's");

// Qt's signal-spy hooks (QtTest's signal dumper uses them), declared in a
// private header of Qt's: the first called by every emission on the
// emitting thread before any connection is queued, the third after them all.
struct QSignalSpyCallbackSet {
  using BeginCallback = void (*)(QObject* caller, int signalOrMethodIndex, void** argv);
  using EndCallback = void (*)(QObject* caller, int signalOrMethodIndex);
  BeginCallback signal_begin_callback;
  BeginCallback slot_begin_callback;
  EndCallback signal_end_callback;
  EndCallback slot_end_callback;
};
void qt_register_signal_spy_callbacks(QSignalSpyCallbackSet* callbackSet);

namespace {

// Qt's own definition of a function this file stands in for, found once.
template <typename Function>
Function Real(std::atomic<void*>& cache, const char* symbol) {
  void* found = cache.load(std::memory_order_acquire);
  if (!found) {
    found = dlvsym(RTLD_NEXT, symbol, "Qt_5");
    if (!found)
      found = dlsym(RTLD_NEXT, symbol);
    if (!found) {
      std::fprintf(stderr, "thread-checker hooks: Qt's %s not found\n", symbol);
      std::abort();
    }
    cache.store(found, std::memory_order_release);
  }
  return reinterpret_cast<Function>(found);
}

#define TOVI_REAL(type, symbol)                                                                                        \
  ([]() {                                                                                                              \
    static std::atomic<void*> cache{nullptr};                                                                          \
    return Real<type>(cache, symbol);                                                                                  \
  }())

void Acquire(const void* object) { __tsan_acquire(const_cast<void*>(object)); }
void Release(const void* object) { __tsan_release(const_cast<void*>(object)); }

// Qt 5.15's queued call (QAbstractMetaCallEvent, private): the signal's index
// and then its sender follow the event's own members, as here by the same
// layout rules.
struct QueuedCall : QEvent {
  int signalId;
  const QObject* sender;
};

void Emitting(QObject* sender, int, void**) { Release(sender); }
void Emitted(QObject* sender, int) { Release(sender); }

bool Delivering(void** data) {
  const auto* event = static_cast<const QEvent*>(data[1]);
  if (event) {
    Acquire(event);
    if (event->type() == QEvent::MetaCall)
      if (const QObject* sender = static_cast<const QueuedCall*>(event)->sender)
        Acquire(sender);
  }
  // Delivered by Qt as ever.
  return false;
}

// Installed when the program starts, before any thread of its own.
struct Install {
  Install() {
    static QSignalSpyCallbackSet hooks = {Emitting, nullptr, Emitted, nullptr};
    qt_register_signal_spy_callbacks(&hooks);
    QInternal::registerCallback(QInternal::EventNotifyCallback, Delivering);
  }
} installed;

} // namespace

// QMutex, QRecursiveMutex and QMutexLocker.
void QMutex::lock() QT_MUTEX_LOCK_NOEXCEPT {
  TOVI_REAL(void (*)(QMutex*), "_ZN6QMutex4lockEv")(this);
  Acquire(this);
}

bool QMutex::tryLock(int timeout) QT_MUTEX_LOCK_NOEXCEPT {
  const bool locked = TOVI_REAL(bool (*)(QMutex*, int), "_ZN6QMutex7tryLockEi")(this, timeout);
  if (locked)
    Acquire(this);
  return locked;
}

void QMutex::unlock() noexcept {
  Release(this);
  TOVI_REAL(void (*)(QMutex*), "_ZN6QMutex6unlockEv")(this);
}

// QBasicMutex's slow paths, called from its inline lock() and unlock().
void QBasicMutex::lockInternal() QT_MUTEX_LOCK_NOEXCEPT {
  TOVI_REAL(void (*)(QBasicMutex*), "_ZN11QBasicMutex12lockInternalEv")(this);
  Acquire(this);
}

bool QBasicMutex::lockInternal(int timeout) QT_MUTEX_LOCK_NOEXCEPT {
  const bool locked = TOVI_REAL(bool (*)(QBasicMutex*, int), "_ZN11QBasicMutex12lockInternalEi")(this, timeout);
  if (locked)
    Acquire(this);
  return locked;
}

void QBasicMutex::unlockInternal() noexcept {
  Release(this);
  TOVI_REAL(void (*)(QBasicMutex*), "_ZN11QBasicMutex14unlockInternalEv")(this);
}

// A wait lets its mutex go and has it again when it returns.
bool QWaitCondition::wait(QMutex* lockedMutex, QDeadlineTimer deadline) {
  Release(lockedMutex);
  const bool woken = TOVI_REAL(bool (*)(QWaitCondition*, QMutex*, QDeadlineTimer),
                               "_ZN14QWaitCondition4waitEP6QMutex14QDeadlineTimer")(this, lockedMutex, deadline);
  Acquire(lockedMutex);
  Acquire(this);
  return woken;
}

bool QWaitCondition::wait(QMutex* lockedMutex, unsigned long time) {
  Release(lockedMutex);
  const bool woken =
      TOVI_REAL(bool (*)(QWaitCondition*, QMutex*, unsigned long), "_ZN14QWaitCondition4waitEP6QMutexm")(
          this, lockedMutex, time);
  Acquire(lockedMutex);
  Acquire(this);
  return woken;
}

void QWaitCondition::wakeOne() {
  Release(this);
  TOVI_REAL(void (*)(QWaitCondition*), "_ZN14QWaitCondition7wakeOneEv")(this);
}

void QWaitCondition::wakeAll() {
  Release(this);
  TOVI_REAL(void (*)(QWaitCondition*), "_ZN14QWaitCondition7wakeAllEv")(this);
}

// QSemaphore: what a release published, an acquire that took it has.
void QSemaphore::acquire(int n) {
  TOVI_REAL(void (*)(QSemaphore*, int), "_ZN10QSemaphore7acquireEi")(this, n);
  Acquire(this);
}

bool QSemaphore::tryAcquire(int n) {
  const bool taken = TOVI_REAL(bool (*)(QSemaphore*, int), "_ZN10QSemaphore10tryAcquireEi")(this, n);
  if (taken)
    Acquire(this);
  return taken;
}

bool QSemaphore::tryAcquire(int n, int timeout) {
  const bool taken = TOVI_REAL(bool (*)(QSemaphore*, int, int), "_ZN10QSemaphore10tryAcquireEii")(this, n, timeout);
  if (taken)
    Acquire(this);
  return taken;
}

void QSemaphore::release(int n) {
  Release(this);
  TOVI_REAL(void (*)(QSemaphore*, int), "_ZN10QSemaphore7releaseEi")(this, n);
}

// A joined thread: its finished emission released on the thread object.
bool QThread::wait(QDeadlineTimer deadline) {
  const bool ended =
      TOVI_REAL(bool (*)(QThread*, QDeadlineTimer), "_ZN7QThread4waitE14QDeadlineTimer")(this, deadline);
  if (ended)
    Acquire(this);
  return ended;
}

bool QThread::wait(unsigned long time) {
  const bool ended = TOVI_REAL(bool (*)(QThread*, unsigned long), "_ZN7QThread4waitEm")(this, time);
  if (ended)
    Acquire(this);
  return ended;
}

bool QThread::isFinished() const {
  const bool ended = TOVI_REAL(bool (*)(const QThread*), "_ZNK7QThread10isFinishedEv")(this);
  if (ended)
    Acquire(this);
  return ended;
}

// Posted from our code: what was written before, the delivery has.
void QCoreApplication::postEvent(QObject* receiver, QEvent* event, int priority) {
  Release(event);
  TOVI_REAL(void (*)(QObject*, QEvent*, int), "_ZN16QCoreApplication9postEventEP7QObjectP6QEventi")(
      receiver, event, priority);
}
