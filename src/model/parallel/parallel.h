// Work spread over the processor's cores: a pool of threads started on first use, shared by
// every caller.
#pragma once

#include <functional>

// The threads that work on a call of RunInParallel, the caller's own included.
int ParallelThreads();

// Runs work(0) to work(count - 1), each once, on the pool's threads and the caller's, and
// returns when all are done. An exception thrown by one of them is thrown again here, once
// the others are done. One call at a time has the pool: a call made while another holds it
// (from another thread, or from within an item) runs its items on its caller's thread alone.
void RunInParallel(int count, const std::function<void(int)>& work);
