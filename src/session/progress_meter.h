// The fraction of a run that the host's Progress callback sees. An interactive extraction is
// one run over up to three batches: a preparatory pass (the host decides about every entry)
// takes the first fifth of the range, and the batches share the rest in their order, each
// measured against the total the engine announces for it. Any other operation is a run of its
// own, measured against its one total.
#pragma once

#include "session/session.h"

#include <cstdint>

namespace arcbridge {

// The batches of an interactive extraction, in the order they run; the value is the
// session's stageIndex.
enum class Batch : std::uint32_t {
    OtherFolderFirst = 0,  // into the other folder, before the output folder's batch
    OutputFolder = 1,
    OtherFolderLast = 2,  // into the other folder, after the output folder's batch
};

// The share of the range the preparatory pass reports itself, from 0.
inline constexpr double kPreparatoryShare = 0.2;

// The fraction of the run that done stands for, uncapped. While no total is known (totalBytes
// 0) it is the start of the run: 0, or the end of the preparatory pass in a batch run.
double runFraction(const Session& session, std::uint64_t done);

// The total the engine announced, already counted as at least 1. In a batch run it is the
// running batch's (nothing for a batch outside the three) and true comes back; outside one
// false, and the total is the run's own.
bool recordBatchTotal(Session& session, std::uint64_t total);

// A batch run lasts exactly as long as this scope, whichever way it ends.
class BatchRun {
public:
    explicit BatchRun(Session& session) : session_(session) {}
    BatchRun(const BatchRun&) = delete;
    BatchRun& operator=(const BatchRun&) = delete;
    ~BatchRun() { session_.stagedProgress = false; }

    // From here on progress is measured over the batches against total.
    void start(std::uint64_t total);

private:
    Session& session_;
};

// The batch whose progress the engine reports next.
inline void enterBatch(Session& session, Batch batch) { session.stageIndex = static_cast<std::uint32_t>(batch); }

}  // namespace arcbridge
