#pragma once

// A batch's rows on worker threads: the reader fills chunks of rows, the
// workers compute them, each on its own rows and sheet, and the writer
// takes them back in the order they were read.

#include "cli/calc_files.h"

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// Rows of the input as read, then their output as computed.
struct RowChunk {
    long long firstRow = 0;  // the number of its first row in the batch, from 1
    // The rows' cells; only the first count are this chunk's, the others keep
    // their capacity for the next rows.
    std::vector<std::vector<std::string>> rows;
    std::size_t count = 0;
    std::string out;                // every row's output, one after another
    std::vector<std::size_t> ends;  // where each row's output ends in out
    bool allComputed = true;
    std::vector<BatchPage> pages;  // with a report of every row
    bool computed = false;         // the workers' mark, under their lock

    void Clear();
};

class ChunkWorkers {
public:
    // compute(worker, chunk) fills the chunk's output; worker is 0 .. workers - 1,
    // and no two calls with the same worker run at once. At most inFlight
    // chunks are out of the reader's hands at a time, so memory stays the
    // same whatever the length of the input.
    ChunkWorkers(int workers, std::size_t inFlight, std::function<void(int, RowChunk&)> compute);
    ~ChunkWorkers();  // stops, and waits for the workers
    ChunkWorkers(const ChunkWorkers&) = delete;
    ChunkWorkers& operator=(const ChunkWorkers&) = delete;

    // The reader's side. An empty chunk to fill, once one is free; null once stopped.
    RowChunk* Empty();
    void Submit(RowChunk* chunk);
    // No more chunks: what was submitted is still computed and handed out.
    void Finish();
    // Becomes readable once stopped, for a reader that waits on its input.
    int StopDescriptor() const { return m_stopPipe[0]; }

    // The writer's side. The next chunk in the order submitted, once computed;
    // null after the last one, or once stopped.
    RowChunk* Next();
    // A chunk the writer is done with goes back to the reader.
    void Release(RowChunk* chunk);
    // Nothing more is computed or handed out: the output failed.
    void Stop();

private:
    void Work(int worker);

    std::function<void(int, RowChunk&)> m_compute;
    std::vector<std::unique_ptr<RowChunk>> m_chunks;
    std::mutex m_mutex;
    std::condition_variable m_chunkFree;   // for the reader
    std::condition_variable m_rowsQueued;  // for the workers
    std::condition_variable m_computed;    // for the writer
    std::vector<RowChunk*> m_free;
    std::deque<RowChunk*> m_queued;   // submitted, not yet taken by a worker
    std::deque<RowChunk*> m_inOrder;  // submitted, not yet handed to the writer
    bool m_finished = false;
    bool m_stopped = false;
    int m_stopPipe[2] = {-1, -1};
    std::vector<std::thread> m_threads;
};

// The workers of --jobs when it is not given: the hardware threads this
// process may run on, at most 8.
int DefaultBatchJobs();
