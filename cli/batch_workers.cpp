/*
 * Hands chunks of rows from one reader to the worker threads and back to one writer in the order
 * submitted. A chunk goes from m_free to the reader, through Submit into both m_queued and
 * m_inOrder, to a worker, to the writer through Next, and by Release back to m_free. One mutex
 * guards the lists and flags, and each side waits on its own condition variable. Finish lets the
 * queued work drain, while Stop ends the waits at once.
 */
#include "cli/batch_workers.h"

#include <fcntl.h>
#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

void RowChunk::Clear()
{
    count = 0;
    out.clear();
    ends.clear();
    allComputed = true;
    pages.clear();
    computed = false;
}

ChunkWorkers::ChunkWorkers(int workers, std::size_t inFlight, std::function<void(int, RowChunk&)> compute)
    : m_compute(std::move(compute))
{
    // At least one chunk exists even for inFlight 0, or Empty would wait for good.
    for (std::size_t i = 0; i < std::max<std::size_t>(inFlight, 1); ++i) {
        m_chunks.push_back(std::make_unique<RowChunk>());
        m_free.push_back(m_chunks.back().get());
    }
    if (pipe2(m_stopPipe, O_CLOEXEC) != 0)
        m_stopPipe[0] = m_stopPipe[1] = -1;
    for (int i = 0; i < workers; ++i)
        m_threads.emplace_back([this, i] { Work(i); });
}

ChunkWorkers::~ChunkWorkers()
{
    Stop();
    // The threads use this object's mutex and lists, so they are joined before any member is
    // destroyed.
    for (std::thread& thread : m_threads)
        thread.join();
    for (int descriptor : m_stopPipe) {
        if (descriptor >= 0)
            close(descriptor);
    }
}

RowChunk* ChunkWorkers::Empty()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_chunkFree.wait(lock, [this] { return m_stopped || !m_free.empty(); });
    if (m_stopped)
        return nullptr;
    RowChunk* chunk = m_free.back();
    m_free.pop_back();
    return chunk;
}

void ChunkWorkers::Submit(RowChunk* chunk)
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        // Both lists change under one lock, so a worker that takes a chunk can count on finding it
        // in m_inOrder.
        m_queued.push_back(chunk);
        m_inOrder.push_back(chunk);
    }
    m_rowsQueued.notify_one();
}

void ChunkWorkers::Finish()
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_finished = true;
    }
    m_rowsQueued.notify_all();
    // The writer may be waiting with nothing left in order; without this wake it would not see the
    // end.
    m_computed.notify_all();
}

RowChunk* ChunkWorkers::Next()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_computed.wait(lock, [this] {
        return m_stopped || (!m_inOrder.empty() && m_inOrder.front()->computed) || (m_finished && m_inOrder.empty());
    });
    if (m_stopped || m_inOrder.empty())
        return nullptr;
    RowChunk* chunk = m_inOrder.front();
    m_inOrder.pop_front();
    return chunk;
}

void ChunkWorkers::Release(RowChunk* chunk)
{
    // Cleared outside the lock: until it is back in m_free, the chunk belongs to the caller alone.
    chunk->Clear();
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_free.push_back(chunk);
    }
    m_chunkFree.notify_one();
}

void ChunkWorkers::Stop()
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (m_stopped)
            return;
        m_stopped = true;
    }
    m_chunkFree.notify_all();
    m_rowsQueued.notify_all();
    m_computed.notify_all();
    if (m_stopPipe[1] >= 0) {
        // Nothing here reads the byte back, so the descriptor stays readable. A signal that
        // interrupts the write makes it try again.
        const char wake = 0;
        while (write(m_stopPipe[1], &wake, 1) < 0 && errno == EINTR) {
        }
    }
}

void ChunkWorkers::Work(int worker)
{
    for (;;) {
        RowChunk* chunk = nullptr;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_rowsQueued.wait(lock, [this] { return m_stopped || !m_queued.empty() || m_finished; });
            // After Finish a worker leaves only once the queue is empty; after Stop it leaves
            // chunks behind.
            if (m_stopped || m_queued.empty())
                return;
            chunk = m_queued.front();
            m_queued.pop_front();
        }
        m_compute(worker, *chunk);
        bool next = false;
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            chunk->computed = true;
            next = m_inOrder.front() == chunk;
        }
        // The writer waits for the chunks in order: only the one next wakes it.
        if (next)
            m_computed.notify_one();
    }
}

int DefaultBatchJobs()
{
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    int threads = sched_getaffinity(0, sizeof allowed, &allowed) == 0 ? CPU_COUNT(&allowed) : 0;
    if (threads <= 0)
        threads = static_cast<int>(std::thread::hardware_concurrency());
    // 16 allowed processors give 8 workers; when neither source knows the number, 0 becomes 1.
    return std::clamp(threads, 1, 8);
}
