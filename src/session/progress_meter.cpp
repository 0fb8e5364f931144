#include "session/progress_meter.h"

namespace arcbridge {

namespace {

constexpr double kBatchShare = 1.0 - kPreparatoryShare;

}  // namespace

double runFraction(const Session& session, std::uint64_t done) {
    if (session.totalBytes == 0) {
        return session.stagedProgress ? kPreparatoryShare : 0.0;
    }
    if (!session.stagedProgress) {
        return static_cast<double>(done) / static_cast<double>(session.totalBytes);
    }
    // The batches before the running one are done in full.
    std::uint64_t completed = done;
    if (session.stageIndex >= 1) {
        completed += session.stageTotals[0];
    }
    if (session.stageIndex >= 2) {
        completed += session.stageTotals[1];
    }
    return static_cast<double>(completed) * kBatchShare / static_cast<double>(session.totalBytes) + kPreparatoryShare;
}

bool recordBatchTotal(Session& session, std::uint64_t total) {
    if (!session.stagedProgress) {
        return false;
    }
    if (session.stageIndex < session.stageTotals.size()) {
        session.stageTotals[session.stageIndex] = total;
    }
    return true;
}

void BatchRun::start(std::uint64_t total) {
    session_.stagedProgress = true;
    session_.totalBytes = total;
    // Totals of an earlier run would be added to this run's batches.
    session_.stageTotals = {0, 0, 0};
}

}  // namespace arcbridge
