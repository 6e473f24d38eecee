#include "engine/writers/spreadsheet/AsyncDBWriter.h"

#include "engine/ProgressMonitor.h"
#include "engine/Raise.h"

#include <algorithm>
#include <cerrno>
#include <exception>
#include <system_error>

namespace Brevanteclor {
namespace WRT {

PDF2Spreadsheet::AsyncDBWriter::AsyncDBWriter(DBConversionSink* sink, ProgressMonitor* monitor)
    : m_sink(sink), m_monitor(monitor) {
  if (!sink)
    WRT_THROW(wrongParam);
  if (sem_init(&m_semaphore, 1, 0) != 0)
    throw std::system_error(errno, std::generic_category(), "sem_init");
  try {
    m_thread = std::thread([this] { (*this)(); });
  } catch (...) {
    sem_destroy(&m_semaphore);
    throw;
  }
}

PDF2Spreadsheet::AsyncDBWriter::~AsyncDBWriter() {
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_queue.clear();
  }
  Stop();
  sem_destroy(&m_semaphore);
}

void PDF2Spreadsheet::AsyncDBWriter::Stop() {
  if (!m_thread.joinable())
    return;
  m_ending = true;
  sem_post(&m_semaphore);
  if (m_thread.get_id() == std::this_thread::get_id()) {
    m_thread.detach();
    return;
  }
  m_thread.join();
}

void PDF2Spreadsheet::AsyncDBWriter::Write(const DBRecord& record) {
  if (record.fields.empty() ||
      std::all_of(record.fields.begin(), record.fields.end(), [](const auto& f) { return f.second.empty(); }))
    WRT_THROW(wrongParam);
  std::lock_guard<std::mutex> lock(m_mutex);
  if (!m_errors.empty())
    throw KOB::Errors(m_errors);
  m_queue.push_back(record);
  sem_post(&m_semaphore);
}

void PDF2Spreadsheet::AsyncDBWriter::Finish() {
  if (!m_thread.joinable())
    return;
  if (m_thread.get_id() == std::this_thread::get_id())
    throw std::system_error(std::make_error_code(std::errc::resource_deadlock_would_occur));
  Stop();
  std::lock_guard<std::mutex> lock(m_mutex);
  if (!m_errors.empty())
    throw KOB::Errors(m_errors);
}

void PDF2Spreadsheet::AsyncDBWriter::operator()() {
  auto store = [this](const KOB::Errors& errors) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_errors = errors;
  };
  try {
    for (;;) {
      while (sem_wait(&m_semaphore) != 0 && errno == EINTR) {
      }
      if (m_monitor && m_monitor->IsAborted())
        WRT_THROW(aborted);
      DBRecord record;
      {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The ending wake-up finds an empty queue once every record before
        // it was taken (the destructor empties it first).
        if (m_queue.empty()) {
          if (m_ending)
            return;
          continue;
        }
        record = m_queue.front();
        m_queue.pop_front();
      }
      KOB::Errors result = m_sink->WriteRecord(record);
      if (!result.empty()) {
        store(result);
        return;
      }
    }
  } catch (const KOB::Errors& errors) {
    store(errors);
  } catch (const std::exception& e) {
    store(KOB::Errors(KOB::ErrorCode::FromException(e), __PRETTY_FUNCTION__, __LINE__));
  } catch (...) {
    store(WRT_ERRORS(unknown));
  }
}

} // namespace WRT
} // namespace Brevanteclor
